/*
 * Holds play by stopping its timer and continues it by starting the timer anew, with paused
 * changed before the sound is told.
 */
#include "app/pause.h"

#include "app/gamepad_rumble.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
#include "app/sound.h"

void pause_game()
{
    stop_frame_timer();
    check_item(ID_PAUSE, true);
    paused = 1;
    quiet_gamepad();
    follow_game_with_sound();
}

void resume_game()
{
    paused = 0;
    start_frame_timer(RESUME_TICK_MS);
    check_item(ID_PAUSE, false);
    WinInvalidateRect(clientWindow, nullptr, TRUE);
    follow_game_with_sound();
}
