// Start and end of the layer: the toolkit application, the anchor block and
// the message queue of the one thread, and the end of the process.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "pm/dev/dev.h"
#include "pm/gpi/gpi.h"
#include "pm/win/accelerators.h"
#include "pm/win/frame.h"
#include "pm/win/keyboard.h"
#include "pm/win/layer.h"
#include "pm/win/queue.h"
#include "pm/win/timers.h"
#include "pm/win/window_table.h"

namespace {

// The toolkit keeps pointers to these for the life of the application.
int argc = 1;
char programName[] = "quarn";
char* argv[] = {programName, nullptr};

bool running = false;
bool queueCreated = false;

constexpr HAB theAnchorBlock = 1;
constexpr HMQ theQueue = 1;

}  // namespace

bool layer_running()
{
    return running;
}

const char* preferred_platform(const char* waylandDisplay, const char* display, const char* chosenPlatform)
{
    auto set = [](const char* value) { return value && *value; };
    if (set(chosenPlatform) || !set(waylandDisplay) || !set(display))
        return nullptr;
    return "xcb;wayland";  // Wayland still, should the X server not answer
}

void layer_ensure_application()
{
    if (QCoreApplication::instance())
        return;
    if (const char* platform = preferred_platform(std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"),
                                                  std::getenv("QT_QPA_PLATFORM")))
        setenv("QT_QPA_PLATFORM", platform, 1);
    // Under Wayland the windows' app id, and on X11 what docks match the
    // windows with: the desktop entry's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUARN_APP_ID));
    new QApplication(argc, argv);  // lives until the process ends
}

namespace {

// As a Wayland client the game cannot move the pointer, and mouse steering
// holds it at the window's centre: the player learns why the mouse does not
// steer, once per run, and everything else plays on.
void tell_if_the_mouse_cannot_steer()
{
    static bool said = false;
    if (said || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    said = true;
    std::fputs("quarn: running as a Wayland client, where mouse steering needs X11 (XWayland) and the mouse does "
               "not steer\n",
               stderr);
}

}  // namespace

HAB WinInitialize(ULONG)
{
    if (running)
        return theAnchorBlock;
    layer_ensure_application();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return NULLHANDLE;
    // Only WinDefWindowProc's WM_QUIT ends the program, never the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    keyboard_install();
    frame_extents_install();
    tell_if_the_mouse_cannot_steer();
    running = true;
    return theAnchorBlock;
}

BOOL WinTerminate(HAB hab)
{
    if (!running || hab != theAnchorBlock)
        return FALSE;
    devices_end();
    for (HWND hwnd : window_all())
        WinDestroyWindow(hwnd);
    timers_stop_all();
    presspaces_close_all();
    queue_clear();
    keyboard_clear();
    accel_forget_queue_table();
    frame_extents_remove();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    queueCreated = false;
    running = false;
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB hab, LONG)
{
    // One queue serves the one thread; asking again gives the same queue.
    if (!running || hab != theAnchorBlock)
        return NULLHANDLE;
    queueCreated = true;
    return theQueue;
}

BOOL WinDestroyMsgQueue(HMQ hmq)
{
    if (!queueCreated || hmq != theQueue)
        return FALSE;
    queue_clear();
    queueCreated = false;
    return TRUE;
}

void DosExit(ULONG, ULONG ulResult)
{
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(ulResult));
}
