// Full screen: a standard frame over the whole screen with its client alone,
// the pointer hidden there while it rests, and the window given back as it
// was.
#include "pm/win/full_screen.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "pm/dlg/dlg.h"
#include "pm/win/frame.h"
#include "pm/win/testing.h"

namespace {

int pointerRestMs = 2000;

// Hides the pointer over the client once it has rested for a while, and
// shows it again at its next motion. It sets the client's own cursor: a
// pointer hidden by WinShowPointer (the blank cursor over every window)
// stays hidden whatever this does, and the count of those hides is never
// touched.
class RestingPointer : public QObject {
public:
    RestingPointer(FrameWidget* frame, QWidget* client) : QObject(frame), client(client)
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, this, [this] { show_pointer(false); });
        // The frame's window hears every motion over the client, which
        // tracks none itself.
        if (QWindow* window = frame->windowHandle())
            window->installEventFilter(this);
        show_pointer(true);
    }

    ~RestingPointer() override
    {
        if (client)
            client->unsetCursor();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            show_pointer(true);
        return false;
    }

private:
    void show_pointer(bool shown)
    {
        if (client)
            client->setCursor(shown ? Qt::ArrowCursor : Qt::BlankCursor);
        if (shown)
            timer.start(pointerRestMs);
    }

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

void FrameWidget::set_full_screen(bool on)
{
    if (on == fullScreen)
        return;
    if (on) {
        normal = NormalWindow{geometry(), outer_geometry(), windowState().testFlag(Qt::WindowMaximized)};
        fullScreen = true;
        // The screen's geometry first: without a window manager nobody else
        // puts the window there, and set after the state it would end the
        // state again. A window manager then takes its decorations away.
        setGeometry(primary_screen());
        setWindowState((normal.maximised ? Qt::WindowMaximized : Qt::WindowNoState) | Qt::WindowFullScreen);
        raise_window(this);
        new RestingPointer(this, client_widget());
    } else {
        fullScreen = false;
        delete resting_pointer(*this);
        if (normal.maximised) {
            // The window manager knows the size to restore the window to later.
            setWindowState(Qt::WindowMaximized);
        } else {
            setWindowState(Qt::WindowNoState);
            // The window exactly as it was, or where it was placed anew or
            // its decorations changed meanwhile, the outer geometry asked for.
            if (normal.geometry.isValid())
                setGeometry(normal.geometry);
            else
                set_outer_geometry(normal.outer);
        }
    }
    layout_children();
    update();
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

void PmSetPointerRestTime(ULONG ms)
{
    pointerRestMs = static_cast<int>(ms);
}
