// Standard frame windows: creation with their controls, placement in desktop
// coordinates, and the frame controls that can leave and rejoin the frame.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "pm/widgets.h"

namespace {

// Both the corner grip in edges_at (3 * 4 = 12 pels) and the smallest size a drag may reach (3 * 4
// + 16 = 28) are worked out from this, so changing it moves all three.
constexpr int detachedBorder = 4;  // logical pels of our own sizing border

// Without a screen the result is an empty rectangle at the origin, so callers that divide it up
// must clamp their sizes themselves.
QRect primary_screen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 0, 0);
}

// A control counts as part of the frame only while its record names the frame as parent.
// WinSetParent changes that field, and a handle without an entry simply counts as not attached.
bool attached(HWND control, HWND frame)
{
    WindowEntry* entry = window_entry(control);
    return entry && entry->record.parent == frame;
}

// The first entry with this id and an SVG text settles the result: if that SVG does not parse, the
// answer is a null icon and no later entry is tried.
QIcon icon_from_resources(ULONG id)
{
    for (ULONG i = 0; i < programResources.iconCount; ++i) {
        const IconResource& icon = programResources.icons[i];
        if (icon.id != id || !icon.svg)
            continue;
        QSvgRenderer renderer(QByteArray(icon.svg));
        if (!renderer.isValid())
            return QIcon();
        QIcon result;
        // Each size is rendered from the vector source instead of scaling one bitmap, so small and
        // large icons both stay sharp.
        for (int side : {16, 24, 32, 48, 64, 128}) {
            QPixmap pixmap(side, side);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer.render(&painter);
            // The painter must let go of the pixmap before the pixmap is handed to the icon.
            painter.end();
            result.addPixmap(pixmap);
        }
        return result;
    }
    return QIcon();
}

}  // namespace

// The kind check is what makes the downcast valid, since frames are the windows bound to a
// FrameWidget. Callers must expect nullptr for a stale handle or for a window of another kind.
FrameWidget* frame_widget(HWND frame)
{
    WindowEntry* entry = window_entry(frame);
    if (!entry || entry->kind != WindowKind::Frame)
        return nullptr;
    return static_cast<FrameWidget*>(entry->record.widget);
}

