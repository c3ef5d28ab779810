// Windows for the benchmarks: a shown frame around a client of an exact size
// on the real layer, and the message pump they need between timed steps.
#pragma once

#include "pm/os2.h"

// The layer's anchor block, started on first use and kept for the process.
HAB bench_anchor_block();
// Opens a shown frame whose client is `width` x `height` device pels, with
// `proc` as its window procedure (WinDefWindowProc when nullptr), and lets the
// layer handle the resize. Returns the client.
HWND open_bench_client(LONG width, LONG height, PFNWP proc = nullptr);
// A shown client of exactly `width` x `height` device pels that the game
// draws on: every global at its start value, the trig tables built, and the
// client the game's clientWindow with its size.
HWND open_game_client(LONG width, LONG height);
// One full clear of the client, `width` x `height` device pels, in black and
// handed to the screen: what the benchmarks compare a tick with.
void clear_bench_client(HWND client, LONG width, LONG height);
// Destroys the client's frame.
void close_bench_client(HWND client);
// Hands every queued message to its window without waiting.
void dispatch_queued();
