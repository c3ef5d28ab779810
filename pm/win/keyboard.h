// The keyboard: the physical key table and WM_CHAR.
#pragma once

#include "pm/os2.h"
#include "pm/win/win.h"

class QKeyEvent;
class QObject;

// Watches every key that reaches the program's windows for the physical key
// table; installed once by WinInitialize.
void keyboard_install();
void keyboard_clear();
// A key press that reaches a widget of a frame other than its client (the
// menu bar holding the keyboard after Alt) goes through the frame's
// accelerator table all the same; true when it became a command, and then
// the client has the keyboard again.
bool keyboard_accelerator_elsewhere(QObject* receiver, const QKeyEvent* event);
// Posts WM_CHAR for `event` to `hwnd`, or the accelerator's WM_COMMAND
// (nothing when that command's menu item is disabled).
void keyboard_post_char(HWND hwnd, const QKeyEvent* event);
