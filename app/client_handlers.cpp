/*
 * Ties the client window's creation, resizing, painting and frame ticks to the game. Creation
 * fills the shared window handles and choices that later handlers and menu commands use. Painting
 * and ticking each take a presentation space and prepare it before drawing, but only the tick
 * calls step_state, so a repaint cannot advance the game.
 */
#include "app/client_handlers.h"

#include "app/added_menu_items.h"
#include "app/best_game.h"
#include "app/gamepad_commands.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/menu_state.h"
#include "app/replay_watching.h"
#include "app/score_display.h"
#include "app/shell.h"
#include "app/sound.h"
#include "app/states.h"
#include "app/title.h"
#include "controls/mouse.h"
#include "controls/port_joystick.h"
#include "objects/draw.h"
#include "play/step.h"
#include "pm/gpi/glow.h"
#include "store/hiscores.h"
#include "store/quarn_ini.h"
#include "store/settings.h"

void create_client(HWND client)
{
    // Anything that fails from here on reports to the client.
    clientWindow = client;
    errorBoxOwner = client;
    create_title_letters();
    load_hiscores();
    const HWND frame = WinQueryWindow(client, QW_PARENT);
    // These handles are kept because Frame Controls moves the windows to another parent, where a
    // lookup by id in the frame would no longer find them.
    menuWindow = WinWindowFromID(frame, FID_MENU);
    titleBarWindow = WinWindowFromID(frame, FID_TITLEBAR);
    systemMenuWindow = WinWindowFromID(frame, FID_SYSMENU);
    minMaxWindow = WinWindowFromID(frame, FID_MINMAX);
    clear_option_checks();
    load_settings();
    open_joystick();
    apply_menu_state();
    apply_language(menuWindow, language);
    // What the game has beside its menu comes last, in the language just set.
    load_quarn_ini();
    // The check marks are set from the choices in Quarn.ini, so that file has to be loaded first.
    insert_added_items(menuWindow);
    PmSetGlow(glowOn ? TRUE : FALSE);
    forget_score_display();
    load_best_replay();
    open_gamepad(client);
    start_sound();
}

void size_client(MPARAM sizes)
{
    // The low half is the width, the high half the height: 0x01E00280 gives 640 by 480.
    clientWidth = SHORT1FROMMP(sizes);
    clientHeight = SHORT2FROMMP(sizes);
}

void paint_client(HWND client)
{
    RECTL area;
    const HPS hps = WinBeginPaint(client, NULLHANDLE, &area);
    WinFillRect(hps, &area, CLR_BLACK);
    prepare_surface(hps);
    if (gameState == STATE_INFO) draw_list_plain(hps);
    // A paused game is redrawn as it stands; a repaint must not move it on.
    if (gameState == STATE_PLAYING && paused) {
        redraw_world(hps);
        redraw_replay_label(hps);
        redraw_score_display(hps);
    }
    WinEndPaint(hps);
}

void tick_client(HWND client)
{
    poll_controls(clientWindow);
    const HPS hps = WinGetPS(client);
    step_state(prepare_surface(hps));
    // Drawn after the step, so it shows the score this tick produced.
    update_score_display(hps);
    WinReleasePS(hps);
    sound_after_tick();
}
