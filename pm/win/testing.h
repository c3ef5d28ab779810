// Hooks of the window manager that only the test suite uses: timers, the
// screen paints of clients and the pointer. The game never calls them.
#pragma once

#include "pm/os2.h"

// Period in ms of timer `id` of `hwnd`, 0 when it is not running.
ULONG PmQueryTimerPeriod(HWND hwnd, ULONG id);
// Carries out at once every repaint of the screen that the layer has asked
// the toolkit for, instead of at the toolkit's next pass of its event loop.
void PmRepaintNow();
// Paints of a client's widget on the screen since it was created; `*pels`
// (when given) receives the device pels those paints covered.
ULONG PmQueryScreenPaints(HWND hwnd, double* pels);
// Makes WinSetPointerPos leave the pointer where it is (TRUE), as window
// systems do that let no program move the pointer; FALSE restores warping.
void PmSetPointerWarpIgnored(BOOL ignored);
// How long in ms the pointer must rest over a full-screen client before it
// hides (2000 unless set).
void PmSetPointerRestTime(ULONG ms);
