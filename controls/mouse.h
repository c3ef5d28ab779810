// Mouse steering and the per-tick sampling of the controls.
#pragma once

#include "pm/os2.h"

// 1 while steering has hidden the pointer; it is hidden once and shown once.
extern LONG pointerHidden;

// Samples the joystick and the mouse for this tick; called first on every
// frame tick with the client window, in every game state. While a game is
// played with mouse control on, unpaused and with the focus on `client`, the
// pointer is hidden and pinned to the client's centre and its movement since
// the last tick becomes the four mouse directions.
void poll_controls(HWND client);
// Shows the pointer again if steering hid it. Called when the window loses
// the focus, on pause and quit game, before the key mapping dialog and at exit.
void restore_pointer();
// Shows the pointer and closes the joystick; called once at exit.
void shutdown_controls();
