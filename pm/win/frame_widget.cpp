// The toolkit widget of a standard frame: its decorations, the layout of
// the menu bar and client inside it, and the sizing border it draws and
// drags itself while the window manager's decorations are taken away.
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "pm/dev/sound.h"
#include "pm/win/client_widget.h"
#include "pm/win/frame.h"

namespace {

constexpr int detachedBorder = 4;  // logical pels of our own sizing border

// States in which the window system, not the program, sizes the window, and
// keeps the size to go back to.
constexpr Qt::WindowStates systemSized = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

bool attached(HWND control, HWND frame)
{
    WindowSlot* entry = window_slot(control);
    return entry && entry->parent == frame;
}

}  // namespace

FrameWidget* frame_widget(HWND frame)
{
    WindowSlot* entry = window_slot(frame);
    if (!entry || entry->kind != WindowKind::Frame)
        return nullptr;
    return static_cast<FrameWidget*>(entry->widget);
}

FrameWidget::FrameWidget(HWND hwnd) : QWidget(nullptr, Qt::Window), hwnd(hwnd)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    // With its native window made now, the platform can tell the size of
    // its decorations before the frame is first shown.
    create();
}

QMenuBar* FrameWidget::menu_bar() const
{
    WindowSlot* entry = window_slot(hwnd);
    WindowSlot* menu = entry ? window_slot(entry->menu) : nullptr;
    return menu ? qobject_cast<QMenuBar*>(menu->widget) : nullptr;
}

QWidget* FrameWidget::client_widget() const
{
    WindowSlot* entry = window_slot(hwnd);
    WindowSlot* client = entry ? window_slot(entry->client) : nullptr;
    return client ? client->widget : nullptr;
}

bool FrameWidget::menu_attached() const
{
    WindowSlot* entry = window_slot(hwnd);
    return entry && menu_bar() && attached(entry->menu, hwnd);
}

bool FrameWidget::menu_shown() const
{
    return !fullScreen && menu_attached();
}

int FrameWidget::border() const
{
    return frameless && !fullScreen ? detachedBorder : 0;
}

QMargins FrameWidget::decoration_margins() const
{
    if (frameless || fullScreen)
        return QMargins();
    QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return margins.isNull() ? knownDecorations : margins;
}

QRect FrameWidget::outer_geometry() const
{
    if (!isVisible() && wantedOuter.isValid())
        return wantedOuter;
    return geometry().marginsAdded(decoration_margins());
}

void FrameWidget::set_outer_geometry(const QRect& outer)
{
    if (fullScreen) {
        normal.outer = outer;
        normal.geometry = QRect();
        return;
    }
    QMargins margins = decoration_margins();
    QSize inner(std::max(1, outer.width() - margins.left() - margins.right()),
                std::max(1, outer.height() - margins.top() - margins.bottom()));
    wantedOuter = outer;
    wantedWith = margins;
    setGeometry(QRect(outer.topLeft() + QPoint(margins.left(), margins.top()), inner));
}

void FrameWidget::follow_decorations()
{
    // A window manager adds its decorations after the window is mapped; the
    // program asked for the outer size, so apply it again once they are known.
    if (frameless || fullScreen || !isVisible())
        return;
    QMargins now = decoration_margins();
    if (!now.isNull())
        knownDecorations = now;
    if (!wantedOuter.isValid() || now == wantedWith || (windowState() & systemSized))
        return;
    QRect outer = wantedOuter;
    set_outer_geometry(outer);
    if (!now.isNull())
        wantedOuter = QRect();
}

QMargins FrameWidget::client_margins(int clientWidth) const
{
    QMargins margins = decoration_margins() + QMargins(border(), border(), border(), border());
    if (menu_shown()) {
        QMenuBar* bar = menu_bar();
        margins.setTop(margins.top() + std::max(bar->heightForWidth(clientWidth), bar->sizeHint().height()));
    }
    return margins;
}

void FrameWidget::layout_children()
{
    int b = border();
    int top = b;
    int width = std::max(0, this->width() - 2 * b);
    if (QMenuBar* bar = menu_bar()) {
        bool shown = menu_attached();
        bar->setVisible(shown);
        if (shown) {
            int height = std::max(bar->heightForWidth(width), bar->sizeHint().height());
            if (fullScreen) {
                place_full_screen_bar(bar, width, height);
            } else {
                bar->setGeometry(b, top, width, height);
                top += height;
            }
        }
    }
    if (QWidget* client = client_widget()) {
        client->setGeometry(fullScreen ? full_screen_client()
                                       : QRect(b, top, width, std::max(0, this->height() - top - b)));
        if (isVisible() || placed)
            client_sync_size(window_from_widget(client));
    }
}

void FrameWidget::update_controls()
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return;
    bool title = attached(entry->titleBar, hwnd);
    bool sysMenu = attached(entry->sysMenu, hwnd);
    bool minMax = attached(entry->minMax, hwnd);

    Qt::WindowFlags flags = Qt::Window;
    if (!title) {
        flags |= Qt::FramelessWindowHint;
    } else if (!entry->sysMenu || !sysMenu || !entry->minMax || !minMax) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (sysMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (minMax)
            flags |= Qt::WindowMinMaxButtonsHint;
    }

    if (flags != windowFlags()) {
        QRect outer = fullScreen ? normal.outer : outer_geometry();
        frameless = !title;
        // Telling the platform window directly keeps the window shown and
        // active; QWidget::setWindowFlags would hide it and lose both.
        overrideWindowFlags(flags);
        if (windowHandle())
            windowHandle()->setFlags(flags);
        // A maximised frame stays so, with the size it is to be restored to;
        // in full screen the outer geometry is kept for the way back.
        if (fullScreen || !(windowState() & systemSized))
            set_outer_geometry(outer);
        if (!frameless)
            setCursor(Qt::ArrowCursor);
    }
    layout_children();
    update();
}

