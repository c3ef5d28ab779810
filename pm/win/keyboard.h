// The keyboard inside the window manager: scan codes, the physical key
// table, WM_CHAR and the accelerator tables on the way.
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
// The frame's accelerator table, and then the queue's, see every key press
// before the window: true when one made the WM_CHAR `mp1`, `mp2` a command,
// posted to the frame's client (or `hwnd` without one). The key of a
// disabled menu item does nothing, as choosing the item cannot; commands
// that no item carries always pass.
bool keyboard_apply_accelerator(HWND frame, HWND hwnd, MPARAM mp1, MPARAM mp2);
// Posts WM_CHAR for `event` to `hwnd`, or the accelerator's WM_COMMAND
// (nothing when that command's menu item is disabled).
void keyboard_post_char(HWND hwnd, const QKeyEvent* event);

// The PM scan code of a key event, 0 when it has none.
UCHAR scan_code(const QKeyEvent* event);
// The VK_* of a key event, 0 when it is no virtual key.
USHORT virtual_key(const QKeyEvent* event);
