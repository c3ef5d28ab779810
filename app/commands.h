// The menu and accelerator commands of the main window.
#pragma once

#include "pm/os2.h"

// Carries out command `id` (WM_COMMAND); unknown ids do nothing.
void run_command(USHORT id);

// Stops the frame timer and checks the pause item.
void pause_game();
// Restarts the frame timer at the resume rate, unchecks the pause item and
// asks for a repaint of the whole client.
void resume_game();
// Clears the playfield, makes the ship and sets up level 1 of a new game.
void new_game();
// Ends the game in progress and goes back to the title screen.
void quit_game();
