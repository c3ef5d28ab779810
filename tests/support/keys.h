// Keys for tests: a key pressed or released on a window as the toolkit
// delivers it, carrying the key's native keycode, so that the layer's
// physical key table and WM_CHAR see exactly what a real keyboard gives.
#pragma once

#include "pm/os2.h"

// Presses (down true) or releases the key whose PM scan code is `scan` on
// `hwnd`. The WM_CHAR it posts stays queued; drain_key_messages takes them.
void send_scan_code(HWND hwnd, UCHAR scan, bool down);
// Takes every queued WM_CHAR of `hwnd` out of the queue.
void drain_key_messages(HWND hwnd);
