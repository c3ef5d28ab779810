// The thread's message queue as the rest of the layer uses it.
#pragma once

#include "pm/os2.h"

// Whether `message` passes WinGetMsg's filter: the window (0 for any) and a
// range of message numbers (0, 0 for all; a reversed range for all outside it).
bool queue_filter_matches(const QMSG& message, HWND hwndFilter, ULONG first, ULONG last);
// Queues keyboard or mouse input for `hwnd`: it is taken after every posted
// message and before paints and timer ticks.
BOOL queue_post_input(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Drops every queued message of `hwnd`.
void queue_remove_window(HWND hwnd);
void queue_clear();
// Tells a waiting WinGetMsg that there may be something for it now (a
// message, an invalid area, a timer tick).
void queue_wake();
// One wait of the toolkit's event processing: returns when the queue, an
// invalid area or a timer may have something.
void queue_wait();
// Runs a nested message loop (a modal dialog's) until `done` becomes true.
// A WM_QUIT taken meanwhile ends it and is posted again, so that the outer
// loop ends too. Returns false when it ended by WM_QUIT.
bool queue_run_nested(const bool& done);
