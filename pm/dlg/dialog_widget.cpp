// The toolkit widget of a dialog, dialog units, and the placement of a
// dialog that is a window of its own.
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "pm/dlg/dialogs.h"
#include "pm/win/win.h"

DialogWidget::DialogWidget(HWND hwnd, QWidget* parent, bool topLevel) : QDialog(parent), hwnd(hwnd)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    if (!topLevel)
        setWindowFlags(Qt::Widget);
    else
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void DialogWidget::keyPressEvent(QKeyEvent* event)
{
    // The keys no control took: the dialog procedure's WM_CHAR, whose
    // default handling turns Esc into Cancel and Enter into the default
    // button. What it leaves goes on to the widgets around the dialog (a
    // page's notebook turns pages with Ctrl+Tab, its dialog cancels on Esc).
    MPARAM mp1, mp2;
    if (keyboard_char_params(event, &mp1, &mp2) && !WinSendMsg(hwnd, WM_CHAR, mp1, mp2))
        event->ignore();
    else
        event->accept();
}

void DialogWidget::keyReleaseEvent(QKeyEvent* event)
{
    keyPressEvent(event);
}

void DialogWidget::closeEvent(QCloseEvent* event)
{
    // The window manager's close button: the dialog procedure decides, and
    // its default handling cancels.
    event->ignore();
    if (window_slot(hwnd))
        WinPostMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
}

void DialogWidget::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    dialog_sync_size(hwnd);
}

LONG dialog_title_bar_height()
{
    // A title bar holds one line of the dialog font with a small margin; the
    // window manager's own bar is drawn outside the dialog's area.
    int logical = QFontMetrics(QApplication::font()).height() + 4;
    return static_cast<LONG>(std::lround(logical * qApp->devicePixelRatio()));
}

void raise_window(QWidget* widget)
{
    // The offscreen platform has none and says so.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        widget->raise();
}

void set_top_level_geometry(const WindowSlot& slot, const QRect& geometry)
{
    if (slot.widget->isWindow() && (slot.style & FS_DLGBORDER) && !(slot.style & FS_SIZEBORDER))
        slot.widget->setFixedSize(geometry.size());
    slot.widget->setGeometry(geometry);
}

bool dialog_is_top_level(HWND hwnd)
{
    WindowSlot* slot = window_slot(hwnd);
    return slot && slot->kind == WindowKind::Dialog && slot->widget && slot->widget->isWindow();
}

namespace {

// A top-level dialog's rectangle as PM sees it, in logical pels of the
// desktop, y up: the widget's area and the title bar above it.
struct DialogRect {
    int x, y, cx, cy;
};

DialogRect dialog_rect(const WindowSlot& slot)
{
    QRect screen = primary_screen();
    QRect g = slot.widget->geometry();
    return {g.x() - screen.x(), screen.y() + screen.height() - (g.y() + g.height()), g.width(),
            g.height() + slot.titleHeight};
}

void set_dialog_rect(const WindowSlot& slot, const DialogRect& r)
{
    QRect screen = primary_screen();
    int inner = std::max(1, r.cy - slot.titleHeight);
    set_top_level_geometry(slot, QRect(screen.x() + r.x, screen.y() + screen.height() - r.y - inner,
                                       std::max(1, r.cx), inner));
}

}  // namespace

BOOL dialog_set_window_pos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl)
{
    WindowSlot* slot = window_slot(hwnd);
    if (!dialog_is_top_level(hwnd))
        return FALSE;
    QWidget* widget = slot->widget;
    double ratio = widget->devicePixelRatioF();
    if (fl & (SWP_MOVE | SWP_SIZE)) {
        DialogRect r = dialog_rect(*slot);
        if (fl & SWP_SIZE) {
            QSize size = bounded_window_size(logical_from_device(cx, ratio), logical_from_device(cy, ratio));
            r.cx = size.width();
            r.cy = size.height();
        }
        if (fl & SWP_MOVE) {
            r.x = logical_from_device(x, ratio);
            r.y = logical_from_device(y, ratio);
        }
        set_dialog_rect(*slot, r);
        // A hidden widget hears of its new size only when shown; PM tells at
        // once, and the procedure may destroy the dialog then.
        dialog_sync_size(hwnd);
        if (!window_slot(hwnd))
            return FALSE;
    }
    if (fl & SWP_ZORDER) {
        if (hwndInsertBehind == HWND_BOTTOM)
            widget->lower();
        else
            raise_window(widget);
    }
    if ((fl & SWP_SHOW) && !WinShowWindow(hwnd, TRUE))
        return FALSE;
    if ((fl & SWP_HIDE) && !WinShowWindow(hwnd, FALSE))
        return FALSE;
    if ((fl & SWP_ACTIVATE) && widget->isVisible()) {
        raise_window(widget);
        widget->activateWindow();
    }
    return TRUE;
}

BOOL dialog_query_window_pos(HWND hwnd, PSWP pswp)
{
    WindowSlot* slot = window_slot(hwnd);
    if (!dialog_is_top_level(hwnd) || !pswp)
        return FALSE;
    double ratio = slot->widget->devicePixelRatioF();
    auto device = [ratio](int logical) { return static_cast<LONG>(std::lround(logical * ratio)); };
    DialogRect r = dialog_rect(*slot);
    *pswp = SWP{};
    pswp->hwnd = hwnd;
    pswp->x = device(r.x);
    pswp->y = device(r.y);
    pswp->cx = device(r.cx);
    pswp->cy = device(r.cy);
    pswp->fl = slot->widget->isVisible() ? SWP_SHOW : SWP_HIDE;
    return TRUE;
}

void dialog_sync_size(HWND hwnd)
{
    WindowSlot* slot = window_slot(hwnd);
    if (!slot || slot->kind != WindowKind::Dialog || !slot->dialogReady || !slot->widget)
        return;
    double ratio = slot->widget->devicePixelRatioF();
    LONG width = std::lround(slot->widget->width() * ratio);
    LONG height = std::lround((slot->widget->height() + (slot->widget->isWindow() ? slot->titleHeight : 0)) * ratio);
    if (width == slot->sentDialogWidth && height == slot->sentDialogHeight)
        return;
    LONG oldWidth = std::max<LONG>(0, slot->sentDialogWidth);
    LONG oldHeight = std::max<LONG>(0, slot->sentDialogHeight);
    slot->sentDialogWidth = width;
    slot->sentDialogHeight = height;
    WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(oldWidth, oldHeight), MPFROM2SHORT(width, height));
}
