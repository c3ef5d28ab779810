// Full screen: a standard frame over the whole screen with its client alone,
// over all of it or on the largest square in its middle, the pointer hidden
// there while it rests, the menu bar over the top of the screen while a menu
// is open, the window manager's own full screen followed, and the window
// given back as it was.
#include "pm/win/full_screen.h"

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "pm/dlg/dlg.h"
#include "pm/win/frame.h"
#include "pm/win/testing.h"

namespace {

int pointerRestMs = 2000;

// Hides the pointer over the full-screen frame once it has rested for a
// while, and shows it again at its next motion. It sets the cursor of the
// client and of the black around it: a pointer hidden by WinShowPointer (the
// blank cursor over every window) stays hidden whatever this does, and the
// count of those hides is never touched.
class RestingPointer : public QObject {
public:
    RestingPointer(FrameWidget* frame, QWidget* client) : QObject(frame), frame(frame), client(client)
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, this, [this] { show_pointer(false); });
        // A motion reaches the window under the pointer, and neither widget
        // tracks the mouse: the frame's window hears it over the black, and
        // over the client the client's own window, where the client has one
        // (presenting straight to X11 gives it one).
        qApp->installEventFilter(this);
        show_pointer(true);
    }

    ~RestingPointer() override
    {
        if (client)
            client->unsetCursor();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && over_frame(watched))
            show_pointer(true);
        return false;
    }

private:
    bool over_frame(QObject* watched) const
    {
        auto* window = qobject_cast<QWindow*>(watched);
        return window && ((frame && window == frame->windowHandle()) || (client && window == client->windowHandle()));
    }

    void show_pointer(bool shown)
    {
        const Qt::CursorShape shape = shown ? Qt::ArrowCursor : Qt::BlankCursor;
        if (client)
            client->setCursor(shape);
        if (frame)
            frame->setCursor(shape);
        if (shown)
            timer.start(pointerRestMs);
    }

    QPointer<FrameWidget> frame;
    QPointer<QWidget> client;
    QTimer timer;
};

RestingPointer* resting_pointer(const FrameWidget& frame)
{
    for (QObject* child : frame.children())
        if (auto* resting = dynamic_cast<RestingPointer*>(child))
            return resting;
    return nullptr;
}

}  // namespace

void FrameWidget::begin_full_screen(bool maximised, const QRect& geometry, const QRect& outer)
{
    normal = NormalWindow{geometry, outer, maximised};
    fullScreen = true;
    new RestingPointer(this, client_widget());
}

void FrameWidget::end_full_screen()
{
    fullScreen = false;
    delete resting_pointer(*this);
    setCursor(Qt::ArrowCursor);
}

void FrameWidget::restore_normal_geometry()
{
    // The window exactly as it was, or where it was placed anew or its
    // decorations changed meanwhile, the outer geometry asked for. A full
    // screen that the window manager began leaves it to give the window back.
    if (normal.geometry.isValid())
        setGeometry(normal.geometry);
    else if (normal.outer.isValid())
        set_outer_geometry(normal.outer);
}

void FrameWidget::report_full_screen()
{
    if (WindowSlot* entry = window_slot(hwnd); entry && window_slot(entry->client))
        WinPostMsg(entry->client, WM_FULLSCREEN, MPFROMSHORT(fullScreen ? TRUE : FALSE), MPVOID);
}

void FrameWidget::set_full_screen(bool on)
{
    if (on == fullScreen)
        return;
    if (on) {
        const bool maximised = windowState().testFlag(Qt::WindowMaximized);
        begin_full_screen(maximised, geometry(), outer_geometry());
        // Without a window manager nobody else puts the window over the
        // screen: the screen's geometry first, as set after the state it
        // would end the state again. A window manager does that itself, and
        // is told no other size first: it would keep that size as the one to
        // give the window back, and restore a maximised window to it later.
        if (!full_screen_sized_for_us(this))
            setGeometry(primary_screen());
        setWindowState((maximised ? Qt::WindowMaximized : Qt::WindowNoState) | Qt::WindowFullScreen);
        raise_window(this);
    } else {
        end_full_screen();
        if (normal.maximised) {
            // The window manager knows the size to restore the window to later.
            setWindowState(Qt::WindowMaximized);
        } else {
            setWindowState(Qt::WindowNoState);
            restore_normal_geometry();
        }
    }
    layout_children();
    update();
    report_full_screen();
}

void FrameWidget::follow_window_state()
{
    const Qt::WindowStates state = windowState();
    // A minimised window keeps the state it is to come back with.
    if (state & Qt::WindowMinimized)
        return;
    const bool on = state.testFlag(Qt::WindowFullScreen);
    if (on == fullScreen)
        return;
    if (on) {
        // What the window was, the window manager keeps and gives back.
        begin_full_screen(state.testFlag(Qt::WindowMaximized), QRect(), QRect());
    } else {
        end_full_screen();
        if (!state.testFlag(Qt::WindowMaximized))
            restore_normal_geometry();
    }
    layout_children();
    update();
    report_full_screen();
}

void FrameWidget::set_square_field(bool square)
{
    if (square == squareField)
        return;
    squareField = square;
    if (fullScreen) {
        layout_children();
        update();
    }
}

QRect FrameWidget::full_screen_client() const
{
    if (!squareField)
        return rect();
    const int side = std::min(width(), height());
    return QRect((width() - side) / 2, (height() - side) / 2, side, side);
}

void FrameWidget::place_full_screen_bar(QMenuBar* bar, int width, int height)
{
    WindowSlot* entry = window_slot(hwnd);
    const bool menuOpen = entry && entry->menuOpen;
    // Kept shown but without height while no menu is open, the bar takes
    // Alt, F10 and its mnemonics exactly as in a window.
    bar->setGeometry(0, 0, width, menuOpen ? height : 0);
    if (!menuOpen) {
        // What the bar showed is painted over black again where no client
        // lies beneath it.
        update(0, 0, width, height);
        return;
    }
    // Over a client with a window of its own the bar needs one too, to be
    // stacked above it.
    QWidget* client = client_widget();
    if (client && client->internalWinId() && !bar->internalWinId())
        bar->setAttribute(Qt::WA_NativeWindow);
    bar->raise();
}

void FrameWidget::menu_mode_changed()
{
    if (fullScreen)
        layout_children();
}

BOOL PmSetFullScreen(HWND hwndFrame, BOOL fFullScreen)
{
    FrameWidget* frame = frame_widget(hwndFrame);
    if (!frame)
        return FALSE;
    frame->set_full_screen(fFullScreen != FALSE);
    return TRUE;
}

BOOL PmQueryFullScreen(HWND hwndFrame)
{
    const FrameWidget* frame = frame_widget(hwndFrame);
    return frame && frame->fullScreen ? TRUE : FALSE;
}

BOOL PmSetFullScreenSquare(HWND hwndFrame, BOOL fSquare)
{
    FrameWidget* frame = frame_widget(hwndFrame);
    if (!frame)
        return FALSE;
    frame->set_square_field(fSquare != FALSE);
    return TRUE;
}

void PmSetPointerRestTime(ULONG ms)
{
    pointerRestMs = static_cast<int>(ms);
}
