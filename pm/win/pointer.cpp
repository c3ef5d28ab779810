// The mouse pointer: hidden by a blank cursor over the program's windows,
// hides and shows counted as PM counts them, and its position in desktop
// device pels, y up from the bottom-left corner of the primary screen.
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "pm/win/frame.h"
#include "pm/win/testing.h"
#include "pm/win/window_table.h"

namespace {

int hideCount = 0;  // the pointer is hidden while this is positive
bool warpsIgnored = false;

double screen_ratio()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

LONG device(double toolkitPels, double ratio)
{
    return static_cast<LONG>(std::lround(toolkitPels * ratio));
}

LONG screen_device_height()
{
    return device(primary_screen().height(), screen_ratio());
}

QPoint toolkit_from_desktop(LONG x, LONG y)
{
    const QRect screen = primary_screen();
    const double ratio = screen_ratio();
    return QPoint(screen.left() + static_cast<int>(std::lround(x / ratio)),
                  screen.top() + static_cast<int>(std::lround((screen_device_height() - 1 - y) / ratio)));
}

POINTL desktop_from_toolkit(QPoint at)
{
    const QRect screen = primary_screen();
    const double ratio = screen_ratio();
    return POINTL{device(at.x() - screen.left(), ratio),
                  screen_device_height() - 1 - device(at.y() - screen.top(), ratio)};
}

// The desktop position of a window's bottom-left pel, from which its own
// coordinates count. Frames count as WinQueryWindowPos places them.
bool window_origin(HWND hwnd, POINTL* origin)
{
    if (hwnd == HWND_DESKTOP) {
        *origin = POINTL{0, 0};
        return true;
    }
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || !entry->widget)
        return false;
    if (entry->kind == WindowKind::Frame) {
        SWP swp;
        if (!WinQueryWindowPos(hwnd, &swp))
            return false;
        *origin = POINTL{swp.x, swp.y};
        return true;
    }
    QWidget* widget = entry->widget;
    const QRect screen = primary_screen();
    const double ratio = screen_ratio();
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    *origin = POINTL{device(topLeft.x() - screen.left(), ratio),
                     screen_device_height() - device(topLeft.y() - screen.top(), ratio) -
                         device(widget->height(), widget->devicePixelRatioF())};
    return true;
}

}  // namespace

BOOL WinShowPointer(HWND, BOOL fShow)
{
    if (!qGuiApp)
        return FALSE;
    if (!fShow) {
        if (++hideCount == 1)
            QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    } else if (hideCount > 0) {
        if (--hideCount == 0)
            QGuiApplication::restoreOverrideCursor();
    }
    return TRUE;
}

// FALSE when the pointer did not get there: some window systems (Wayland)
// do not let a program move the pointer at all. Where the toolkit's pels are
// coarser than device pels, the pointer goes to the toolkit pel nearest the
// asked one, and WinQueryPointerPos tells which device pel that is.
BOOL WinSetPointerPos(HWND, LONG x, LONG y)
{
    if (!qGuiApp)
        return FALSE;
    const QPoint target = toolkit_from_desktop(x, y);
    if (!warpsIgnored)
        QCursor::setPos(target);
    return QCursor::pos() == target ? TRUE : FALSE;
}

BOOL WinQueryPointerPos(HWND, PPOINTL pptl)
{
    if (!pptl)
        return FALSE;
    if (!qGuiApp) {
        *pptl = POINTL{0, 0};
        return FALSE;
    }
    *pptl = desktop_from_toolkit(QCursor::pos());
    return TRUE;
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt)
{
    POINTL from, to;
    if (!prgptl || cwpt < 0 || !window_origin(hwndFrom, &from) || !window_origin(hwndTo, &to))
        return FALSE;
    for (LONG i = 0; i < cwpt; ++i) {
        prgptl[i].x += from.x - to.x;
        prgptl[i].y += from.y - to.y;
    }
    return TRUE;
}

void PmSetPointerWarpIgnored(BOOL ignored)
{
    warpsIgnored = ignored != FALSE;
}
