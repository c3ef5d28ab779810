#include "app/states.h"

#include "app/added_menu_items.h"
#include "app/best_game.h"
#include "app/game_recording.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/replay_watching.h"
#include "app/shell.h"
#include "app/title.h"
#include "objects/lists.h"
#include "play/ship.h"
#include "play/state.h"
#include "play/step.h"

void step_state(HPS hps)
{
    switch (gameState) {
    case STATE_TITLE: title_step(hps); break;
    case STATE_INFO: info_step(); break;
    case STATE_PLAYING: playing_step(hps); break;
    default: break;
    }
}

void title_step(HPS hps)
{
    // Every title tick puts the Game menu back into its between-games state.
    enable_item(ID_PLAY, true);
    enable_item(ID_QUIT_GAME, false);
    enable_item(ID_PAUSE, false);
    enable_item(ID_WATCH_REPLAY, best_replay_watchable());
    animate_title();
    stateTimer -= 1;
    // The timer is lowered before the test for exactly 0, so it must start above 0: from 3, two
    // ticks draw and the third switches.
    if (stateTimer != 0) {
        draw_title_letters(hps);
        return;
    }
    gameState = STATE_INFO;
    stateTimer = SCREEN_TICKS;
    build_info_page();
    // The page is drawn by the repaint this asks for.
    WinInvalidateRect(clientWindow, nullptr, TRUE);
}

void info_step()
{
    enable_item(ID_WATCH_REPLAY, best_replay_watchable());
    stateTimer -= 1;
    if (stateTimer != 0) return;
    clear_lists();
    gameState = STATE_TITLE;
    stateTimer = SCREEN_TICKS;
    // In the title state the repaint only blackens the client, which wipes the info page.
    WinInvalidateRect(clientWindow, nullptr, TRUE);
}

void playing_step(HPS hps)
{
    // A game is either recorded or watched, never both.
    recording_tick_begins();
    watching_tick_begins();
    control_ship();
    if (fireCooldown != 0) fireCooldown -= 1;
    game_step(hps);
    recording_tick_ends();
    watching_tick_ends(hps);
}
