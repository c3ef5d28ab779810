// Keys: WM_CHAR with flags, scan code, character and virtual key; the
// accelerator table; the physical key table by scan code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <vector>

#include "pm/os2.h"
#include "pm/win/window_table.h"
#include "tests/pm/standard_frame.h"

namespace {

// Sends synthetic key events to an open standard frame and checks two results: the messages that
// land in the program's queue and the up or down state kept for each scan code. A key that matches
// an accelerator arrives as WM_COMMAND, and another key as WM_CHAR for the client. The fixture
// opens a fresh frame for each test and empties the queue, so a test sees only what its own keys
// caused. Tests go through press() when a key must queue exactly one message. They call send_key()
// directly when the key may queue nothing, must stay down, or goes to another window.
class Keyboard : public testing::Test {
protected:
    void SetUp() override
    {
        w.open();
        // A fatal failure here skips the test body, since every test counts on the client having
        // the keyboard at the start.
        ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
        // Messages from opening the frame would otherwise be counted as the first key's.
        drain_queue();
    }
    void TearDown() override { w.close(); }

    // Presses and releases a key; returns what the press queued.
    QMSG press(int key, Qt::KeyboardModifiers modifiers, const QString& text, quint32 evdev = 0)
    {
        // The queue is read between press and release, so the result holds only what the press
        // caused. What the release queues is thrown away, and the next call starts with an empty
        // queue and the key up.
        send_key(w.window(), QEvent::KeyPress, key, modifiers, text, evdev);
        std::vector<QMSG> queued = drain_queue();
        send_key(w.window(), QEvent::KeyRelease, key, modifiers, text, evdev);
        drain_queue();
        // Both none and more than one are failures, so a key expected to do nothing cannot be
        // tested through this helper. On an empty queue the caller gets a zeroed message instead
        // of an out-of-range read.
        EXPECT_EQ(queued.size(), 1u);
        return queued.empty() ? QMSG{} : queued[0];
    }
    void set_disabled(USHORT id, bool disabled)
    {
        // TRUE makes the menu bar look into its submenus for the id, where the command items are.
        // The second parameter is a mask and the new value: the mask selects the disabled bit
        // alone, and a value of 0 clears it while a check mark stays as it is.
        WinSendMsg(WinWindowFromID(w.frame, FID_MENU), MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
                   MPFROM2SHORT(MIA_DISABLED, disabled ? MIA_DISABLED : 0));
    }

    StandardFrame w;
};

TEST_F(Keyboard, AcceleratorsGiveTheirCommandsInsteadOfTheKey)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        USHORT command;
    };
    // Shift makes no difference to Ctrl+N here, as both rows give 101. Ctrl+P and Ctrl+Shift+X
    // carry no text, so the match must work from the key and modifiers and not depend on a control
    // character.
    const Case cases[] = {
        // key           modifiers                                   text     command
        {Qt::Key_N,      Qt::ControlModifier,                        "\x0e",  101},
        {Qt::Key_N,      Qt::ControlModifier | Qt::ShiftModifier,    "\x0e",  101},
        {Qt::Key_Q,      Qt::ControlModifier,                        "\x11",  102},
        {Qt::Key_P,      Qt::ControlModifier,                        "",      103},
        {Qt::Key_X,      Qt::ControlModifier | Qt::ShiftModifier,    "",      199},
        {Qt::Key_B,      Qt::ControlModifier,                        "\x02",  307},
        {Qt::Key_F,      Qt::ControlModifier,                        "\x06",  308},
        {Qt::Key_Escape, Qt::NoModifier,                             "\x1b",  104},
    };
    // Pause and Quit start disabled in the menu.
    set_disabled(102, false);
    set_disabled(103, false);
    // A disabled item's key queues nothing, so without the two calls above the rows for 102 and
    // 103 would fail the count in press().
    for (const Case& c : cases) {
        QMSG qmsg = press(c.key, c.modifiers, QString::fromLatin1(c.text));
        EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_COMMAND)) << c.command;
        EXPECT_EQ(qmsg.hwnd, w.client);
        EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), c.command);
        // The source tells an accelerator's command from one chosen in the menu, which carries
        // CMDSRC_MENU.
        EXPECT_EQ(SHORT1FROMMP(qmsg.mp2), CMDSRC_ACCELERATOR);
    }
}

