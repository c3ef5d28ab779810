// WinSetParent: a window moves to another parent; frame controls leave and
// rejoin their frame.
#include <QWidget>

#include "pm/win/window_table.h"

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || (hwndNewParent != HWND_DESKTOP && hwndNewParent != HWND_OBJECT && !window_slot(hwndNewParent)))
        return FALSE;
    switch (entry->kind) {
    case WindowKind::TitleBar:
    case WindowKind::SysMenu:
    case WindowKind::MinMax:
    case WindowKind::Menu:
        // A frame control changes the frame only at its next WM_UPDATEFRAME.
        entry->parent = hwndNewParent;
        return TRUE;
    default:
        break;
    }
    entry->parent = hwndNewParent;
    if (QWidget* widget = entry->widget) {
        WindowSlot* parent = window_slot(hwndNewParent);
        QWidget* parentWidget = parent ? parent->widget : nullptr;
        bool visible = widget->isVisible();
        widget->setParent(parentWidget, parentWidget ? Qt::Widget : Qt::Window);
        if (visible && hwndNewParent != HWND_OBJECT)
            widget->show();
    }
    return TRUE;
}

