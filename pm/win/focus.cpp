// The keyboard focus and the active window.
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "pm/win/win.h"

// Moves the keyboard focus between windows by way of their toolkit widgets, and maps Qt's focused
// widget and active window back to handles.
BOOL WinSetFocus(HWND, HWND hwndNewFocus)
{
    WindowSlot* entry = window_slot(hwndNewFocus);
    if (!entry)
        return FALSE;
    HWND target = hwndNewFocus;
    // A frame passes the focus on to its client.
    if (entry->kind == WindowKind::Frame && window_slot(entry->client))
        target = entry->client;
    QWidget* widget = window_slot(target)->widget;
    if (!widget)
        return FALSE;
    // The top-level window is activated as well, since Qt delivers keys to a focused widget only
    // while its window is active.
    QWidget* top = widget->window();
    top->activateWindow();
    if (top->windowHandle())
        top->windowHandle()->requestActivate();
    widget->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

HWND WinQueryFocus(HWND)
{
    // A widget without a handle of its own answers for its nearest ancestor that has one.
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (HWND hwnd = window_from_widget(widget))
            return hwnd;
    return 0;
}

HWND WinQueryActiveWindow(HWND)
{
    return window_from_widget(QApplication::activeWindow());
}

void activate_owner(HWND owner)
{
    if (!window_slot(owner))
        return;
    WinSetFocus(HWND_DESKTOP, owner);
}
