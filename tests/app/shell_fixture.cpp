/*
 * Gives each test a main window of its own and the means to drive and question it. Ticks, commands
 * and focus changes are sent straight to the client window and are handled before the helper
 * returns. Keys take the longer way through the toolkit's events and the message queue, which is
 * then drained. The item queries ask the menu window itself, so they report what the menu holds
 * and not the program's variables.
 */
#include "tests/app/shell_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <string>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/start_values.h"
#include "app/startup.h"
#include "app/title.h"
#include "objects/lists.h"
#include "pm/win/window_table.h"
#include "tests/support/pm_fixture.h"

void ShellTest::SetUp()
{
    // The program's files live in the current directory: each test runs in an
    // empty one of its own, removed afterwards.
    scratch = std::make_unique<ScratchDirectory>();
    anchorBlock = test_anchor_block();
    reset_start_values();
    // Comes after the reset, so a start value that an override changes is not put back by it.
    prepare_files();
    open_main_window();
    process_test_events();
}

void ShellTest::TearDown()
{
    clear_lists();
    destroy_title_letters();
    WinDestroyWindow(frameWindow);
    process_test_events();
    frameWindow = clientWindow = menuWindow = NULLHANDLE;
    titleBarWindow = systemMenuWindow = minMaxWindow = NULLHANDLE;
    // Goes last, so a file written while the window closes still lands in the test's own
    // directory.
    scratch.reset();
}

void tick(int count)
{
    for (int i = 0; i < count; ++i) WinSendMsg(clientWindow, WM_TIMER, MPFROMSHORT(FRAME_TIMER_ID), MPVOID);
}

void command(USHORT id)
{
    WinSendMsg(clientWindow, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

void set_focus(bool gained)
{
    WinSendMsg(clientWindow, WM_SETFOCUS, MPFROMHWND(NULLHANDLE), MPFROMSHORT(gained ? TRUE : FALSE));
}

void pump_messages()
{
    QMSG message;
    // The bound ends the loop even when handling a message keeps queuing another: at most 100
    // messages are taken in one call.
    for (int round = 0; round < 100; ++round) {
        process_test_events();
        if (!WinPeekMsg(anchorBlock, &message, NULLHANDLE, 0, 0, PM_REMOVE)) return;
        // WM_QUIT is taken off the queue but not dispatched, and the messages behind it are still
        // handled.
        if (message.msg != WM_QUIT) WinDispatchMsg(anchorBlock, &message);
    }
}

void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWindow* window = window_slot(frameWindow)->widget->windowHandle();
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(window, &down);
    QApplication::sendEvent(window, &up);
    pump_messages();
}

bool item_checked(USHORT id)
{
    // TRUE makes the search include submenus, where the items lie below the menu bar.
    return SHORT1FROMMR(WinSendMsg(menuWindow, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_CHECKED))) != 0;
}

bool item_disabled(USHORT id)
{
    return SHORT1FROMMR(WinSendMsg(menuWindow, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_DISABLED))) != 0;
}

std::string item_text(USHORT id)
{
    // Starts empty, so a query that writes nothing yields an empty string.
    char text[128] = "";
    WinSendMsg(menuWindow, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
    return text;
}

std::string checked_among(USHORT first, USHORT last)
{
    std::string ids;
    for (USHORT id = first; id <= last; ++id) {
        if (!item_checked(id)) continue;
        if (!ids.empty()) ids += ' ';
        // With 202 and 204 checked among 201 to 204 the result is "202 204"; with none it is
        // empty.
        ids += std::to_string(id);
    }
    return ids;
}
