// Window placement: position and size of frames and other top-level windows
// on the desktop and of child windows in their parents, y up, in device pels.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "pm/dlg/dlg.h"
#include "pm/win/frame.h"
#include "pm/win/layer.h"
#include "pm/win/units.h"

QRect primary_screen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 0, 0);
}

double device_ratio(const QWidget* widget)
{
    if (widget)
        return widget->devicePixelRatioF();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QSize largest_window()
{
    // Twice the screen is room for any frame around a client as big as the
    // screen, and keeps the drawing surface of a client a size that fits.
    QRect screen = primary_screen();
    int limit = static_cast<int>(coordinateLimit);
    return QSize(std::clamp(2 * screen.width(), 1, limit), std::clamp(2 * screen.height(), 1, limit));
}

QSize bounded_window_size(int width, int height)
{
    QSize most = largest_window();
    return QSize(std::clamp(width, 1, most.width()), std::clamp(height, 1, most.height()));
}

namespace {

// The toolkit's rectangle back to PM's, in device pels.
void pm_rect(const QRect& r, int height, double ratio, SWP* out)
{
    out->x = device_from_logical(r.x(), ratio);
    out->y = device_from_logical(height - r.y() - r.height(), ratio);
    out->cx = device_from_logical(r.width(), ratio);
    out->cy = device_from_logical(r.height(), ratio);
}

// Where a top-level widget's rectangle is measured: the primary screen, whose
// bottom-left corner is the desktop's origin.
QRect desktop_rect(const QRect& onScreen)
{
    QRect screen = primary_screen();
    return onScreen.translated(-screen.topLeft());
}

QRect screen_rect(const QRect& onDesktop)
{
    return onDesktop.translated(primary_screen().topLeft());
}

void place(WindowSlot& entry, LONG x, LONG y, LONG cx, LONG cy, ULONG fl)
{
    QWidget* widget = entry.widget;
    double ratio = device_ratio(widget);
    FrameWidget* frame = entry.kind == WindowKind::Frame ? static_cast<FrameWidget*>(widget) : nullptr;
    bool topLevel = widget->isWindow();
    QRect now = frame ? frame->outer_geometry() : widget->geometry();
    if (topLevel)
        now = desktop_rect(now);
    int height = topLevel ? primary_screen().height() : (widget->parentWidget() ? widget->parentWidget()->height() : 0);

    // PM's bottom-left origin and y up, in device pels, to the toolkit's
    // top-left origin in logical pels; a new size alone keeps the bottom-left
    // corner where it was.
    int left = (fl & SWP_MOVE) ? logical_from_device(x, ratio) : now.left();
    int bottomEdge = (fl & SWP_MOVE) ? height - logical_from_device(y, ratio) : now.top() + now.height();
    QSize size = (fl & SWP_SIZE) ? bounded_window_size(logical_from_device(cx, ratio), logical_from_device(cy, ratio))
                                 : now.size();
    QRect wanted(QPoint(left, bottomEdge - size.height()), size);
    if (topLevel)
        wanted = screen_rect(wanted);
    if (frame) {
        frame->placed = true;
        frame->set_outer_geometry(wanted);
        frame->layout_children();
    } else {
        widget->setGeometry(wanted);
    }
}

}  // namespace

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return FALSE;
    QWidget* widget = entry->widget;
    if (!widget)
        return TRUE;
    if (dialog_is_top_level(hwnd))
        return dialog_set_window_pos(hwnd, hwndInsertBehind, x, y, cx, cy, fl);
    // Placing and showing run window procedures, which may destroy the
    // window: each step after one asks whether it is still there.
    if (fl & (SWP_MOVE | SWP_SIZE))
        place(*entry, x, y, cx, cy, fl);
    if (!window_slot(hwnd))
        return FALSE;
    if (fl & SWP_ZORDER) {
        if (hwndInsertBehind == HWND_BOTTOM)
            widget->lower();
        else
            widget->raise();
    }
    if (fl & SWP_MINIMIZE)
        widget->showMinimized();
    else if (fl & SWP_MAXIMIZE)
        widget->showMaximized();
    else if (fl & SWP_RESTORE)
        widget->showNormal();
    if ((fl & SWP_SHOW) && !WinShowWindow(hwnd, TRUE))
        return FALSE;
    if ((fl & SWP_HIDE) && !WinShowWindow(hwnd, FALSE))
        return FALSE;
    if (!window_slot(hwnd))
        return FALSE;
    if (fl & SWP_ACTIVATE) {
        // The offscreen platform has no stacking order and says so.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            widget->window()->raise();
        WinSetFocus(HWND_DESKTOP, hwnd);
    }
    return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || !pswp)
        return FALSE;
    if (dialog_is_top_level(hwnd))
        return dialog_query_window_pos(hwnd, pswp);
    *pswp = SWP{};
    pswp->hwnd = hwnd;
    QWidget* widget = entry->widget;
    if (!widget)
        return TRUE;
    double ratio = device_ratio(widget);
    if (widget->isWindow()) {
        QRect outer = entry->kind == WindowKind::Frame ? static_cast<FrameWidget*>(widget)->outer_geometry()
                                                       : widget->geometry();
        pm_rect(desktop_rect(outer), primary_screen().height(), ratio, pswp);
        if (widget->isMinimized())
            pswp->fl |= SWP_MINIMIZE;
        if (widget->isMaximized())
            pswp->fl |= SWP_MAXIMIZE;
    } else {
        // Rounded as WM_SIZE rounds the client's size.
        int parentHeight = widget->parentWidget() ? widget->parentWidget()->height() : 0;
        pm_rect(widget->geometry(), parentHeight, ratio, pswp);
    }
    pswp->hwnd = hwnd;
    if (widget->isVisible())
        pswp->fl |= SWP_SHOW;
    else
        pswp->fl |= SWP_HIDE;
    return TRUE;
}

BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest)
{
    SWP swp;
    if (!prclDest || !WinQueryWindowPos(hwnd, &swp))
        return FALSE;
    *prclDest = RECTL{0, 0, swp.cx, swp.cy};
    return TRUE;
}

BOOL WinQueryDesktopWorkArea(HWND, PRECTL prclWorkArea)
{
    if (!prclWorkArea)
        return FALSE;
    layer_ensure_application();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        *prclWorkArea = RECTL{0, 0, 0, 0};
        return FALSE;
    }
    // The window manager tells the toolkit what its panels and docks keep.
    const QRect whole = screen->geometry();
    const QRect free = screen->availableGeometry().intersected(whole).translated(-whole.topLeft());
    const double ratio = device_ratio(nullptr);
    *prclWorkArea = RECTL{device_from_logical(free.left(), ratio),
                          device_from_logical(whole.height() - free.top() - free.height(), ratio),
                          device_from_logical(free.left() + free.width(), ratio),
                          device_from_logical(whole.height() - free.top(), ratio)};
    return TRUE;
}

BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient)
{
    FrameWidget* frame = frame_widget(hwndFrame);
    if (!frame || !prcl)
        return FALSE;
    // In logical pels, where the frame's parts are measured; sizes convert as
    // sizes, so that a frame set to the result gets back this client.
    double ratio = device_ratio(frame);
    int x = logical_from_device(prcl->xLeft, ratio);
    int y = logical_from_device(prcl->yBottom, ratio);
    int cx = logical_from_device(int64_t(prcl->xRight) - prcl->xLeft, ratio);
    int cy = logical_from_device(int64_t(prcl->yTop) - prcl->yBottom, ratio);
    // The menu bar's height depends on the width it has.
    QMargins m = frame->client_margins(std::max(0, fClient ? cx : cx - 2 * frame->border()));
    // PM rectangles are y up: the menu and title are above the client.
    int sign = fClient ? 1 : -1;
    x -= sign * m.left();
    y -= sign * m.bottom();
    cx += sign * (m.left() + m.right());
    cy += sign * (m.top() + m.bottom());
    LONG left = device_from_logical(x, ratio);
    LONG bottom = device_from_logical(y, ratio);
    *prcl = RECTL{left, bottom, left + device_from_logical(std::max(0, cx), ratio),
                  bottom + device_from_logical(std::max(0, cy), ratio)};
    return TRUE;
}
