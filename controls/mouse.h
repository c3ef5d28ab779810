// Mouse steering and the per-tick sampling of the controls.
#pragma once

#include "pm/os2.h"

// Samples the joystick and the mouse for this tick; called first on every
// frame tick with the client window, in every game state.
void poll_controls(HWND client);
// Shows the pointer again if steering hid it. Called when the window loses
// the focus, on pause and quit game, before the key mapping dialog and at exit.
void restore_pointer();
// Shows the pointer and closes the joystick; called once at exit.
void shutdown_controls();