// Alt is part of an accelerator's key: with Alt held, the keys of table 1
// (none of which asks for Alt) are keys, not commands.
TEST_F(Keyboard, AKeyWithAltIsNotTheAcceleratorWithoutIt)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    const Case cases[] = {
        // key           modifiers                                  text
        {Qt::Key_N,      Qt::ControlModifier | Qt::AltModifier,     "\x0e"},
        {Qt::Key_X,      Qt::ControlModifier | Qt::AltModifier,     "\x18"},
        {Qt::Key_Escape, Qt::AltModifier,                           "\x1b"},
    };
    for (const Case& c : cases) {
        // How many messages come is left open; the only rule is that none of them is a command.
        // The texts are the control characters that Ctrl gives, so the held Alt is what must stop
        // the match.
        send_key(w.window(), QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        send_key(w.window(), QEvent::KeyRelease, c.key, c.modifiers, QString::fromLatin1(c.text));
        for (const QMSG& qmsg : drain_queue())
            EXPECT_NE(qmsg.msg, static_cast<ULONG>(WM_COMMAND)) << c.key << " gave command " << SHORT1FROMMP(qmsg.mp1);
    }
}

TEST_F(Keyboard, TheKeyOfADisabledMenuItemDoesNothing)
{
    set_disabled(101, true);
    // Nothing at all may be queued: the key gives no command, and it does not fall back to being a
    // WM_CHAR either.
    send_key(w.window(), QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"));
    EXPECT_TRUE(drain_queue().empty());
    send_key(w.window(), QEvent::KeyRelease, Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"));
    drain_queue();
    // The same key works again as soon as the item is enabled, so the item's state is looked up at
    // each press.
    set_disabled(101, false);
    QMSG qmsg = press(Qt::Key_N, Qt::ControlModifier, QStringLiteral("\x0e"));
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_COMMAND));
    EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), 101);
}

TEST_F(Keyboard, TheQueuesTableAppliesAfterTheFramesOwn)
{
    const HAB hab = test_anchor_block();
    // An id with no table in the resources gives a null handle.
    EXPECT_EQ(WinLoadAccelTable(hab, 0, 77), 0u);
    // Loading only yields a handle. The table has no effect until it is set, which the F11 press
    // below checks.
    const HACCEL added = WinLoadAccelTable(hab, 0, 2);
    ASSERT_NE(added, 0u);
    // Before the queue has it, F11 is a plain key.
    QMSG qmsg = press(Qt::Key_F11, Qt::NoModifier, QString(), 87);
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_CHAR));
    // A frame handle of 0 sets the table for the whole queue instead of for one frame.
    ASSERT_TRUE(WinSetAccelTable(hab, added, 0));
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        quint32 evdev;
        USHORT command;
    };
    const Case cases[] = {
        // key           modifiers                                text    evdev  command
        {Qt::Key_F11,    Qt::NoModifier,                          "",     87,    311},
        {Qt::Key_Return, Qt::AltModifier,                         "\r",   28,    311},
        {Qt::Key_S,      Qt::ControlModifier | Qt::ShiftModifier, "\x13", 31,    310},
        // The frame's own table still comes first.
        {Qt::Key_N,      Qt::ControlModifier,                     "\x0e", 49,    101},
    };
    for (const Case& c : cases) {
        qmsg = press(c.key, c.modifiers, QString::fromLatin1(c.text), c.evdev);
        EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_COMMAND)) << c.command;
        EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), c.command);
    }
    // Return without Alt stays a key.
    qmsg = press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 28);
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_CHAR));
    // A null table takes the queue's table away again, and F11 goes back to being a plain key.
    ASSERT_TRUE(WinSetAccelTable(hab, 0, 0));
    qmsg = press(Qt::Key_F11, Qt::NoModifier, QString(), 87);
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_CHAR));
}

TEST_F(Keyboard, APlainLetterIsACharacterForTheFocusWindow)
{
    QMSG qmsg = press(Qt::Key_N, Qt::NoModifier, QStringLiteral("n"), 49);
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_CHAR));
    EXPECT_EQ(qmsg.hwnd, w.client);
    // The first parameter packs three values: flags in the low 16 bits, then a byte for the repeat
    // count, then a byte for the scan code. The second holds the character in its low half and the
    // virtual key in its high half.
    USHORT flags = SHORT1FROMMP(qmsg.mp1);
    EXPECT_TRUE(flags & KC_CHAR);
    EXPECT_TRUE(flags & KC_SCANCODE);
    EXPECT_FALSE(flags & (KC_CTRL | KC_KEYUP));
    EXPECT_EQ(CHAR3FROMMP(qmsg.mp1), 1);     // repeat count
    // The native code 49 is 0x31 in hexadecimal, so for this key the scan code is the same number.
    EXPECT_EQ(CHAR4FROMMP(qmsg.mp1), 0x31);  // scan code of N
    EXPECT_EQ(SHORT1FROMMP(qmsg.mp2), 'n');
}

