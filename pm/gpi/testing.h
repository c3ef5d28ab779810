// Hooks of the graphics that only the test suite uses: the pels of a retained
// surface and what was presented. The game never calls them.
#pragma once

#include "pm/os2.h"

// Colour of one device pel of a window's retained surface as 0xRRGGBB,
// (x, y) counted from the bottom-left corner; 0xFFFFFFFF outside it.
ULONG PmQuerySurfacePel(HWND hwnd, LONG x, LONG y);
// Colour of one device pel of the picture a window's frames show, as
// PmQuerySurfacePel gives the surface's: the surface with the halo while
// the glow is on, the surface itself while it is off.
ULONG PmQueryShownPel(HWND hwnd, LONG x, LONG y);
// Number of pels of a window's retained surface that are not black, and
// (when `bounds` is given) the rectangle around them, y up, right and top
// exclusive (all 0 when there are none).
ULONG PmQuerySurfaceLit(HWND hwnd, RECTL* bounds);
// Size of a window's retained surface in device pels.
BOOL PmQuerySurfaceSize(HWND hwnd, SIZEL* size);
// Number of device pels that the last WinReleasePS or WinEndPaint of `hwnd`
// asked the screen to repaint.
ULONG PmQueryPresentedArea(HWND hwnd);
// Number of rectangles those pels came in.
ULONG PmQueryPresentedRects(HWND hwnd);
