// The thread's message queue as the rest of the layer uses it.
#pragma once

#include "pm/os2.h"

// Drops every queued message of `hwnd`.
void queue_remove_window(HWND hwnd);
// Drops a queued WM_TIMER of (`hwnd`, `id`).
void queue_remove_timer(HWND hwnd, ULONG id);
// Queues WM_TIMER unless one of the same timer is already waiting.
void queue_post_timer(HWND hwnd, ULONG id);
void queue_clear();
// Lets a waiting WinGetMsg look at the queue and the invalid areas again.
void queue_wake();
// Runs one wait of the toolkit's event processing; returns when the queue
// or an invalid area may have something.
void queue_wait();
// Runs a nested message loop (a modal dialog's) until `done` becomes true.
// A WM_QUIT taken meanwhile ends it and is posted again, so that the outer
// loop ends too. Returns false when it ended by WM_QUIT.
bool queue_run_nested(const bool& done);
