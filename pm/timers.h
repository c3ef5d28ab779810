// Window timers as the rest of the layer uses them.
#pragma once

#include "pm/os2.h"

void timers_stop_window(HWND hwnd);
void timers_stop_all();