TEST_F(Keyboard, TheReleaseIsACharacterMessageWithKeyUp)
{
    send_key(w.window(), QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), 105);
    send_key(w.window(), QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), 105);
    std::vector<QMSG> queued = drain_queue();
    // Press and release are both left in the queue here, in that order, where press() would have
    // dropped the second.
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_FALSE(SHORT1FROMMP(queued[0].mp1) & KC_KEYUP);
    EXPECT_TRUE(SHORT1FROMMP(queued[1].mp1) & KC_KEYUP);
    // The release names its virtual key just as a press does, so a program can pair the two.
    EXPECT_TRUE(SHORT1FROMMP(queued[1].mp1) & KC_VIRTUALKEY);
    EXPECT_EQ(SHORT2FROMMP(queued[1].mp2), VK_LEFT);
}

TEST_F(Keyboard, ScanCodesComeFromTheNativeKeyOrTheToolkitKey)
{
    struct Case {
        int key;
        quint32 evdev;  // 0: no native code, as on the offscreen platform
        UCHAR scan;
        // 0 where the key has no virtual key, as for letters and digits.
        USHORT vkey;
    };
    // Up to F10 the native code and the scan code are equal: 57 is 0x39. The rows from 97 upwards
    // come out 6 lower: 105 is 0x69 and gives 0x63. With no native code the toolkit key decides,
    // and since it does not tell the two Ctrl keys apart, that row gives 0x1D and not the 0x5B of
    // the right one.
    const Case cases[] = {
        // key              evdev  scan  virtual key
        {Qt::Key_Tab,       15,    0x0F, VK_TAB},
        {Qt::Key_Space,     57,    0x39, VK_SPACE},
        {Qt::Key_Up,        103,   0x61, VK_UP},
        {Qt::Key_Left,      105,   0x63, VK_LEFT},
        {Qt::Key_Right,     106,   0x64, VK_RIGHT},
        {Qt::Key_Down,      108,   0x66, VK_DOWN},
        {Qt::Key_Home,      102,   0x60, VK_HOME},
        {Qt::Key_PageDown,  109,   0x67, VK_PAGEDOWN},
        {Qt::Key_Delete,    111,   0x69, VK_DELETE},
        {Qt::Key_Control,   97,    0x5B, VK_CTRL},   // right Ctrl
        {Qt::Key_F1,        59,    0x3B, VK_F1},
        {Qt::Key_F10,       68,    0x44, VK_F10},
        {Qt::Key_Up,        0,     0x61, VK_UP},
        {Qt::Key_Space,     0,     0x39, VK_SPACE},
        {Qt::Key_A,         0,     0x1E, 0},
        {Qt::Key_Z,         0,     0x2C, 0},
        {Qt::Key_1,         0,     0x02, 0},
        {Qt::Key_0,         0,     0x0B, 0},
        {Qt::Key_Control,   0,     0x1D, VK_CTRL},
    };
    for (const Case& c : cases) {
        QMSG qmsg = press(c.key, Qt::NoModifier, QString(), c.evdev);
        EXPECT_EQ(CHAR4FROMMP(qmsg.mp1), c.scan) << c.key << " " << c.evdev;
        EXPECT_EQ(SHORT2FROMMP(qmsg.mp2), c.vkey) << c.key << " " << c.evdev;
    }
}

TEST_F(Keyboard, TheKeyTableFollowsPressAndReleaseByScanCode)
{
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x63), 0);
    // The table is indexed by scan code, not by native code: 105 is looked up as 0x63 and 57 as
    // 0x39.
    send_key(w.window(), QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), 105);
    send_key(w.window(), QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), 57);
    // Bit 0x8000 means the key is down. It is masked out here, while for a key that is up the
    // whole value must be 0.
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x63) & 0x8000, 0x8000);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x39) & 0x8000, 0x8000);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x64), 0);
    // An auto-repeat release is not the key coming up.
    send_key(w.window(), QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), 105, true);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x63) & 0x8000, 0x8000);
    // Only the real release clears the entry, and only its own: Space is still down afterwards.
    send_key(w.window(), QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), 105);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x63), 0);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x39) & 0x8000, 0x8000);
    send_key(w.window(), QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), 57);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x39), 0);
    // Scan codes are one byte, so 256 is the first value past the end. Numbers outside the range
    // read as a key that is up.
    for (LONG bad : {-1, 256, 100000})
        EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, bad), 0);
}

TEST_F(Keyboard, AHeldKeyStaysDownWhileAnotherWindowOfTheProgramHasTheFocus)
{
    send_key(w.window(), QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), 103);
    QWidget dialog;
    dialog.show();
    dialog.activateWindow();
    // The focus moves only once the pending events have been handled.
    process_test_events();
    ASSERT_NE(WinQueryFocus(HWND_DESKTOP), w.client);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x61) & 0x8000, 0x8000);
    // Keys pressed and released there count as well.
    send_key(dialog.windowHandle(), QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), 57);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x39) & 0x8000, 0x8000);
    // Pressed in the frame and released in the dialog: both windows feed one table, so the entry
    // is cleared.
    send_key(dialog.windowHandle(), QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), 103);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x61), 0);
    send_key(dialog.windowHandle(), QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), 57);
}

