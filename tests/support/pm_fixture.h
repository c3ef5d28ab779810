// Windows for tests of any folder: a shown standard frame around a client of
// an exact size in device pels, on the real layer.
#pragma once

#include "pm/os2.h"

// The layer's anchor block, started on first use and kept for the process.
HAB test_anchor_block();

// Opens a shown, active frame (no menu) whose client is `width` x `height`
// device pels, with `proc` as its window procedure (WinDefWindowProc when
// nullptr). Returns the client; WM_CREATE and WM_SIZE have been sent.
HWND open_test_client(LONG width, LONG height, PFNWP proc = nullptr);

// Destroys the client's frame and lets the toolkit free its widgets.
void close_test_client(HWND client);

// Runs the toolkit's pending events (resizes, activation) without waiting.
void process_test_events();
