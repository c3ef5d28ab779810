// The widget of a client window of a registered class: it reports its size,
// focus, keys and mouse buttons as messages and shows the retained surface.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "pm/gpi/gpi.h"
#include "pm/win/client_widget.h"
#include "pm/win/keyboard.h"
#include "pm/win/queue.h"
#include "pm/win/testing.h"
#include "pm/win/window_table.h"

int focusReportsSuspended = 0;

namespace {

void count_screen_paint(WindowSlot& record, const QPaintEvent& event, double ratio)
{
    double pels = 0;
    for (const QRect& r : event.region())
        pels += double(r.width()) * r.height();
    ++record.screenPaints;
    record.screenPaintedPels += pels * ratio * ratio;
}

class ClientWidget : public QWidget {
public:
    ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd(hwnd)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::StrongFocus);
        present_prepare_widget(this);
    }

    // Presented directly, the widget paints without the toolkit's painter.
    QPaintEngine* paintEngine() const override { return present_is_direct(this) ? nullptr : QWidget::paintEngine(); }

protected:
    void resizeEvent(QResizeEvent*) override { client_sync_size(hwnd); }

    void paintEvent(QPaintEvent* event) override
    {
        WindowSlot* record = window_slot(hwnd);
        if (record && present_is_direct(this)) {
            present_exposed(*record, *event);
            return;
        }
        if (record) count_screen_paint(*record, *event, devicePixelRatioF());
        QPainter painter(this);
        if (record && record->surface)
            surface_show(record->surface, painter, event->rect());
        else
            painter.fillRect(event->rect(), Qt::black);
    }

    void showEvent(QShowEvent*) override
    {
        client_sync_size(hwnd);
        WinInvalidateRect(hwnd, nullptr, TRUE);
    }

    void focusInEvent(QFocusEvent*) override { client_focus_changed(hwnd, true); }

    void focusOutEvent(QFocusEvent* event) override
    {
        // Our own menu taking the keyboard for a moment is not a loss of focus.
        if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason)
            return;
        client_focus_changed(hwnd, false);
    }

    void keyPressEvent(QKeyEvent* event) override { keyboard_post_char(hwnd, event); }
    void keyReleaseEvent(QKeyEvent* event) override { keyboard_post_char(hwnd, event); }

    void mousePressEvent(QMouseEvent* event) override { post_button(event, 0); }
    void mouseReleaseEvent(QMouseEvent* event) override { post_button(event, 1); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { post_button(event, 2); }

    // Tab must reach the window procedure as a key, not move the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    // `kind` 0 down, 1 up, 2 double click.
    void post_button(QMouseEvent* event, ULONG kind)
    {
        const int button = pm_button_of(event);
        if (button < 0) return;
        double ratio = devicePixelRatioF();
        int deviceHeight = static_cast<int>(std::lround(height() * ratio));
        LONG x = static_cast<LONG>(std::floor(event->position().x() * ratio));
        LONG y = deviceHeight - 1 - static_cast<LONG>(std::floor(event->position().y() * ratio));
        queue_post_input(hwnd, pm_button_message(button, kind), MPFROM2SHORT(x, y),
                         MPFROM2SHORT(0, modifier_flags(event)));
    }

    HWND hwnd;
};

}  // namespace

QWidget* client_widget_create(HWND hwnd, QWidget* parent)
{
    auto* widget = new ClientWidget(hwnd, parent);
    window_bind_widget(hwnd, widget);
    return widget;
}

bool client_send_create(HWND hwnd, PVOID createData)
{
    const bool refused = WinSendMsg(hwnd, WM_CREATE, MPFROMP(createData), MPVOID) != 0;
    WindowSlot* entry = window_slot(hwnd);
    if (entry && refused)
        entry->proc = nullptr;
    return entry && !refused;
}

void client_sync_size(HWND hwnd)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || !entry->widget)
        return;
    QWidget* widget = entry->widget;
    double ratio = widget->devicePixelRatioF();
    int width = static_cast<int>(std::lround(widget->width() * ratio));
    int height = static_cast<int>(std::lround(widget->height() * ratio));
    if (width == entry->sentWidth && height == entry->sentHeight)
        return;
    int oldWidth = std::max(entry->sentWidth, 0);
    int oldHeight = std::max(entry->sentHeight, 0);
    entry->sentWidth = width;
    entry->sentHeight = height;
    if (entry->surface)
        surface_resize(entry->surface, width, height, ratio);
    WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(oldWidth, oldHeight), MPFROM2SHORT(width, height));
    entry = window_slot(hwnd);
    if (entry && (entry->classStyle & CS_SIZEREDRAW))
        WinInvalidateRect(hwnd, nullptr, TRUE);
}

void client_focus_changed(HWND hwnd, bool gained)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || focusReportsSuspended > 0 || entry->hasFocus == gained)
        return;
    entry->hasFocus = gained;
    WinSendMsg(hwnd, WM_SETFOCUS, MPFROMHWND(0), MPFROMSHORT(gained ? TRUE : FALSE));
}

// Everything posted, not just the update requests: a delivery limited to one
// type leaves the delivered entries in the toolkit's queue until an unlimited
// one clears them, so the queue would grow and every later call would take
// longer to walk it.
void PmRepaintNow()
{
    QCoreApplication::sendPostedEvents();
}

ULONG PmQueryScreenPaints(HWND hwnd, double* pels)
{
    const WindowSlot* record = window_slot(hwnd);
    if (pels) *pels = record ? record->screenPaintedPels : 0;
    return record ? record->screenPaints : 0;
}
