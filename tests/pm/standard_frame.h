// A standard frame with every control, menu 1 and accelerator table 1, as
// the game creates it, for the tests of the frame, menus and keyboard.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "pm/os2.h"
#include "pm/win/window_table.h"
#include "tests/support/pm_fixture.h"

struct SeenMessage {
    HWND hwnd;
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
};

// What the recording procedure saw, in order.
inline std::vector<SeenMessage>& seen_messages()
{
    static std::vector<SeenMessage> seen;
    return seen;
}

inline MRESULT EXPENTRY RecordingClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    seen_messages().push_back({hwnd, msg, ULONGFROMMP(mp1), ULONGFROMMP(mp2)});
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct StandardFrame {
    HWND frame = 0;
    HWND client = 0;

    void open()
    {
        HAB hab = test_anchor_block();
        WinRegisterClass(hab, "StandardTestClient", RecordingClientProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 0);
        ULONG flags = FCF_STANDARD;
        frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "StandardTestClient", "Quarn Blitzvane", 0, 0, 1,
                                   &client);
        WinSetWindowPos(frame, HWND_TOP, 40, 30, 600, 400, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
        process_test_events();
    }

    void close()
    {
        if (frame)
            WinDestroyWindow(frame);
        process_test_events();
        frame = client = 0;
    }

    QWindow* window() const { return window_slot(frame)->widget->windowHandle(); }
    QWidget* client_widget() const { return window_slot(client)->widget; }
};

// Takes every queued message without waiting for more; paint messages stay
// until their area is valid, so they end the draining.
inline std::vector<QMSG> drain_queue()
{
    std::vector<QMSG> taken;
    QMSG qmsg;
    while (WinPeekMsg(test_anchor_block(), &qmsg, 0, 0, 0, PM_REMOVE) && qmsg.msg != WM_PAINT)
        taken.push_back(qmsg);
    return taken;
}

// A key as the X server reports it: `evdev` is the kernel key code.
inline void send_key(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                     const QString& text, quint32 evdev = 0, bool autoRepeat = false)
{
    QKeyEvent event(type, key, modifiers, evdev ? evdev + 8 : 0, 0, 0, text, autoRepeat);
    QCoreApplication::sendEvent(window, &event);
}
