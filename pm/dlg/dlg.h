// Dialogs and controls: dialogs made from the program's templates, their
// units and modal loop, the controls (statics, buttons, entry fields, the
// notebook) and message boxes. The game calls them through pm/os2.h; the
// window manager and the devices of the layer reach them only through this
// header.
#pragma once

#include "pm/os2.h"

class QWidget;

// ----------------------------------------------------------- controls ---

// Creates a control of class `windowClass` (WC_*) as a child of `parent`
// (whose widget holds it), owned by `owner`. Returns 0 for a class that is
// not a control. The control is not placed yet.
HWND control_create(HWND parent, HWND owner, PCSZ windowClass, PCSZ text, ULONG style, USHORT id);
// Whether `windowClass` names a control class.
bool control_class_known(PCSZ windowClass);
// Shows the slot's text (code page 850) in the control's widget.
void control_show_text(HWND hwnd);

// ------------------------------------------------------------ dialogs ---

// Height in device pels of the title bar that a titled dialog's size includes.
LONG dialog_title_bar_height();
// Raises a top-level window where the platform has a stacking order.
void raise_window(QWidget* widget);
// Whether `hwnd` is a dialog shown as a window of its own.
bool dialog_is_top_level(HWND hwnd);
// Placement of a top-level dialog on the desktop (device pels, y up); its
// size includes the title bar. Used by WinSetWindowPos and WinQueryWindowPos.
BOOL dialog_set_window_pos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL dialog_query_window_pos(HWND hwnd, PSWP pswp);

// ------------------------------------------------------ message boxes ---

// A game controller's A or B (GPB_A, GPB_B) pressed while a message box is
// up: A presses its default button and B its cancelling one, as Enter and
// Esc would. False, and nothing done, when no message box is up.
bool message_box_take_pad(USHORT pressed);
