// The platform the layer asks the toolkit for.
#pragma once

#include "pm/win/win.h"

// The platform to ask the toolkit for, given the environment's
// WAYLAND_DISPLAY, DISPLAY and QT_QPA_PLATFORM (nullptr when unset):
// X11 through XWayland where a Wayland desktop offers it, since only there
// can the game move the pointer (mouse steering); nullptr leaves the choice
// to the toolkit, and always to the player who names a platform.
const char* preferred_platform(const char* waylandDisplay, const char* display, const char* chosenPlatform);
