// SDL virtual game controllers for tests: devices SDL knows the layout of,
// whose buttons and axes are numbered as SDL's gamepad buttons and axes.
#pragma once

#include <SDL.h>

// Attaches one and returns its device index (-1 on failure). `rumble`, when
// given, hears every rumble asked of it, with `userdata`.
int attach_virtual_pad(int(SDLCALL* rumble)(void* userdata, Uint16 low, Uint16 high) = nullptr,
                       void* userdata = nullptr);
