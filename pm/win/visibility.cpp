// Showing, hiding, enabling and disabling a window.
#include <QWidget>

#include "pm/win/frame.h"
#include "pm/win/win.h"

BOOL WinShowWindow(HWND hwnd, BOOL fShow)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return FALSE;
    if (fShow)
        entry->style |= WS_VISIBLE;
    else
        entry->style &= ~static_cast<ULONG>(WS_VISIBLE);
    QWidget* widget = entry->widget;
    if (!widget)
        return TRUE;
    // Showing runs window procedures (WM_SIZE, WM_SETFOCUS), which may
    // destroy this window and let another take its slot: only the handle
    // is trusted afterwards.
    widget->setVisible(fShow != FALSE);
    if (!window_slot(hwnd))
        return FALSE;
    if (FrameWidget* frame = fShow ? frame_widget(hwnd) : nullptr)
        frame->layout_children();
    return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return FALSE;
    if (entry->widget)
        return entry->widget->isVisible() ? TRUE : FALSE;
    WindowSlot* parent = window_slot(entry->parent);
    return (parent && (entry->style & WS_VISIBLE)) ? WinIsWindowVisible(entry->parent) : FALSE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return FALSE;
    if (fEnable)
        entry->style &= ~static_cast<ULONG>(WS_DISABLED);
    else
        entry->style |= WS_DISABLED;
    if (entry->widget)
        entry->widget->setEnabled(fEnable != FALSE);
    return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd)
{
    WindowSlot* entry = window_slot(hwnd);
    return (entry && !(entry->style & WS_DISABLED)) ? TRUE : FALSE;
}
