// The window procedure of the client window.
#pragma once

#include "pm/os2.h"

// Translates each message of the client window and routes it to the shell's
// operation for it; everything it does not handle goes to WinDefWindowProc.
MRESULT EXPENTRY ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Registers the client class with that procedure; the first step of opening
// the main window.
void register_client_class();
