// What the client window does on its creation, a resize, a paint and a frame
// tick; the window procedure calls these.
#pragma once

#include "pm/os2.h"

// WM_CREATE: reads the files, sets up the menu in the stored language, opens
// the devices and starts hearing play.
void create_client(HWND client);
// WM_SIZE: the new client size.
void size_client(MPARAM sizes);
// WM_PAINT: black, and what the state shows redrawn as it stands.
void paint_client(HWND client);
// WM_TIMER: one tick of the controls, the game state and the sound.
void tick_client(HWND client);
