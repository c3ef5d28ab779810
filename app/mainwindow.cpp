#include "app/mainwindow.h"

#include <algorithm>

#include "app/added_menu_items.h"
#include "app/best_game.h"
#include "app/client.h"
#include "app/gamepad_commands.h"
#include "app/language.h"
#include "app/menu_state.h"
#include "app/replay_watching.h"
#include "app/shell.h"
#include "app/sound.h"
#include "app/states.h"
#include "app/title.h"
#include "controls/mouse.h"
#include "controls/port_joystick.h"
#include "objects/draw.h"
#include "play/step.h"
#include "store/hiscores.h"
#include "store/quarn_ini.h"
#include "store/settings.h"

HAB anchorBlock = NULLHANDLE;
HMQ messageQueue = NULLHANDLE;
HWND frameWindow = NULLHANDLE;
HWND clientWindow = NULLHANDLE;
HWND menuWindow = NULLHANDLE;
HWND titleBarWindow = NULLHANDLE;
HWND systemMenuWindow = NULLHANDLE;
HWND minMaxWindow = NULLHANDLE;
ULONG frameTimer = 0;
USHORT clientWidth = 0;
USHORT clientHeight = 0;

namespace {

constexpr LONG MAX_FRAME_WIDTH = 1024;
constexpr LONG MAX_FRAME_HEIGHT = 768;

}  // namespace

HPS prepare_surface(HPS hps)
{
    const SIZEL page = {PAGE_SIZE, PAGE_SIZE};
    GpiSetPS(hps, &page, PU_PELS);
    const RECTL viewport = {0, 0, clientWidth, clientHeight};
    GpiSetPageViewport(hps, &viewport);
    return hps;
}

FramePlacement frame_placement(LONG screenWidth, LONG screenHeight)
{
    return frame_placement_in(RECTL{0, 0, screenWidth, screenHeight});
}

FramePlacement frame_placement_in(const RECTL& workArea)
{
    const LONG width = workArea.xRight - workArea.xLeft;
    const LONG height = workArea.yTop - workArea.yBottom;
    const LONG cx = std::min(width, MAX_FRAME_WIDTH);
    const LONG cy = std::min(height, MAX_FRAME_HEIGHT);
    return {workArea.xLeft + (width - cx) / 2, workArea.yBottom + (height - cy) / 2, cx, cy};
}

void register_client_class()
{
    WinRegisterClass(anchorBlock, CLIENT_CLASS, ClientWndProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 0);
}

void create_main_window()
{
    ULONG flags = FCF_STANDARD;
    HWND client = NULLHANDLE;
    frameWindow = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, CLIENT_CLASS, FRAME_TITLE, 0, NULLHANDLE, 1, &client);
    clientWindow = client;
}

void place_main_window()
{
    // Panels and docks are no place for the frame; without any, the work area
    // is the whole screen.
    RECTL workArea{0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
    RECTL free;
    if (WinQueryDesktopWorkArea(HWND_DESKTOP, &free) && free.xRight > free.xLeft && free.yTop > free.yBottom)
        workArea = free;
    const FramePlacement place = frame_placement_in(workArea);
    WinSetWindowPos(frameWindow, HWND_TOP, place.x, place.y, place.cx, place.cy,
                    SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
}

void start_frame_timer(ULONG ms)
{
    frameTimer = WinStartTimer(anchorBlock, clientWindow, FRAME_TIMER_ID, ms);
}

void create_client(HWND client)
{
    // Anything that fails from here on reports to the client.
    clientWindow = client;
    errorBoxOwner = client;
    create_title_letters();
    load_hiscores();
    const HWND frame = WinQueryWindow(client, QW_PARENT);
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
    insert_added_items(menuWindow);
    load_best_replay();
    open_gamepad(client);
    start_sound();
}

void size_client(MPARAM sizes)
{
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
    }
    WinEndPaint(hps);
}

void tick_client(HWND client)
{
    poll_controls(clientWindow);
    const HPS hps = WinGetPS(client);
    step_state(prepare_surface(hps));
    WinReleasePS(hps);
    sound_after_tick();
}
