// Window placement: position and size of frames on the desktop and of
// child windows in their parents.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "pm/dialogs.h"
#include "pm/frame.h"

// Converts between PM coordinates, which start at the bottom-left corner with y up, and the
// toolkit's, which start at the top-left with y down. Frames are placed by their outer geometry
// against the primary screen, other windows against their parent's height. Setting and querying
// both look up the window slot first and hand top-level dialogs to the dialog code. The window
// rectangle is built on the position query, while the frame calculation works on margins alone and
// moves nothing.
QRect primary_screen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 0, 0);
}

namespace {

// A child's rectangle in its parent, y up, in the pels its parent uses.
QRect child_rect_from_pm(QWidget* widget, LONG x, LONG y, LONG cx, LONG cy)
{
    QWidget* parent = widget->parentWidget();
    int parentHeight = parent ? parent->height() : 0;
    // The toolkit wants the top edge, which lies y + cy above the parent's bottom: in a parent 300
    // high, y 20 and cy 50 give top 230.
    return QRect(x, parentHeight - (y + cy), cx, cy);
}

}  // namespace

// Steps run in a fixed order: geometry, stacking, window state, visibility, then activation.
// Fields whose SWP flag is missing are ignored.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return FALSE;
    QWidget* widget = entry->widget;
    // A slot without a widget has nothing to place, so the call succeeds without effect.
    if (!widget)
        return TRUE;
    if (dialog_is_top_level(hwnd))
        return dialog_set_window_pos(hwnd, hwndInsertBehind, x, y, cx, cy, fl);
    FrameWidget* frame = entry->kind == WindowKind::Frame ? static_cast<FrameWidget*>(widget) : nullptr;

    if (fl & (SWP_MOVE | SWP_SIZE)) {
        if (frame) {
            QRect outer = frame->outer_geometry();
            QRect screen = primary_screen();
            if (fl & SWP_SIZE)
                outer.setSize(QSize(std::max<LONG>(cx, 1), std::max<LONG>(cy, 1)));
            // The size must already be set, because the top edge depends on the new height: on a
            // screen 1080 high with its top at 0, y 100 and height 400 give top 580.
            if (fl & SWP_MOVE)
                outer.moveTopLeft(QPoint(screen.left() + x, screen.top() + screen.height() - (y + outer.height())));
            else if (fl & SWP_SIZE)  // the bottom-left corner stays where it was
                outer.moveBottom(frame->outer_geometry().bottom());
            frame->placed = true;
            frame->set_outer_geometry(outer);
            frame->layout_children();
        } else {
            QRect now = widget->geometry();
            int parentHeight = widget->parentWidget() ? widget->parentWidget()->height() : 0;
            // QRect::bottom() is top + height - 1, hence the extra 1: top 230 and height 50 in a
            // parent 300 high give 20. Passing this y back keeps the bottom edge fixed when only
            // the size changes.
            LONG oldY = parentHeight - now.bottom() - 1;
            QRect wanted = child_rect_from_pm(widget, (fl & SWP_MOVE) ? x : now.x(), (fl & SWP_MOVE) ? y : oldY,
                                              (fl & SWP_SIZE) ? cx : now.width(), (fl & SWP_SIZE) ? cy : now.height());
            widget->setGeometry(wanted);
        }
    }
    if (fl & SWP_ZORDER) {
        if (hwndInsertBehind == HWND_BOTTOM)
            widget->lower();
        else
            widget->raise();
    }
    // If several state flags are set, minimize wins over maximize, and maximize over restore.
    if (fl & SWP_MINIMIZE)
        widget->showMinimized();
    else if (fl & SWP_MAXIMIZE)
        widget->showMaximized();
    else if (fl & SWP_RESTORE)
        widget->showNormal();
    if (fl & SWP_SHOW)
        WinShowWindow(hwnd, TRUE);
    if (fl & SWP_HIDE)
        WinShowWindow(hwnd, FALSE);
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
    // Without a widget the caller gets the handle and zeros, with neither SWP_SHOW nor SWP_HIDE.
    if (!widget)
        return TRUE;
    if (entry->kind == WindowKind::Frame) {
        QRect outer = static_cast<FrameWidget*>(widget)->outer_geometry();
        QRect screen = primary_screen();
        pswp->x = outer.left() - screen.left();
        pswp->y = screen.top() + screen.height() - (outer.top() + outer.height());
        pswp->cx = outer.width();
        pswp->cy = outer.height();
        if (widget->isMinimized())
            pswp->fl |= SWP_MINIMIZE;
        if (widget->isMaximized())
            pswp->fl |= SWP_MAXIMIZE;
    } else {
        // Children in device pels of their parent, y up, rounded as WM_SIZE
        // rounds the client's size.
        double ratio = widget->devicePixelRatioF();
        // Halves round away from zero: at ratio 1.5 a width of 101 becomes 152.
        auto device = [ratio](int logical) { return static_cast<LONG>(std::lround(logical * ratio)); };
        QRect g = widget->geometry();
        int parentHeight = widget->parentWidget() ? widget->parentWidget()->height() : g.height();
        pswp->x = device(g.x());
        pswp->y = device(parentHeight - g.y() - g.height());
        pswp->cx = device(g.width());
        pswp->cy = device(g.height());
    }
    // A child counts as hidden while an ancestor is hidden, even if it was shown itself.
    if (widget->isVisible())
        pswp->fl |= SWP_SHOW;
    else
        pswp->fl |= SWP_HIDE;
    return TRUE;
}

// The origin is always 0,0; only the size comes from the position query, so a frame yields its
// outer size.
BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest)
{
    SWP swp;
    if (!prclDest || !WinQueryWindowPos(hwnd, &swp))
        return FALSE;
    *prclDest = RECTL{0, 0, swp.cx, swp.cy};
    return TRUE;
}

BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient)
{
    FrameWidget* frame = frame_widget(hwndFrame);
    if (!frame || !prcl)
        return FALSE;
    // PM rectangles are y up: the menu and title are above the client.
    if (fClient) {
        // Grows a client rectangle to its frame: with margins of 4 at the sides and bottom and 50
        // on top, 0,0,400,300 becomes -4,-4,404,350.
        QMargins m = frame->client_margins(prcl->xRight - prcl->xLeft);
        *prcl = RECTL{prcl->xLeft - m.left(), prcl->yBottom - m.bottom(), prcl->xRight + m.right(), prcl->yTop + m.top()};
    } else {
        // The margins are asked for by client width, so both borders come off first; the clamp
        // keeps a very narrow frame from giving a negative width.
        QMargins m = frame->client_margins(std::max<LONG>(0, prcl->xRight - prcl->xLeft - 2 * frame->border()));
        *prcl = RECTL{prcl->xLeft + m.left(), prcl->yBottom + m.bottom(), prcl->xRight - m.right(), prcl->yTop - m.top()};
    }
    return TRUE;
}

