// The keyboard: the physical key table and WM_CHAR.
#pragma once

#include "pm/os2.h"

class QKeyEvent;

// Watches every key that reaches the program's windows for the physical key
// table; installed once by WinInitialize.
void keyboard_install();
void keyboard_clear();
// The WM_CHAR parameters of `event`: flags, repeat count and scan code in
// `*mp1`, character and virtual key in `*mp2`. False for the releases of
// auto-repeat, which PM does not report.
bool keyboard_char_params(const QKeyEvent* event, MPARAM* mp1, MPARAM* mp2);
// Posts WM_CHAR for `event` to `hwnd`, or the accelerator's WM_COMMAND
// (nothing when that command's menu item is disabled).
void keyboard_post_char(HWND hwnd, const QKeyEvent* event);
