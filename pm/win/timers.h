// Window timers as the rest of the layer uses them.
#pragma once

#include "pm/os2.h"

void timers_stop_window(HWND hwnd);
void timers_stop_all();
// The WM_TIMER of the timer whose tick has waited longest among those that
// pass the filter; with `remove` the tick is taken. False when none waits.
bool timers_take_tick(QMSG* out, HWND hwndFilter, ULONG first, ULONG last, bool remove);
