// Hooks of the layer that only the test suite uses. The game never calls them.
#pragma once

#include "pm/os2.h"

// Answers every WinMessageBox without showing it: the function receives the
// text, the caption and the style and returns the button (MBID_*). nullptr
// restores the real, modal box.
typedef ULONG (*PmMessageBoxAnswer)(PCSZ text, PCSZ caption, ULONG style);
void PmSetMessageBoxAnswer(PmMessageBoxAnswer answer);

// Colour of one device pel of a window's retained surface as 0xRRGGBB,
// (x, y) counted from the bottom-left corner; 0xFFFFFFFF outside it.
ULONG PmQuerySurfacePel(HWND hwnd, LONG x, LONG y);
// Size of a window's retained surface in device pels.
BOOL PmQuerySurfaceSize(HWND hwnd, SIZEL* size);
// Number of device pels that the last WinReleasePS or WinEndPaint of `hwnd`
// asked the screen to repaint.
ULONG PmQueryPresentedArea(HWND hwnd);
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
// Reads the game controllers now, as the watch's next tick would
// (PmWatchGamepads); nothing when no watch runs.
void PmPollGamepads();
// The watch's pace in ms now; 0 when no watch runs.
ULONG PmQueryGamepadWatchPeriod();
// Whether the looping sound `effect` is held (sound_hold); FALSE while the
// audio device is closed.
BOOL PmQuerySoundHeld(int effect);
// The dialog whose modal loop (WinProcessDlg) runs innermost and has not
// ended, 0 when none; `title` (when given) receives its title as the loop
// began, cut to `size` bytes with the terminating 0. The handle is stale
// when the dialog was destroyed while its loop goes on.
HWND PmQueryModalDialog(PSZ title, LONG size);