FrameWidget::FrameWidget(HWND hwnd) : QWidget(nullptr, Qt::Window), hwnd(hwnd)
{
    // Without tracking, move events would arrive only while a button is held, and the sizing
    // cursors of mouseMoveEvent would not show on hovering.
    setMouseTracking(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    // With its native window made now, the platform can tell the size of
    // its decorations before the frame is first shown.
    create();
}

// Needs both the menu bar widget and a menu whose parent is still this frame; a menu moved
// elsewhere by WinSetParent keeps its widget but takes no room here.
bool FrameWidget::menu_shown() const
{
    WindowEntry* entry = window_entry(hwnd);
    return menuBar && entry && attached(entry->menu, hwnd);
}

int FrameWidget::border() const
{
    return frameless ? detachedBorder : 0;
}

// A detached frame has no platform decorations at all. Otherwise the platform's margins are used,
// and while it reports none yet, the last ones follow_decorations saw stand in for them.
QMargins FrameWidget::decoration_margins() const
{
    if (frameless)
        return QMargins();
    QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return margins.isNull() ? knownDecorations : margins;
}

// While hidden, the frame answers with the rectangle last asked for, because the real decorations
// may not be known yet. Once visible, the answer comes from the actual geometry plus margins.
QRect FrameWidget::outer_geometry() const
{
    if (!isVisible() && wantedOuter.isValid())
        return wantedOuter;
    return geometry().marginsAdded(decoration_margins());
}

// Qt places the inside of a window, while the program speaks of its outside. With margins of 4
// left, 30 top, 4 right and 4 bottom, an outer 640 x 480 at (100, 50) becomes an inner 632 x 446
// at (104, 80). The inner size never drops below 1 x 1.
void FrameWidget::set_outer_geometry(const QRect& outer)
{
    QMargins margins = decoration_margins();
    QSize inner(std::max(1, outer.width() - margins.left() - margins.right()),
                std::max(1, outer.height() - margins.top() - margins.bottom()));
    wantedOuter = outer;
    // Recorded before setGeometry, which can raise move and resize events that reenter
    // follow_decorations; equal margins there end the recursion.
    wantedWith = margins;
    setGeometry(QRect(outer.topLeft() + QPoint(margins.left(), margins.top()), inner));
}

void FrameWidget::follow_decorations()
{
    // A window manager adds its decorations after the window is mapped; the
    // program asked for the outer size, so apply it again once they are known.
    if (frameless || !isVisible())
        return;
    QMargins now = decoration_margins();
    if (!now.isNull())
        knownDecorations = now;
    if (!wantedOuter.isValid() || now == wantedWith)
        return;
    QRect outer = wantedOuter;
    set_outer_geometry(outer);
    // The request is dropped once it has been applied with real margins. Keeping it would pull the
    // window back to the old place when the margins next change after the user has moved it.
    if (!now.isNull())
        wantedOuter = QRect();
}

// Everything between the client and the outer edge: decorations or our own border, plus the menu.
// The menu's height depends on the width because a narrow menu bar wraps into more rows, hence the
// parameter.
QMargins FrameWidget::client_margins(int clientWidth) const
{
    QMargins margins = decoration_margins() + QMargins(border(), border(), border(), border());
    if (menu_shown())
        margins.setTop(margins.top() + std::max(menuBar->heightForWidth(clientWidth), menuBar->sizeHint().height()));
    return margins;
}

// Stacks the menu bar above the client inside the border. A detached 200 x 100 frame without a
// menu gives the client 192 x 92 at (4, 4); sizes are clamped at 0 for a frame smaller than its
// border and menu.
void FrameWidget::layout_children()
{
    int b = border();
    int top = b;
    int width = std::max(0, this->width() - 2 * b);
    if (menuBar) {
        bool shown = menu_shown();
        menuBar->setVisible(shown);
        if (shown) {
            int height = std::max(menuBar->heightForWidth(width), menuBar->sizeHint().height());
            menuBar->setGeometry(b, top, width, height);
            top += height;
        }
    }
    if (client) {
        client->setGeometry(b, top, width, std::max(0, this->height() - top - b));
        // Held back until the frame is visible or the program has placed it, so that the
        // provisional size from WinCreateStdWindow is not passed on as if it were the program's
        // choice.
        if (isVisible() || placed)
            client_sync_size(window_from_widget(client));
    }
}

// Turns the set of attached controls into Qt window flags. With title, system menu and min/max all
// attached the plain window flag leaves the decorations to the platform; with the title but a
// control missing, only the named buttons are requested; without the title the frame draws its own
// border.
void FrameWidget::update_controls()
{
    WindowEntry* entry = window_entry(hwnd);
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
        // Taken before frameless changes, since outer_geometry depends on it. Applying it again
        // below keeps the outer rectangle in place, so the client gains or loses the room of the
        // decorations.
        QRect outer = outer_geometry();
        // Counted up and down around the switch; a return added in between would leave focus
        // reports suspended.
        ++focusReportsSuspended;
        frameless = !title;
        // Telling the platform window directly keeps the window shown and
        // active; QWidget::setWindowFlags would hide it and lose both.
        overrideWindowFlags(flags);
        if (windowHandle())
            windowHandle()->setFlags(flags);
        set_outer_geometry(outer);
        --focusReportsSuspended;
        // A sizing cursor left over from the detached border would otherwise linger until the next
        // mouse move.
        if (!frameless)
            setCursor(Qt::ArrowCursor);
    }
    // Runs even when the flags are unchanged, because attaching or detaching the menu alters the
    // layout but not the flags.
    layout_children();
    update();
}

// Tells which edges a press at this point would drag; none for a decorated frame. In a 200 x 100
// frame, (2, 50) is the left edge, (20, 2) the top, and (10, 2) the top-left corner, since it lies
// on the top border within 12 pels of the left.
Qt::Edges FrameWidget::edges_at(QPoint pos) const
{
    Qt::Edges edges;
    if (!frameless)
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

// Ignoring the event keeps Qt from hiding the window by itself. It goes away only if the handling
// of WM_CLOSE, which frame_proc passes to the client, brings that about.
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
        // Only the change from minimized to not minimized counts; the client is then invalidated
        // as a whole.
        if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) {
            if (WindowEntry* entry = window_entry(hwnd))
                WinInvalidateRect(entry->client, nullptr, TRUE);
        }
    }
    QWidget::changeEvent(event);
}

void FrameWidget::paintEvent(QPaintEvent*)
{
    if (!frameless)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pel outline covers one pel more than the rectangle's width and height, so without the
    // adjustment its right and bottom sides would fall outside the widget.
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
    // A nonzero dragEdges is the sign that a drag is going on. The start point and geometry are
    // kept so that each move is worked out from the beginning of the drag, and nothing adds up
    // from event to event.
    dragEdges = edges;
    dragStart = event->globalPosition().toPoint();
    dragGeometry = geometry();
}

