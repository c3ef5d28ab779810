// The About box of the Help menu: dialog 102.
#pragma once

#include "pm/os2.h"

constexpr ULONG ID_ABOUT_DIALOG = 102;

// Runs the About box modally, owned by the client window.
void run_about_box();
// Dialog procedure of dialog 102: the Close button (and Enter) closes it.
MRESULT EXPENTRY AboutDiaProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
