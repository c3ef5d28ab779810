// The window manager's decorations around a frame. On X11 it tells their size
// in the _NET_FRAME_EXTENTS property of each window it frames, and it sets or
// changes that after the window is shown; the frame then applies the outer
// geometry the program asked for again, decorations included.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "pm/win/frame.h"

namespace {

class ExtentsWatcher : public QAbstractNativeEventFilter {
public:
    explicit ExtentsWatcher(xcb_atom_t extents) : extents(extents) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->atom != extents)
            return false;
        for (HWND hwnd : window_all()) {
            FrameWidget* frame = frame_widget(hwnd);
            if (!frame || frame->internalWinId() != change->window)
                continue;
            // The toolkit reads the new extents once it has seen this event too.
            QPointer<FrameWidget> later(frame);
            QMetaObject::invokeMethod(
                frame, [later] { if (later) later->follow_decorations(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    xcb_atom_t extents;
};

// From the layer's start to its end; the application outlives it.
std::unique_ptr<ExtentsWatcher> watcher;

}  // namespace

void frame_extents_install()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (watcher || !x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    static const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!reply)
        return;
    watcher = std::make_unique<ExtentsWatcher>(reply->atom);
    qApp->installNativeEventFilter(watcher.get());
    free(reply);
}

void frame_extents_remove()
{
    if (!watcher)
        return;
    if (qApp)
        qApp->removeNativeEventFilter(watcher.get());
    watcher.reset();
}