void FrameWidget::mouseMoveEvent(QMouseEvent* event)
{
    // No drag in progress: only choose the cursor. Corners are tested first, with both bits
    // required, as a corner would also match the single-edge tests that follow.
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
    // Global coordinates are needed because dragging the left or top edge moves the widget itself,
    // which would shift local positions under the pointer.
    QPoint delta = event->globalPosition().toPoint() - dragStart;
    QRect g = dragGeometry;
    constexpr int smallest = 3 * detachedBorder + 16;
    // The edge being dragged stops short of the opposite one, which stays put. With left 100 and
    // right 299, dragging the left edge 500 pels to the right gives min(600, 299 - 28) = 271, a
    // width of 29.
    if (dragEdges & Qt::LeftEdge)
        g.setLeft(std::min(g.left() + delta.x(), g.right() - smallest));
    if (dragEdges & Qt::RightEdge)
        g.setRight(std::max(g.right() + delta.x(), g.left() + smallest));
    if (dragEdges & Qt::TopEdge)
        g.setTop(std::min(g.top() + delta.y(), g.bottom() - smallest));
    if (dragEdges & Qt::BottomEdge)
        g.setBottom(std::max(g.bottom() + delta.y(), g.top() + smallest));
    // The user's size replaces the one the program asked for; a remembered request would come back
    // when the frame is hidden and queried.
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

// ------------------------------------------------------------ procedures ---

MRESULT EXPENTRY frame_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry)
        return 0;
    switch (msg) {
    case WM_UPDATEFRAME:
        if (FrameWidget* frame = frame_widget(hwnd))
            frame->update_controls();
        return 0;
    case WM_CLOSE:
        // The client decides; its default handling ends the message loop.
        if (window_entry(entry->client))
            return WinSendMsg(entry->client, WM_CLOSE, mp1, mp2);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT EXPENTRY control_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// -------------------------------------------------------------- creation ---

namespace {

HWND create_control(WindowKind kind, HWND frame, USHORT id)
{
    // Only the procedure is set here. What the control does to the frame follows from its parent,
    // which update_controls reads.
    HWND control = window_create(kind, frame, frame, id);
    if (WindowEntry* entry = window_entry(control))
        entry->record.proc = control_proc;
    return control;
}

}  // namespace

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE, ULONG idResources, HWND* phwndClient)
{
    // Cleared first, so that the early failures below leave no stale handle with the caller.
    if (phwndClient)
        *phwndClient = 0;
    if (!layer_running() || (hwndParent != HWND_DESKTOP && hwndParent != NULLHANDLE))
        return 0;
    const WindowClass* windowClass = nullptr;
    if (pszClientClass && *pszClientClass) {
        // Looked up before any window exists, so an unknown class can fail without cleaning up.
        windowClass = find_class(pszClientClass);
        if (!windowClass)
            return 0;
    }
    ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;

    HWND frame = window_create(WindowKind::Frame, HWND_DESKTOP, 0, 0);
    if (!frame)
        return 0;
    auto* widget = new FrameWidget(frame);
    window_bind_widget(frame, widget);
    WindowEntry* entry = window_entry(frame);
    entry->record.proc = frame_proc;
    // Visibility is kept out of the stored style because the frame is shown only at the very end,
    // after the client has accepted WM_CREATE.
    entry->record.style = flStyle & ~static_cast<ULONG>(WS_VISIBLE);
    entry->className = "#1";

    // The right side of an assignment is evaluated first in C++17, so the frame's entry is looked
    // up after the new control has been created.
    if (flags & FCF_TITLEBAR)
        window_entry(frame)->titleBar = create_control(WindowKind::TitleBar, frame, FID_TITLEBAR);
    if (flags & FCF_SYSMENU)
        window_entry(frame)->sysMenu = create_control(WindowKind::SysMenu, frame, FID_SYSMENU);
    if (flags & FCF_MINMAX)
        window_entry(frame)->minMax = create_control(WindowKind::MinMax, frame, FID_MINMAX);
    // The menu, the accelerator table and the icon are all found under the same idResources.
    if (flags & FCF_MENU) {
        HWND menu = menu_create(frame, idResources, widget);
        window_entry(frame)->menu = menu;
        if (WindowEntry* menuEntry = window_entry(menu))
            widget->menuBar = static_cast<QMenuBar*>(menuEntry->record.widget);
    }
    if (flags & FCF_ACCELTABLE)
        window_entry(frame)->accelerators = accel_find(idResources);
    if (flags & FCF_ICON) {
        QIcon icon = icon_from_resources(idResources);
        if (!icon.isNull())
            widget->setWindowIcon(icon);
    }
    WinSetWindowText(frame, pszTitle);

    // The shell's position: a reasonable size in the middle of the screen,
    // until the program places the frame itself.
    QRect screen = primary_screen();
    // On a 1920 x 1080 screen this gives 1280 x 720. The lower limit of 1 matters when there is no
    // screen and both products are 0.
    QSize start(std::max(1, screen.width() * 2 / 3), std::max(1, screen.height() * 2 / 3));
    widget->resize(start);
    widget->move(screen.center() - QPoint(start.width() / 2, start.height() / 2));
    widget->update_controls();

    if (windowClass) {
        HWND client = window_create(WindowKind::Client, frame, frame, FID_CLIENT);
        WindowEntry* clientEntry = window_entry(client);
        // Procedure, styles, surface, widget and layout are all in place before WM_CREATE is sent,
        // as the client's procedure may already use its window while handling it.
        clientEntry->record.proc = windowClass->proc;
        clientEntry->record.classStyle = windowClass->style;
        clientEntry->record.style = flClientStyle;
        clientEntry->className = windowClass->name;
        clientEntry->record.surface = surface_create();
        widget->client = client_widget_create(client, widget);
        window_entry(frame)->client = client;
        widget->layout_children();
        widget->client->setFocus(Qt::OtherFocusReason);
        // Stored before WM_CREATE, so the procedure can read the handle through the caller's
        // variable; taken back below if creation fails.
        if (phwndClient)
            *phwndClient = client;
        // A procedure that refuses its creation gets no window.
        MRESULT refused = WinSendMsg(client, WM_CREATE, MPVOID, MPVOID);
        // The second test covers a procedure that answered 0 but destroyed the frame while
        // handling the message.
        if (refused || !window_entry(frame)) {
            WinDestroyWindow(frame);
            if (phwndClient)
                *phwndClient = 0;
            return 0;
        }
    }
    if (flStyle & WS_VISIBLE)
        WinShowWindow(frame, TRUE);
    return frame;
}

