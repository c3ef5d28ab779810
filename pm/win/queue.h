// The thread's message queue as the rest of the layer uses it.
#pragma once

#include "pm/os2.h"
#include "pm/win/win.h"

// Whether `message` passes WinGetMsg's filter: the window (0 for any) and a
// range of message numbers (0, 0 for all; a reversed range for all outside it).
bool queue_filter_matches(const QMSG& message, HWND hwndFilter, ULONG first, ULONG last);
// Drops every queued message of `hwnd`.
void queue_remove_window(HWND hwnd);
void queue_clear();
// Tells a waiting WinGetMsg that there may be something for it now (a
// message, an invalid area, a timer tick).
void queue_wake();
// One wait of the toolkit's event processing: returns when the queue, an
// invalid area or a timer may have something.
void queue_wait();
