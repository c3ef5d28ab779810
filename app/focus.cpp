#include "app/focus.h"

#include "app/commands.h"
#include "app/shell.h"
#include "controls/mouse.h"

void focus_changed(bool gained)
{
    if (gained) {
        // Only a pause the focus started ends by itself; the player's own stays.
        if (focusPaused == 1 && gameState == STATE_PLAYING && paused) resume_game();
        focusPaused = 0;
        return;
    }
    restore_pointer();
    if (backgroundRun == 0 && gameState == STATE_PLAYING && paused == 0) {
        pause_game();
        focusPaused = 1;
    }
}
