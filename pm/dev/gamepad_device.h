// Game controllers beside the game port: the buttons that are no port buttons
// (Start, Back and, for dialogs, A and B) and rumble. Any controller that
// SDL2 knows the layout of counts, whether or not it is one of the port's
// sticks; a joystick without a known layout has none of these buttons.
#pragma once

#include "pm/os2.h"

// Buttons, as bits; a press names one, the held state may have several.
#define GPB_START 0x0001
#define GPB_BACK 0x0002  // also called Select or View
#define GPB_A 0x0004
#define GPB_B 0x0008

// Input for the watching window when a button goes down on any connected
// controller while none held it before: first parameter, low word, the
// GPB_* button pressed; second parameter, low word, every GPB_* button held
// now. It is queued with the keyboard and mouse input. A button held down
// acts once: it is pressed again only after it was released. Presses while
// no window of the program is active are used up unheard, as keys go to the
// application that has the focus; while a message box is up, A presses its
// default button and B its cancelling one, and nothing reaches the window.
#define WM_GAMEPADBUTTON 0x0F10

// Starts reading the controllers every `ms` milliseconds, from the program's
// own message loop (its waits included, so also while the game's timer is
// stopped or a modal dialog runs) and sends what is pressed to `hwnd`; while
// no controller is connected it only looks out for one twice a second. A
// second call moves the watch to another window. FALSE when SDL's
// game-controller subsystem cannot start; the game then has no such buttons
// and no rumble. The watch ends with the window or with
// PmStopWatchingGamepads.
BOOL PmWatchGamepads(HWND hwnd, ULONG ms);
void PmStopWatchingGamepads();

// Rumbles every connected controller that can, with the strength of its low-
// and high-frequency motors (0..0xFFFF), for `ms` milliseconds; a rumble
// replaces the one that runs, and strengths of 0 stop it. TRUE when some
// controller took it.
BOOL PmRumbleGamepads(USHORT low, USHORT high, ULONG ms);
