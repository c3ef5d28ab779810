// Mouse buttons as the window messages number them.
#pragma once

#include <QMouseEvent>

#include "pm/os2.h"

// The button of a toolkit mouse event: 0 for button 1 (left), 1 for button 2
// (right), 2 for button 3 (middle); -1 for any other.
inline int pm_button_of(const QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton: return 0;
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    default: return -1;
    }
}

// WM_BUTTONnDOWN for `kind` 0, ...UP for 1 and ...DBLCLK for 2, of button 0..2.
constexpr ULONG pm_button_message(int button, ULONG kind)
{
    return WM_BUTTON1DOWN + 3 * static_cast<ULONG>(button) + kind;
}
