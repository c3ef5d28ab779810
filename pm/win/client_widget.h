// The widget of a client window of a registered class.
#pragma once

#include "pm/os2.h"
#include "pm/win/win.h"

class QWidget;

QWidget* client_widget_create(HWND hwnd, QWidget* parent);
// Sends WM_CREATE to a new client window: true when its procedure took it and
// the window is still there. One that refuses hears nothing more, not even of
// its destruction, which is the caller's to do.
bool client_send_create(HWND hwnd, PVOID createData);
// Reports a changed client size: surface, WM_SIZE, and with CS_SIZEREDRAW a
// full invalidation. Does nothing when the size is what was last reported.
void client_sync_size(HWND hwnd);
// Sends WM_SETFOCUS when the window's focus state really changes.
void client_focus_changed(HWND hwnd, bool gained);
