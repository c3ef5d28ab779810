// The frame of the key mapping dialog: its title, place and notebook, and
// what Ok and Cancel do with the three pages' working copies.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "app/language.h"
#include "controls/bindings.h"
#include "controls/keymap_dialog.h"
#include "controls/keymap_ids.h"
#include "controls/keymap_joystick.h"
#include "controls/keymap_keyboard.h"
#include "controls/keymap_mouse.h"
#include "controls/keymap_page.h"
#include "controls/names.h"
#include "pm/win/testing.h"
#include "pm/win/window_table.h"
#include "tests/controls/keymap_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/pm_fixture.h"

namespace {

QWidget* widget_of(HWND hwnd)
{
    WindowSlot* slot = window_slot(hwnd);
    return slot ? slot->widget : nullptr;
}

// One change on each page: thrust on W, fire on the right button with mouse
// control on, and turn left on the stick's down deflection.
void change_every_page()
{
    click(item(KEYBOARD, ID_KEY_FIELD + ACTION_THRUST));
    type(KEY_W);
    turn_to(MOUSE);
    click(item(MOUSE, ID_MOUSE_ENABLE));
    HWND fire = item(MOUSE, ID_MOUSE_FIELD + ACTION_FIRE);
    click(fire);
    click(fire, 1);
    ASSERT_EQ(workMouseBindings[ACTION_FIRE], 6);
    // Without a joystick device its page offers nothing to change; its
    // working copy is changed here directly.
    workJoystickBindings[ACTION_TURN_LEFT] = 8;
}

void expect_defaults()
{
    EXPECT_EQ(keyBindings[ACTION_THRUST].scanCode, 0x61);
    EXPECT_EQ(keyBindings[ACTION_THRUST].virtualKey, VK_UP);
    EXPECT_EQ(mouseControl, 0);
    EXPECT_EQ(mouseBindings[ACTION_FIRE], 5);
    EXPECT_EQ(joystickBindings[ACTION_TURN_LEFT], 5);
}

int ownerTicks = 0;

MRESULT EXPENTRY counting_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_TIMER) ++ownerTicks;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

TEST_F(KeyMappingTest, TheOwnersTimerKeepsTickingWhileTheDialogRuns)
{
    HWND client = open_test_client(200, 100, counting_proc);
    WinStartTimer(test_anchor_block(), client, 1, 10);
    insideModalLoop = true;
    int ticksBefore = -1, ticksAfter = -1;
    QObject guard;
    // The dialog's own loop runs for 200 ms between the two counts.
    when_dialog_active([&](HWND active) {
        if (!active) active = WinQueryWindow(notebookWindow, QW_PARENT);  // never activated: still closed
        ticksBefore = ownerTicks;
        QTimer::singleShot(200, &guard, [&, active] {
            ticksAfter = ownerTicks;
            WinDismissDlg(active, 0);
        });
    });
    open_key_mapping_dialog(client);
    WinStopTimer(test_anchor_block(), client, 1);
    close_test_client(client);
    EXPECT_GE(ticksBefore, 0);
    EXPECT_GT(ticksAfter, ticksBefore + 2);
}

TEST_F(KeyMappingTest, TheDialogIsTitledAfterItsMenuItemInTheCurrentLanguage)
{
    open_dialog();
    EXPECT_EQ(text_of(dialog), "Key Mapping");
    WinDestroyWindow(dialog);
    language = 3;
    open_dialog();
    EXPECT_EQ(text_of(dialog), "Tastenzuordnung");
    EXPECT_EQ(text_of(item(KEYBOARD, ID_KEY_NAME + ACTION_THRUST)), language_text(37));
}

TEST_F(KeyMappingTest, TheDialogIsCentredAndItsNotebookFillsItAboveTheButtons)
{
    open_dialog();
    SWP pos{};
    WinQueryWindowPos(dialog, &pos);
    EXPECT_EQ(pos.x, (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - pos.cx) / 2);
    EXPECT_EQ(pos.y, (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - pos.cy) / 2);

    auto* book = qobject_cast<QTabWidget*>(widget_of(notebookWindow));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->count(), 3);
    EXPECT_EQ(book->tabText(0).toStdString(), "Keyboard");
    EXPECT_EQ(book->tabText(1).toStdString(), "Mouse");
    EXPECT_EQ(book->tabText(2).toStdString(), "Joystick");
    EXPECT_EQ(book->currentIndex(), 0);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(WinSendMsg(notebookWindow, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(notebookPageIds[p]), MPVOID),
                  MRFROMLONG(page(p)));

    // In the toolkit's orientation: a 4-pel margin left, right, at the top
    // and above the buttons, on first show and after a resize.
    QWidget* frame = widget_of(dialog);
    QWidget* ok = widget_of(WinWindowFromID(dialog, DID_OK));
    for (int round = 0; round < 2; ++round) {
        QRect nb = book->geometry();
        EXPECT_EQ(nb.left(), 4) << round;
        EXPECT_EQ(nb.top(), 4) << round;
        EXPECT_EQ(frame->width() - 1 - nb.right(), 4) << round;
        EXPECT_EQ(ok->geometry().top() - 1 - nb.bottom(), 4) << round;
        WinSetWindowPos(dialog, HWND_TOP, 0, 0, pos.cx + 60, pos.cy + 40, SWP_SIZE);
        process_test_events();
    }
}

