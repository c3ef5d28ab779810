/*
 * Drives the key mapping dialog from a test: key and mouse events go in at the toolkit's end, and
 * the messages they cause are run before the call returns, so results can be checked on the next
 * line. Keys go to whichever window has the focus, clicks to the control named. The page lookups
 * read the notebook's global handles, so open_dialog() has to come before them.
 */
#include "tests/controls/keymap_fixture.h"

#include <QApplication>
#include <QWidget>

#include "app/shell.h"
#include "app/start_values.h"
#include "controls/keymap_dialog.h"
#include "pm/win/window_table.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/pm_fixture.h"

namespace {

// Toolkit events, then the messages they posted, until nothing is left.
// Inside a modal loop only the toolkit's events: the loop takes the messages.
void pump()
{
    if (insideModalLoop) {
        process_test_events();
        return;
    }
    HAB hab = test_anchor_block();
    QMSG message;
    // Each round handles at most one message, after the toolkit events that may have posted it.
    // The limit of 100 keeps a window that posts a new message for every one it gets from hanging
    // the test.
    for (int round = 0; round < 100; ++round) {
        process_test_events();
        if (!WinPeekMsg(hab, &message, NULLHANDLE, 0, 0, PM_REMOVE)) return;
        if (message.msg != WM_QUIT) WinDispatchMsg(hab, &message);
    }
}

void send_key(bool down, const TestKey& key, int mods, bool repeat)
{
    Qt::KeyboardModifiers modifiers;
    if (mods & WITH_SHIFT) modifiers |= Qt::ShiftModifier;
    if (mods & WITH_ALT) modifiers |= Qt::AltModifier;
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no window has the keyboard focus";
    send_native_key(focus->window()->windowHandle(), down, key.qtKey, key.evdev, QString::fromLatin1(key.text),
                    modifiers, repeat);
    pump();
}

}  // namespace

bool insideModalLoop = false;

const TestKey KEY_A{30, Qt::Key_A, "a"};
const TestKey KEY_W{17, Qt::Key_W, "w"};
const TestKey KEY_SHIFT{42, Qt::Key_Shift, ""};
const TestKey KEY_SPACE{57, Qt::Key_Space, " "};
const TestKey KEY_TAB{15, Qt::Key_Tab, "\t"};
// The same physical key as Tab, so the same code 15; the toolkit has its own key value for it when
// Shift is held. Callers pass WITH_SHIFT themselves.
const TestKey KEY_BACKTAB{15, Qt::Key_Backtab, "\t"};
const TestKey KEY_ESC{1, Qt::Key_Escape, "\x1b"};
const TestKey KEY_F1{59, Qt::Key_F1, ""};
const TestKey KEY_DELETE{111, Qt::Key_Delete, "\x7f"};
const TestKey KEY_BACKSPACE{14, Qt::Key_Backspace, "\b"};
const TestKey KEY_UP{103, Qt::Key_Up, ""};
const TestKey KEY_DOWN{108, Qt::Key_Down, ""};
const TestKey KEY_LEFT{105, Qt::Key_Left, ""};
const TestKey KEY_RIGHT{106, Qt::Key_Right, ""};

void KeyMappingTest::SetUp()
{
    reset_start_values();
    owner = open_test_client(320, 200);
    ASSERT_NE(owner, 0u);
}

void KeyMappingTest::TearDown()
{
    // A test that stopped early may have left this set, and pump() would then leave posted
    // messages unhandled in the next test.
    insideModalLoop = false;
    if (WinIsWindow(0, dialog)) WinDestroyWindow(dialog);
    close_test_client(owner);
}

void KeyMappingTest::open_dialog()
{
    // Cleared so that the check below proves this load created the notebook, not an earlier test.
    notebookWindow = 0;
    dialog = WinLoadDlg(HWND_DESKTOP, owner, KeyMappingDlgProc, NULLHANDLE, 110, nullptr);
    ASSERT_NE(dialog, 0u);
    ASSERT_NE(notebookWindow, 0u);
    // The zero position and size are ignored without SWP_MOVE and SWP_SIZE. Activation matters:
    // send_key() fails when no window has the focus.
    WinSetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE);
    pump();
}

HWND page(int index)
{
    return notebookPages[index];
}

HWND item(int pageIndex, ULONG id)
{
    return WinWindowFromID(page(pageIndex), id);
}

void turn_to(int index)
{
    WinSendMsg(notebookWindow, BKM_TURNTOPAGE, MPFROMLONG(notebookPageIds[index]), MPVOID);
    process_test_events();
}

std::string text_of(HWND hwnd)
{
    char text[64] = {};
    WinQueryWindowText(hwnd, sizeof text, text);
    return text;
}

void click(HWND hwnd, int button)
{
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    ASSERT_NE(window_slot(hwnd), nullptr);
    click_control(hwnd, buttons[button]);
    pump();
}

void press(const TestKey& key, int mods, bool repeat)
{
    send_key(true, key, mods, repeat);
}

void release(const TestKey& key, int mods)
{
    send_key(false, key, mods, false);
}

void type(const TestKey& key, int mods)
{
    // Each half looks up the focus window anew. A key whose press closes the dialog needs press()
    // alone, or its release lands elsewhere.
    press(key, mods);
    release(key, mods);
}
