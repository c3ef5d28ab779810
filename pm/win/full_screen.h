// Full screen for a standard frame: what the game may call beside os2.h.
#pragma once

#include "pm/os2.h"

// Posted to the client of a frame whenever the frame enters or leaves full
// screen, whoever asked for it: the program (PmSetFullScreen) or the window
// manager by itself (its own key, a pager, another program). First
// parameter, low word: TRUE when the frame is full screen now, FALSE when
// not; PmQueryFullScreen tells the state at the time the message is taken.
#define WM_FULLSCREEN 0x0F20

// TRUE shows frame `hwndFrame` over the whole screen with its client alone:
// no title bar or border, above the desktop's panels, and the pointer over
// it hidden after two seconds without motion (a pointer hidden by
// WinShowPointer stays hidden). The menu bar shows over the top of the
// screen only while one of its menus is open or it has the keys (after Alt,
// F10 or a mnemonic, as in a window). FALSE gives the window back as it was:
// place, size, maximised or not, with the frame controls that are children
// of the frame at that moment (controls detached or re-attached meanwhile
// show then, and the outer geometry is kept as WM_UPDATEFRAME keeps it). The
// client receives WM_SIZE for each new size. A dialog whose owner is in a
// full-screen frame opens in the middle of the screen. Returns FALSE when
// `hwndFrame` is no standard frame.
BOOL PmSetFullScreen(HWND hwndFrame, BOOL fFullScreen);
// TRUE while `hwndFrame` is full screen, whoever began it.
BOOL PmQueryFullScreen(HWND hwndFrame);
// TRUE: in full screen the client of `hwndFrame` is the largest square in
// the middle of the screen, and the rest of the screen is black, painted by
// the frame and never drawn on. FALSE (the start): the client covers the
// whole screen. A frame that is full screen changes at once (WM_SIZE
// follows). Returns FALSE when `hwndFrame` is no standard frame.
BOOL PmSetFullScreenSquare(HWND hwndFrame, BOOL fSquare);
