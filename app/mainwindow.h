// The frame window, its controls, the client size and the drawing surface.
#pragma once

#include "pm/os2.h"

extern HAB anchorBlock;
extern HWND frameWindow;
extern HWND clientWindow;
extern HWND menuWindow;
extern HWND titleBarWindow;
extern HWND systemMenuWindow;
extern HWND minMaxWindow;
extern ULONG frameTimer;
extern USHORT clientWidth;
extern USHORT clientHeight;

// Maps the 2000 x 2000 page onto the whole client; returns `hps`.
HPS prepare_surface(HPS hps);
