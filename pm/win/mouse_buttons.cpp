// Mouse buttons as the window messages number them.
#include <QMouseEvent>

#include "pm/win/win.h"

int pm_button_of(const QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton: return 0;
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    default: return -1;
    }
}
