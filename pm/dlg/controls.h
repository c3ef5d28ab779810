// Controls: statics, entry fields, buttons and the notebook as windows of
// the window table, created from dialog templates or by WinCreateWindow.
#pragma once

#include <QString>
#include <string>

#include "pm/dlg/dlg.h"
#include "pm/win/win.h"

class QButtonGroup;

// Puts an auto radio button into an exclusive group of its dialog.
void control_join_radio_group(HWND hwnd, QButtonGroup* group);

// Sends WM_CONTROL (id, `code`) to the control's owner; nothing while the
// owner is a dialog still being loaded.
void control_notify(HWND hwnd, USHORT code);

// A control text for the toolkit: "~" marks the mnemonic, "&" stays itself.
QString mnemonic_text(const std::string& cp850);

// Watches a control's widget: its key presses and releases become WM_CHAR
// and its mouse buttons WM_BUTTONnDOWN/UP, sent to the control's current
// procedure; the toolkit sees the event only when the control's own
// procedure was reached with it.
void control_watch_input(QWidget* widget);
// Called by a control's own procedure for WM_CHAR and the button messages:
// true (and the event goes on to the toolkit) when it is the one being
// delivered from the widget.
bool control_pass_input(HWND hwnd);

// Whether `msg` is one of the input messages that control_pass_input answers.
inline bool is_input_message(ULONG msg)
{
    return msg == WM_CHAR || (msg >= WM_BUTTON1DOWN && msg <= WM_BUTTON3DBLCLK);
}

// The procedures and widgets of each control class.
QWidget* static_text_create(HWND hwnd, ULONG style, QWidget* parent);
MRESULT EXPENTRY static_text_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void static_text_show(WindowSlot& slot);

QWidget* entry_field_create(HWND hwnd, ULONG style, QWidget* parent);
MRESULT EXPENTRY entry_field_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void entry_field_show(WindowSlot& slot);

QWidget* button_create(HWND hwnd, ULONG style, QWidget* parent);
MRESULT EXPENTRY button_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
void button_show(WindowSlot& slot);
// Whether the button is a push button (not a check box or radio button).
bool button_is_push(const WindowSlot& slot);

QWidget* notebook_create(HWND hwnd, ULONG style, QWidget* parent);
MRESULT EXPENTRY notebook_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
