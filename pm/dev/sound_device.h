// What the rest of the layer tells the sound device.
#pragma once

#include "pm/os2.h"

// A frame of the program was minimised or brought back: nothing is heard
// while one is minimised.
void sound_frame_minimised(HWND frame, bool minimised);