// ------------------------------------------------------------- placement ---

namespace {

// A child's rectangle in its parent, y up, in the pels its parent uses.
QRect child_rect_from_pm(QWidget* widget, LONG x, LONG y, LONG cx, LONG cy)
{
    QWidget* parent = widget->parentWidget();
    int parentHeight = parent ? parent->height() : 0;
    // Flips the axis: in a parent 400 high, a child at y 10 with height 20 gets its top at 400 -
    // 30 = 370.
    return QRect(x, parentHeight - (y + cy), cx, cy);
}

}  // namespace

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl)
{
    WindowEntry* entry = window_entry(hwnd);
    if (!entry)
        return FALSE;
    QWidget* widget = entry->record.widget;
    // An entry without a widget has nothing to place, and the call counts as a success.
    if (!widget)
        return TRUE;
    FrameWidget* frame = entry->kind == WindowKind::Frame ? static_cast<FrameWidget*>(widget) : nullptr;

    if (fl & (SWP_MOVE | SWP_SIZE)) {
        if (frame) {
            QRect outer = frame->outer_geometry();
            QRect screen = primary_screen();
            // The size goes first because the move needs the new height. On a screen 1080 high, y
            // = 100 with height 480 puts the top at 1080 - 580 = 500.
            if (fl & SWP_SIZE)
                outer.setSize(QSize(std::max<LONG>(cx, 1), std::max<LONG>(cy, 1)));
            if (fl & SWP_MOVE)
                outer.moveTopLeft(QPoint(screen.left() + x, screen.top() + screen.height() - (y + outer.height())));
            else if (fl & SWP_SIZE)  // the bottom-left corner stays where it was
                outer.moveBottom(frame->outer_geometry().bottom());
            // Set before layout_children, which then passes the size on to the client even while
            // the frame is hidden. Qt defers the resize event of a hidden widget, hence the
            // explicit call.
            frame->placed = true;
            frame->set_outer_geometry(outer);
            frame->layout_children();
        } else {
            QRect now = widget->geometry();
            int parentHeight = widget->parentWidget() ? widget->parentWidget()->height() : 0;
            // QRect's bottom is top + height - 1, so the extra 1 makes this the exact inverse of
            // child_rect_from_pm: 400 - 389 - 1 = 10. A call that only sizes thus keeps the bottom
            // edge in place.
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
    // If several state flags are given, minimizing wins over maximizing, and maximizing over
    // restoring.
    if (fl & SWP_MINIMIZE)
        widget->showMinimized();
    else if (fl & SWP_MAXIMIZE)
        widget->showMaximized();
    else if (fl & SWP_RESTORE)
        widget->showNormal();
    // Showing comes after geometry and state, so the window appears where it was asked to be.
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
    WindowEntry* entry = window_entry(hwnd);
    if (!entry || !pswp)
        return FALSE;
    *pswp = SWP{};
    pswp->hwnd = hwnd;
    QWidget* widget = entry->record.widget;
    // Success with only the handle filled in; position, size and flags stay 0.
    if (!widget)
        return TRUE;
    if (entry->kind == WindowKind::Frame) {
        QRect outer = static_cast<FrameWidget*>(widget)->outer_geometry();
        QRect screen = primary_screen();
        pswp->x = outer.left() - screen.left();
        // The inverse of the move in WinSetWindowPos: top 500 and height 480 on a screen 1080 high
        // give 100 again.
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
        // Halves round away from zero: at a ratio of 1.5, 101 logical pels are 151.5 and become
        // 152.
        auto device = [ratio](int logical) { return static_cast<LONG>(std::lround(logical * ratio)); };
        QRect g = widget->geometry();
        int parentHeight = widget->parentWidget() ? widget->parentWidget()->height() : g.height();
        pswp->x = device(g.x());
        pswp->y = device(parentHeight - g.y() - g.height());
        pswp->cx = device(g.width());
        pswp->cy = device(g.height());
    }
    // Exactly one of the two flags is set. Qt calls a child visible only when its ancestors are
    // too, so a child of a hidden frame reports SWP_HIDE.
    if (widget->isVisible())
        pswp->fl |= SWP_SHOW;
    else
        pswp->fl |= SWP_HIDE;
    return TRUE;
}

// Keeps only the size from WinQueryWindowPos, with the origin at 0, 0; for a frame this is the
// outer size, decorations included.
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
        // From client to frame the margins are added. A detached frame without a menu turns {0, 0,
        // 200, 100} into {-4, -4, 204, 104}.
        QMargins m = frame->client_margins(prcl->xRight - prcl->xLeft);
        *prcl = RECTL{prcl->xLeft - m.left(), prcl->yBottom - m.bottom(), prcl->xRight + m.right(), prcl->yTop + m.top()};
    } else {
        // The way back subtracts them. The border comes off the width first, as the menu is laid
        // out between the borders: 208 - 8 = 200 for the example above.
        QMargins m = frame->client_margins(std::max<LONG>(0, prcl->xRight - prcl->xLeft - 2 * frame->border()));
        *prcl = RECTL{prcl->xLeft + m.left(), prcl->yBottom + m.bottom(), prcl->xRight - m.right(), prcl->yTop - m.top()};
    }
    return TRUE;
}

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL)
{
    WindowEntry* entry = window_entry(hwnd);
    // The desktop and object handles are accepted by value; any other new parent must be an
    // existing window.
    if (!entry || (hwndNewParent != HWND_DESKTOP && hwndNewParent != HWND_OBJECT && !window_entry(hwndNewParent)))
        return FALSE;
    switch (entry->kind) {
    case WindowKind::TitleBar:
    case WindowKind::SysMenu:
    case WindowKind::MinMax:
    case WindowKind::Menu:
        // A frame control changes the frame only at its next WM_UPDATEFRAME.
        entry->record.parent = hwndNewParent;
        return TRUE;
    default:
        break;
    }
    entry->record.parent = hwndNewParent;
    if (QWidget* widget = entry->record.widget) {
        WindowEntry* parent = window_entry(hwndNewParent);
        QWidget* parentWidget = parent ? parent->record.widget : nullptr;
        // Remembered because QWidget::setParent hides the widget. It is shown again afterwards,
        // except under HWND_OBJECT, where it stays hidden.
        bool visible = widget->isVisible();
        widget->setParent(parentWidget, parentWidget ? Qt::Widget : Qt::Window);
        if (visible && hwndNewParent != HWND_OBJECT)
            widget->show();
    }
    return TRUE;
}