Qt::Edges FrameWidget::edges_at(QPoint pos) const
{
    Qt::Edges edges;
    if (!frameless || fullScreen)
        return edges;
    int grip = detachedBorder * 3;  // corners are easier to catch than the thin sides
    if (pos.x() < detachedBorder || (pos.x() < grip && (pos.y() < detachedBorder || pos.y() >= height() - detachedBorder)))
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - detachedBorder ||
        (pos.x() >= width() - grip && (pos.y() < detachedBorder || pos.y() >= height() - detachedBorder)))
        edges |= Qt::RightEdge;
    if (pos.y() < detachedBorder || (pos.y() < grip && (pos.x() < detachedBorder || pos.x() >= width() - detachedBorder)))
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - detachedBorder ||
        (pos.y() >= height() - grip && (pos.x() < detachedBorder || pos.x() >= width() - detachedBorder)))
        edges |= Qt::BottomEdge;
    return edges;
}

void FrameWidget::resizeEvent(QResizeEvent*)
{
    layout_children();
    follow_decorations();
}

void FrameWidget::moveEvent(QMoveEvent*)
{
    follow_decorations();
}

void FrameWidget::showEvent(QShowEvent*)
{
    follow_decorations();
}

void FrameWidget::closeEvent(QCloseEvent* event)
{
    // The window manager's close button: the program decides, through WM_CLOSE.
    event->ignore();
    WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
}

void FrameWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Nothing is heard while a frame is minimised (sound_play asks frame_minimised).
        if (!(change->oldState() & Qt::WindowMinimized) && (windowState() & Qt::WindowMinimized))
            sound_silence();
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) {
            if (WindowSlot* entry = window_slot(hwnd))
                WinInvalidateRect(entry->client, nullptr, TRUE);
        }
        follow_window_state();
    }
    QWidget::changeEvent(event);
}

void FrameWidget::paintEvent(QPaintEvent* event)
{
    if (fullScreen) {
        // Around a square client the screen is black.
        QPainter(this).fillRect(event->rect(), Qt::black);
        return;
    }
    if (!frameless)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrameWidget::mousePressEvent(QMouseEvent* event)
{
    Qt::Edges edges = edges_at(event->position().toPoint());
    if (!edges || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // A window manager does this best; without one we follow the pointer.
    if (windowHandle() && windowHandle()->startSystemResize(edges))
        return;
    dragEdges = edges;
    dragStart = event->globalPosition().toPoint();
    dragGeometry = geometry();
}

void FrameWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragEdges) {
        Qt::Edges edges = edges_at(event->position().toPoint());
        if ((edges & (Qt::LeftEdge | Qt::TopEdge)) == (Qt::LeftEdge | Qt::TopEdge) ||
            (edges & (Qt::RightEdge | Qt::BottomEdge)) == (Qt::RightEdge | Qt::BottomEdge))
            setCursor(Qt::SizeFDiagCursor);
        else if ((edges & (Qt::RightEdge | Qt::TopEdge)) == (Qt::RightEdge | Qt::TopEdge) ||
                 (edges & (Qt::LeftEdge | Qt::BottomEdge)) == (Qt::LeftEdge | Qt::BottomEdge))
            setCursor(Qt::SizeBDiagCursor);
        else if (edges & (Qt::LeftEdge | Qt::RightEdge))
            setCursor(Qt::SizeHorCursor);
        else if (edges & (Qt::TopEdge | Qt::BottomEdge))
            setCursor(Qt::SizeVerCursor);
        else
            setCursor(Qt::ArrowCursor);
        return QWidget::mouseMoveEvent(event);
    }
    QPoint delta = event->globalPosition().toPoint() - dragStart;
    QRect g = dragGeometry;
    constexpr int smallest = 3 * detachedBorder + 16;
    if (dragEdges & Qt::LeftEdge)
        g.setLeft(std::min(g.left() + delta.x(), g.right() - smallest));
    if (dragEdges & Qt::RightEdge)
        g.setRight(std::max(g.right() + delta.x(), g.left() + smallest));
    if (dragEdges & Qt::TopEdge)
        g.setTop(std::min(g.top() + delta.y(), g.bottom() - smallest));
    if (dragEdges & Qt::BottomEdge)
        g.setBottom(std::max(g.bottom() + delta.y(), g.top() + smallest));
    wantedOuter = QRect();
    setGeometry(g);
}

void FrameWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragEdges && event->button() == Qt::LeftButton) {
        dragEdges = {};
        return;
    }
    QWidget::mouseReleaseEvent(event);
}


bool frame_minimised()
{
    for (HWND hwnd : window_all()) {
        const WindowSlot* entry = window_slot(hwnd);
        if (entry->kind == WindowKind::Frame && entry->widget && entry->widget->isMinimized())
            return true;
    }
    return false;
}