TEST_F(KeyMappingTest, OkCommitsAllThreePages)
{
    open_dialog();
    change_every_page();
    expect_defaults();
    click(WinWindowFromID(dialog, DID_OK));
    EXPECT_FALSE(WinIsWindowVisible(dialog));
    EXPECT_EQ(keyBindings[ACTION_THRUST].scanCode, 0x11);
    EXPECT_EQ(keyBindings[ACTION_THRUST].character, 'w');
    EXPECT_EQ(keyBindings[ACTION_TURN_LEFT].scanCode, 0x63);
    EXPECT_EQ(mouseControl, 1);
    EXPECT_EQ(mouseBindings[ACTION_FIRE], 6);
    EXPECT_EQ(mouseBindings[ACTION_THRUST], 1);
    EXPECT_EQ(joystickBindings[ACTION_TURN_LEFT], 8);
    EXPECT_EQ(joystickSelect, 0);
    // The credits and keys page builds its lines from the committed keys.
    char line[64];
    key_help_line(ACTION_THRUST, line, sizeof line);
    EXPECT_STREQ(line, "W          Thrust");
}

TEST_F(KeyMappingTest, CancelCommitsNothing)
{
    open_dialog();
    change_every_page();
    click(WinWindowFromID(dialog, DID_CANCEL));
    EXPECT_FALSE(WinIsWindowVisible(dialog));
    expect_defaults();
}

TEST_F(KeyMappingTest, TheMenuCommandRunsTheDialogModallyOverTheClient)
{
    HWND seenDialog = 0, seenOwner = 0, seenParent = 0, joystickPage = 0;
    insideModalLoop = true;
    // A dialog that the steps below fail to close is closed here, so that a
    // fault fails the test instead of hanging it.
    QObject guard;
    auto rescue = [] {
        if (!notebookWindow) return;
        WinDismissDlg(WinQueryWindow(notebookWindow, QW_PARENT), 0);
        ADD_FAILURE() << "the dialog stayed open";
    };
    QTimer::singleShot(4000, &guard, rescue);
    // Inside the dialog's own loop: bind fire to A and press Ok.
    when_dialog_active([&](HWND active) {
        seenDialog = active;
        seenOwner = WinQueryWindow(active, QW_OWNER);
        seenParent = WinQueryWindow(active, QW_PARENT);
        joystickPage = page(JOYSTICK);
        EXPECT_EQ(PmQueryTimerPeriod(joystickPage, 1), 50u);
        click(item(KEYBOARD, ID_KEY_FIELD + ACTION_FIRE));
        type(KEY_A);
        click(WinWindowFromID(active, DID_OK));
    });
    open_key_mapping_dialog(owner);
    ASSERT_NE(seenDialog, 0u);
    EXPECT_EQ(seenOwner, owner);
    EXPECT_EQ(seenParent, HWND_DESKTOP);
    EXPECT_FALSE(WinIsWindow(0, seenDialog));
    EXPECT_EQ(PmQueryTimerPeriod(joystickPage, 1), 0u);  // the page's poll ends with it
    EXPECT_EQ(notebookWindow, 0u);
    EXPECT_EQ(keyBindings[ACTION_FIRE].scanCode, 0x1E);
    EXPECT_EQ(keyBindings[ACTION_FIRE].character, 'a');

    // Opened again, the pages start from the committed bindings; Esc cancels.
    QObject guard2;
    QTimer::singleShot(4000, &guard2, rescue);
    when_dialog_active([&](HWND active) {
        seenDialog = active;
        EXPECT_EQ(text_of(item(KEYBOARD, ID_KEY_FIELD + ACTION_FIRE)), "A");
        click(item(KEYBOARD, ID_KEY_FIELD + ACTION_THRUST));
        type(KEY_W);
        press(KEY_ESC);
    });
    open_key_mapping_dialog(owner);
    insideModalLoop = false;
    EXPECT_FALSE(WinIsWindow(0, seenDialog));
    EXPECT_EQ(keyBindings[ACTION_FIRE].scanCode, 0x1E);
    EXPECT_EQ(keyBindings[ACTION_THRUST].scanCode, 0x61);
}