TEST_F(Keyboard, TheProgramLosingTheFocusReleasesEveryKey)
{
    send_key(w.window(), QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), 103);
    send_key(w.window(), QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), 57);
    ASSERT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x61) & 0x8000, 0x8000);
    // No release events are sent. The change of application state alone has to clear both keys,
    // because releases that happen in another program would not arrive here.
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &inactive);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x61), 0);
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x39), 0);
    // Tells the application it is active again before the test ends.
    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QCoreApplication::sendEvent(qApp, &active);
}

// Alt alone leaves the menu bar holding the keyboard, and Alt+G and then Esc
// gives it back to the client once the menu has closed: either way the
// frame's accelerators work, the key table sees every key, and a command
// leaves the keyboard with the client.
TEST_F(Keyboard, AcceleratorsAndTheKeyTableWorkWhileTheMenuBarHasTheKeyboard)
{
    struct Case {
        int key;
        const char* text;
        USHORT command;
    };
    const Case cases[] = {
        // key        text     command
        {Qt::Key_N,   "\x0e",  101},
        {Qt::Key_P,   "\x10",  103},
        {Qt::Key_Q,   "\x11",  102},
        {Qt::Key_X,   "\x18",  199},
    };
    set_disabled(102, false);
    set_disabled(103, false);
    // Eight passes run in one frame, four commands for each way in. Each pass relies on the one
    // before having left the keyboard with the client.
    for (bool openAMenu : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.command << (openAMenu ? " after Alt+G, Esc" : " after Alt"));
            send_key(w.window(), QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString(), 56);
            if (openAMenu) {
                // G goes down and up while Alt is still held, so this is the mnemonic and not a
                // tap of Alt alone.
                send_key(w.window(), QEvent::KeyPress, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"), 34);
                send_key(w.window(), QEvent::KeyRelease, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"), 34);
            }
            send_key(w.window(), QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, QString(), 56);
            process_test_events();
            if (openAMenu) {
                QWidget* popup = QApplication::activePopupWidget();
                if (popup) {
                    // Esc goes to the popup's own window, as an open menu takes the keys.
                    send_key(popup->windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier,
                             QStringLiteral("\x1b"), 1);
                    send_key(popup->windowHandle(), QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier,
                             QStringLiteral("\x1b"), 1);
                    process_test_events();
                }
            }
            if (openAMenu)
                ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
            else
                ASSERT_NE(WinQueryFocus(HWND_DESKTOP), w.client);  // the menu bar has it
            // Opening and closing the menus may have queued messages, and press() below allows for
            // only one.
            drain_queue();
            send_key(w.window(), QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), 105);
            // The table must follow the key even when the menu bar is the one receiving it.
            EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x63) & 0x8000, 0x8000);
            send_key(w.window(), QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), 105);
            EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x63), 0);
            // Drops whatever the Left key queued, for the same count.
            drain_queue();
            QMSG qmsg = press(c.key, Qt::ControlModifier, QString::fromLatin1(c.text));
            EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_COMMAND));
            EXPECT_EQ(qmsg.hwnd, w.client);
            EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), c.command);
            EXPECT_EQ(SHORT1FROMMP(qmsg.mp2), CMDSRC_ACCELERATOR);
            // Lets any change of focus settle, so that the check sees where the keyboard ends up.
            process_test_events();
            EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
        }
    }
}

TEST_F(Keyboard, AcceleratorsStayActiveWithTheControlsDetached)
{
    // Moves the controls out of the frame, so the accelerators can no longer rely on the menu
    // being the frame's child.
    for (ULONG id : {FID_TITLEBAR, FID_SYSMENU, FID_MINMAX, FID_MENU})
        WinSetParent(WinWindowFromID(w.frame, id), HWND_OBJECT, FALSE);
    // The frame hears of the change only after all the parents have been switched.
    WinSendMsg(w.frame, WM_UPDATEFRAME, MPFROMLONG(0x37), MPVOID);
    process_test_events();
    QMSG qmsg = press(Qt::Key_F, Qt::ControlModifier, QStringLiteral("\x06"));
    EXPECT_EQ(qmsg.msg, static_cast<ULONG>(WM_COMMAND));
    EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), 308);
    // The detached menu still says which commands are available.
    send_key(w.window(), QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("\x11"));
    // Quit is disabled from the template and this test never enables it, so its key must stay
    // silent while that of 308 works.
    EXPECT_TRUE(drain_queue().empty());
    send_key(w.window(), QEvent::KeyRelease, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("\x11"));
    drain_queue();
}

}  // namespace
