// Full screen for a standard frame: what the game may call beside os2.h.
#pragma once

#include "pm/os2.h"

// TRUE shows frame `hwndFrame` over the whole screen with its client alone:
// no title bar, menu bar or border, above the desktop's panels, and the
// pointer over it hidden after two seconds without motion (a pointer hidden
// by WinShowPointer stays hidden). FALSE gives the window back as it was:
// place, size, maximised or not, with the frame controls that are children
// of the frame at that moment (controls detached or re-attached meanwhile
// show then, and the outer geometry is kept as WM_UPDATEFRAME keeps it). The
// client receives WM_SIZE for each new size. A dialog whose owner is in a
// full-screen frame opens in the middle of the screen. Returns FALSE when
// `hwndFrame` is no standard frame.
BOOL PmSetFullScreen(HWND hwndFrame, BOOL fFullScreen);
// TRUE while `hwndFrame` is full screen.
BOOL PmQueryFullScreen(HWND hwndFrame);
