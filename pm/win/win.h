// The window manager: the window table behind every HWND, frames and their
// clients, messages and the queue, timers, menus, accelerators, the keyboard,
// the pointer, placement, full screen, and the start and end of the layer.
// The game calls it through pm/os2.h and pm/win/full_screen.h; the dialogs,
// graphics and devices of the layer reach it only through this header.
#pragma once

#include "pm/os2.h"
#include "pm/win/units.h"
#include "pm/win/window_table.h"

class QInputEvent;
class QKeyEvent;
class QMouseEvent;

// ---------------------------------------------------------- the layer ---

// Whether the layer runs: between WinInitialize and WinTerminate.
bool layer_running();
// Makes sure a toolkit application exists (message boxes before WinInitialize).
void layer_ensure_application();

// ---------------------------------------------------------- the queue ---

// Queues keyboard or mouse input for `hwnd`: it is taken after every posted
// message and before paints and timer ticks.
BOOL queue_post_input(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Runs a nested message loop (a modal dialog's) until `done` becomes true.
// A WM_QUIT taken meanwhile ends it and is posted again, so that the outer
// loop ends too. Returns false when it ended by WM_QUIT.
bool queue_run_nested(const bool& done);

// ------------------------------------------------- keyboard and mouse ---

// The WM_CHAR parameters of `event`: flags, repeat count and scan code in
// `*mp1`, character and virtual key in `*mp2`. False for the releases of
// auto-repeat, which PM does not report.
bool keyboard_char_params(const QKeyEvent* event, MPARAM* mp1, MPARAM* mp2);
// KC_SHIFT, KC_CTRL and KC_ALT of the modifiers held at a key or mouse event.
USHORT modifier_flags(const QInputEvent* event);
// The button of a toolkit mouse event: 0 for button 1 (left), 1 for button 2
// (right), 2 for button 3 (middle); -1 for any other.
int pm_button_of(const QMouseEvent* event);
// WM_BUTTONnDOWN for `kind` 0, ...UP for 1 and ...DBLCLK for 2, of button 0..2.
constexpr ULONG pm_button_message(int button, ULONG kind)
{
    return WM_BUTTON1DOWN + 3 * static_cast<ULONG>(button) + kind;
}

// -------------------------------------------------- frames and focus ---

// The primary screen in toolkit coordinates (logical pels); empty without one.
QRect primary_screen();
// While positive, focus changes of clients are not reported (a message box
// is up, and the program is to hear nothing meanwhile).
extern int focusReportsSuspended;
// Whether a frame of the program is minimised now.
bool frame_minimised();
