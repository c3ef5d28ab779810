#include "app/game_session.h"

#include "app/focus.h"
#include "app/gamepad_rumble.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
#include "app/sound.h"
#include "controls/mouse.h"
#include "objects/lists.h"
#include "objects/shapes.h"
#include "play/level.h"
#include "play/state.h"

void new_game()
{
    clear_lists();
    enable_item(ID_PLAY, false);
    enable_item(ID_QUIT_GAME, true);
    enable_item(ID_PAUSE, true);
    // The level set-up puts the ship into the world.
    playerShip = create_object(TYPE_SHIP, 1000, 1000, 0, 0.0f, DRAW_POLYLINE, 0, CLR_RED, shipShape, 5);
    fireDelay = 8;
    turnStep = 10;
    missileLife = 20;
    level = 1;
    gunMode = 1;
    paused = 0;
    rearGun = 0;
    shield = 0;
    setup_level();
    stateTimer = 25;  // the level intro
    lives = 3;
    gameState = STATE_PLAYING;
    score = 0;
    // fireCooldown is left alone: a volley fired at the end of the last game
    // still holds up the first one of this game.
    WinInvalidateRect(clientWindow, nullptr, TRUE);
    hold_behind_menu();
}

void quit_game()
{
    restore_pointer();
    quiet_gamepad();
    enable_item(ID_PLAY, true);
    enable_item(ID_QUIT_GAME, false);
    enable_item(ID_PAUSE, false);
    clear_lists();
    // The ship went with the lists; nothing may reach it until the next game.
    playerShip = nullptr;
    gameState = STATE_TITLE;
    if (paused) {
        paused = 0;
        start_frame_timer(RESUME_TICK_MS);
        check_item(ID_PAUSE, false);
    }
    stateTimer = SCREEN_TICKS;
    WinInvalidateRect(clientWindow, nullptr, TRUE);
    follow_game_with_sound();
}
