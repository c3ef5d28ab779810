// SDL2 as the layer's source of input: the game port and the game
// controllers' own buttons.
#pragma once

#include <SDL.h>

// Starts SDL's `subsystems` (joystick, game controller) for input that is
// polled: the program owns the signals, the toolkit holds the keyboard focus
// so SDL keeps its readings without one, and no joystick or controller event
// waits in a queue nobody reads. False when they cannot start; then nothing
// was started.
bool sdl_input_start(Uint32 subsystems);
