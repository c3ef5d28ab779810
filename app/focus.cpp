#include "app/focus.h"

#include "app/pause.h"
#include "app/shell.h"
#include "controls/mouse.h"

namespace {

// Pauses a running game unless it is to run in the background; true when
// it paused it here.
bool hold_still()
{
    restore_pointer();
    if (backgroundRun != 0 || gameState != STATE_PLAYING || paused != 0) return false;
    pause_game();
    return true;
}

// Only a pause that `mark` started ends by itself; the player's own stays.
void run_again(LONG& mark)
{
    if (mark == 1 && gameState == STATE_PLAYING && paused) resume_game();
    mark = 0;
}

}  // namespace

void focus_changed(bool gained)
{
    if (gained) {
        run_again(focusPaused);
        return;
    }
    if (hold_still()) focusPaused = 1;
    // A pause the menu started now waits for the focus, not for the menu.
    if (menuPaused == 1) {
        focusPaused = 1;
        menuPaused = 0;
    }
}

void menu_mode_changed(bool open)
{
    menuOpen = open ? 1 : 0;
    if (!open) {
        run_again(menuPaused);
        return;
    }
    hold_behind_menu();
}

void hold_behind_menu()
{
    if (menuOpen == 1 && hold_still()) menuPaused = 1;
}

bool pause_command_behind_menu()
{
    if (menuOpen == 0 || paused == 0) return false;
    // With Background Run the menu holds nothing, and the player's pause ends at once.
    if (menuPaused == 0 && backgroundRun != 0) return false;
    menuPaused = menuPaused == 1 ? 0 : 1;
    return true;
}
