// Controls of dialogs through the real layer: a subclass procedure in front
// of an entry field, mouse clicks and disabled controls, enumeration of the
// children, check boxes and radio buttons, the notebook, and windows made
// with WinCreateWindow.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "pm/os2.h"
#include "pm/win/window_table.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/pm_fixture.h"

namespace {

// Drives the controls of dialogs with synthetic keys and clicks, and checks both what the window
// procedures hear and what the toolkit's widgets show. The procedures append to the shared list
// `seen`; a test clears it just before the step it cares about and afterwards filters it by
// message or by window. Most tests load a dialog through the fixture, which destroys it in
// TearDown together with the controls, notebooks and pages made inside it. The globals outlive a
// single test, so each one has to be reset before it is relied on.
struct Seen {
    HWND hwnd;
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
};
std::vector<Seen> seen;
// The procedure FrontProc stood in front of. There is one slot, so FrontProc can serve one field
// at a time, and it must be filled from WinSubclassWindow before FrontProc passes a message on.
PFNWP savedProc = nullptr;

// In front of an entry field: takes the letter a and every mouse button
// while `consumeClicks` is set, and passes the rest on.
bool consumeClicks = false;

// Notes a message before deciding about it, so those it takes are in the list as well. Returning
// TRUE without calling `savedProc` is what keeps a message from the field.
MRESULT EXPENTRY FrontProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // The range covers the down, up and double-click messages of buttons 1 to 3, whose numbers
    // follow one another.
    if (msg == WM_CHAR || (msg >= WM_BUTTON1DOWN && msg <= WM_BUTTON3DBLCLK))
        seen.push_back({hwnd, msg, ULONGFROMMP(mp1), ULONGFROMMP(mp2)});
    // The test is on the character, not on the key or on KC_KEYUP: the release of a is taken like
    // its press, and a capital A would pass.
    if (msg == WM_CHAR && CHAR1FROMMP(mp2) == 'a')
        return MRFROMLONG(TRUE);
    // Just the press of button 1 is held back; the other button messages still reach `savedProc`.
    if (msg == WM_BUTTON1DOWN && consumeClicks)
        return MRFROMLONG(TRUE);
    return savedProc(hwnd, msg, mp1, mp2);
}

// Notes WM_CONTROL with the handle that heard it, so that a page and the dialog around it can be
// told apart even though both may use this procedure.
MRESULT EXPENTRY NotingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL)
        seen.push_back({hwnd, msg, ULONGFROMMP(mp1), ULONGFROMMP(mp2)});
    // Commands stay with the test; nothing dismisses these dialogs.
    if (msg == WM_COMMAND)
        return 0;
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Gives copies in the order of arrival, so a result stays usable after `seen` is cleared.
std::vector<Seen> seen_of(ULONG msg)
{
    std::vector<Seen> result;
    for (const Seen& s : seen)
        if (s.msg == msg)
            result.push_back(s);
    return result;
}

// A loaded dialog shown and active, as WinProcessDlg would show it.
class DialogControls : public testing::Test {
protected:
    // Starts each test with an empty list and with clicks passed on, whatever the test before it
    // left in the globals.
    void SetUp() override
    {
        test_anchor_block();
        seen.clear();
        consumeClicks = false;
    }
    void TearDown() override
    {
        // The handle is still 0 when a test made its own dialog or when loading failed. The events
        // are processed afterwards so that widgets due for deletion are gone before the next test
        // starts.
        if (dialog)
            WinDestroyWindow(dialog);
        process_test_events();
    }

    // Shows the dialog without a modal loop, so the test keeps control and sends the input itself.
    // A failed load leaves this function only; the test that called it runs on with `dialog` at 0.
    void open(ULONG id)
    {
        dialog = WinLoadDlg(HWND_DESKTOP, 0, NotingDlgProc, 0, id, nullptr);
        ASSERT_NE(dialog, 0u);
        QWidget* widget = window_slot(dialog)->widget;
        widget->show();
        widget->activateWindow();
        process_test_events();
        // Drops what loading and activation caused. The first field's EN_SETFOCUS is an example:
        // the focus test expects its notes to begin with that field losing the focus.
        seen.clear();
    }

    // A notebook across the open dialog, and a page at its end holding
    // dialog `id` loaded with `proc` (the page window; its page id in `*page`).
    HWND open_notebook()
    {
        return WinCreateWindow(dialog, WC_NOTEBOOK, "", WS_VISIBLE, 0, 0, 300, 200, dialog, HWND_TOP, 400, nullptr,
                               nullptr);
    }
    // Works in three steps, in this order: the insertion yields the page id, the dialog is loaded
    // with the notebook as parent and owner, and the last message ties the two together. Later
    // messages name the page by this id, not by its tab position.
    HWND add_page(HWND book, ULONG id, PFNWP proc, ULONG* page = nullptr)
    {
        ULONG added = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPVOID, MPFROM2SHORT(BKA_MAJOR, BKA_LAST)));
        HWND window = WinLoadDlg(book, book, proc, 0, id, nullptr);
        WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(added), MPFROMHWND(window));
        if (page)
            *page = added;
        return window;
    }

    // Looks in the open dialog and does not check the result, so the id must belong to one of its
    // controls.
    QWidget* widget_of(ULONG id) { return window_slot(WinWindowFromID(dialog, id))->widget; }
    // The cast is unchecked: use it for controls whose widget is a QLineEdit.
    QString text_of(ULONG id) { return static_cast<QLineEdit*>(widget_of(id))->text(); }

    HWND dialog = 0;
};

// One key event and what must come of it. `evdev` and `scan` are separate columns because they
// agree for some keys and not for others: 30 is 0x1E for A, but 105 becomes 0x63 for Left.
struct KeyCase {
    const char* name;
    bool press;
    int key;
    quint32 evdev;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    USHORT flags;
    UCHAR scan;
    USHORT character;
    USHORT vkey;
    const char* fieldAfter;  // what the field holds afterwards
};

TEST_F(DialogControls, AProcedureInFrontOfAFieldSeesItsKeysFirst)
{
    open(101);
    HWND field = WinWindowFromID(dialog, 300);
    savedProc = WinSubclassWindow(field, FrontProc);
    ASSERT_NE(savedProc, nullptr);
    WinSetFocus(HWND_DESKTOP, field);
    QWindow* window = window_of(dialog);
    // The rows build on each other and must stay in order. The field goes from "b" to "bB", Left
    // puts the caret between the two letters, and Alt+x then makes it "bxB". KC_PREVDOWN in the
    // repeated B likewise needs the b pressed, and not released, in the row before.
    const KeyCase cases[] = {
        // name           press  key             evdev text  modifiers               repeat flags                                         scan  char  vkey       field
        {"a taken",       true,  Qt::Key_A,      30,   "a",  Qt::NoModifier,         false, KC_CHAR | KC_SCANCODE,                        0x1E, 'a',  0,         ""},
        {"a released",    false, Qt::Key_A,      30,   "a",  Qt::NoModifier,         false, KC_CHAR | KC_SCANCODE | KC_KEYUP | KC_PREVDOWN, 0x1E, 'a', 0,        ""},
        {"b passed",      true,  Qt::Key_B,      48,   "b",  Qt::NoModifier,         false, KC_CHAR | KC_SCANCODE,                        0x30, 'b',  0,         "b"},
        {"B repeated",    true,  Qt::Key_B,      48,   "B",  Qt::ShiftModifier,      true,  KC_CHAR | KC_SCANCODE | KC_SHIFT | KC_PREVDOWN, 0x30, 'B', 0,        "bB"},
        {"Left",          true,  Qt::Key_Left,   105,  "",   Qt::NoModifier,         false, KC_VIRTUALKEY | KC_SCANCODE,                  0x63, 0,    VK_LEFT,   "bB"},
        {"Alt+x",         true,  Qt::Key_X,      45,   "x",  Qt::AltModifier,        false, KC_CHAR | KC_SCANCODE | KC_ALT,               0x2D, 'x',  0,         "bxB"},  // the field's own handling
    };
    for (const KeyCase& c : cases) {
        seen.clear();
        send_native_key(window, c.press, c.key, c.evdev, QString::fromLatin1(c.text), c.modifiers, c.autoRepeat);
        std::vector<Seen> chars = seen_of(WM_CHAR);
        // One native event must give exactly one WM_CHAR. Stopping here otherwise also guards the
        // index 0 used below.
        ASSERT_EQ(chars.size(), 1u) << c.name;
        // The first parameter holds the flags in its low word and the scan code in its top byte;
        // the second holds the character in its low word and the virtual key in its high word. For
        // the repeated B the second is therefore 0x00000042.
        EXPECT_EQ(SHORT1FROMMP(MPFROMLONG(chars[0].mp1)), c.flags) << c.name;
        EXPECT_EQ(CHAR4FROMMP(MPFROMLONG(chars[0].mp1)), c.scan) << c.name;
        EXPECT_EQ(SHORT1FROMMP(MPFROMLONG(chars[0].mp2)), c.character) << c.name;
        EXPECT_EQ(SHORT2FROMMP(MPFROMLONG(chars[0].mp2)), c.vkey) << c.name;
        EXPECT_EQ(text_of(300), QString::fromLatin1(c.fieldAfter)) << c.name;
    }
    // The physical key table saw the key the procedure took.
    send_native_key(window, true, Qt::Key_A, 30, "a");
    // The top bit means that the key is down now, so the question has to come between the press
    // and the release.
    EXPECT_EQ(WinGetPhysKeyState(HWND_DESKTOP, 0x1E) & 0x8000, 0x8000);
    send_native_key(window, false, Qt::Key_A, 30, "a");
    // Tab passed on still moves the focus.
    send_native_key(window, true, Qt::Key_Tab, 15, "\t");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dialog, DID_OK));
    // Shift+Tab reaches the toolkit as a key of its own, Backtab, though the physical key is still
    // 15.
    send_native_key(window, true, Qt::Key_Backtab, 15, "", Qt::ShiftModifier);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);
}

TEST_F(DialogControls, AKeyHeldBeforeTheDialogNeverTypesIntoIt)
{
    open(101);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, 300));
    QWindow* window = window_of(dialog);
    // Space went down on another window; only its repeats come here.
    for (int repeat = 0; repeat < 3; ++repeat)
        send_native_key(window, true, Qt::Key_Space, 57, " ", Qt::NoModifier, true);
    send_native_key(window, false, Qt::Key_Space, 57, " ");
    // Each of the three repeats would have typed a space. They are dropped because no first press
    // was seen here, and the release must not type either.
    EXPECT_EQ(text_of(300), QString());
    // A key pressed here repeats as usual.
    send_native_key(window, true, Qt::Key_Z, 44, "z");
    send_native_key(window, true, Qt::Key_Z, 44, "z", Qt::NoModifier, true);
    send_native_key(window, false, Qt::Key_Z, 44, "z");
    // One letter from the press and one from the repeat: repeats as such are not thrown away.
    EXPECT_EQ(text_of(300), QStringLiteral("zz"));
}

TEST_F(DialogControls, AClickTakenInFrontNeverFocusesTheField)
{
    open(101);
    HWND field = WinWindowFromID(dialog, 300);
    HWND ok = WinWindowFromID(dialog, DID_OK);
    savedProc = WinSubclassWindow(field, FrontProc);
    // The focus starts on another control, so that a field wrongly taking it would be noticed.
    WinSetFocus(HWND_DESKTOP, ok);
    consumeClicks = true;
    click_control(field);
    ASSERT_FALSE(seen_of(WM_BUTTON1DOWN).empty());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ok);
    // The position is the field's own, in pels from its bottom-left corner.
    SWP pos{};
    WinQueryWindowPos(field, &pos);
    // The middle of the field is expected, give or take one pel for rounding: in a field 81 pels
    // wide, 81 / 2 is 40 and x may be 39 to 41. The words are cast to SHORT because positions are
    // signed.
    Seen down = seen_of(WM_BUTTON1DOWN).front();
    EXPECT_NEAR(static_cast<SHORT>(SHORT1FROMMP(MPFROMLONG(down.mp1))), pos.cx / 2, 1);
    EXPECT_NEAR(static_cast<SHORT>(SHORT2FROMMP(MPFROMLONG(down.mp1))), pos.cy / 2, 1);
    consumeClicks = false;
    click_control(field);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field) << "a click passed on focuses the field";
    // A disabled field cannot be clicked.
    WinSetFocus(HWND_DESKTOP, ok);
    WinEnableWindow(field, FALSE);
    seen.clear();
    click_control(field);
    // FrontProc is still in front of the field, so an empty list means that the click did not even
    // get as far as the subclass procedure.
    EXPECT_TRUE(seen_of(WM_BUTTON1DOWN).empty());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ok);
    EXPECT_FALSE(WinIsWindowEnabled(field));
}

TEST_F(DialogControls, FieldsReportTheirFocusToTheirOwner)
{
    open(111);
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dialog, 410)) << "the first tab stop starts with the focus";
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, 411));
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, 412));
    // The low word of the first parameter is the control's id and the high word the notification
    // code.
    std::vector<std::pair<USHORT, USHORT>> notes;
    for (const Seen& s : seen_of(WM_CONTROL))
        notes.push_back({SHORT1FROMMP(MPFROMLONG(s.mp1)), SHORT2FROMMP(MPFROMLONG(s.mp1))});
    // Two moves of the focus give four notes, and the field that loses the focus reports before
    // the one that gains it.
    std::vector<std::pair<USHORT, USHORT>> expected = {
        {410, EN_KILLFOCUS}, {411, EN_SETFOCUS}, {411, EN_KILLFOCUS}, {412, EN_SETFOCUS}};
    EXPECT_EQ(notes, expected);
    // Read-only fields show text the program sets but take no typing.
    WinSetDlgItemText(dialog, 411, "Space");
    type_text(window_of(dialog), "xy");
    EXPECT_EQ(text_of(411), QStringLiteral("Space"));
}

TEST_F(DialogControls, EnumerationListsTheChildrenInTemplateOrder)
{
    open(112);
    std::vector<USHORT> ids;
    HENUM henum = WinBeginEnumWindows(dialog);
    ASSERT_NE(henum, 0u);
    // A handle of 0 ends the list, so the loop needs no count.
    while (HWND child = WinGetNextWindow(henum))
        ids.push_back(WinQueryWindowUShort(child, QWS_ID));
    EXPECT_TRUE(WinEndEnumWindows(henum));
    std::vector<USHORT> expected = {440, 425, 420, 426, 421, 427, 422, 428, 423, 446, 447};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(WinGetNextWindow(henum), 0u) << "an ended enumeration gives nothing";
    // Ending the enumeration made its handle stale, so ending it a second time must fail.
    EXPECT_FALSE(WinEndEnumWindows(henum));
}

TEST_F(DialogControls, CheckBoxesAndRadioButtonsReportClicks)
{
    open(113);
    HWND box = WinWindowFromID(dialog, 441);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 441, BM_QUERYCHECK, MPVOID, MPVOID)), 0);
    WinSendDlgItemMsg(dialog, 441, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 441, BM_QUERYCHECK, MPVOID, MPVOID)), 1);
    EXPECT_TRUE(seen_of(WM_CONTROL).empty()) << "BM_SETCHECK is not a click";
    click_control(box);
    ASSERT_EQ(seen_of(WM_CONTROL).size(), 1u);
    Seen clicked = seen_of(WM_CONTROL).front();
    EXPECT_EQ(clicked.mp1, MAKEULONG(441, BN_CLICKED));
    // BM_SETCHECK had set the box to 1, so the click takes it back to 0: the box toggles itself
    // and the program does nothing.
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 441, BM_QUERYCHECK, MPVOID, MPVOID)), 0);

    // The radio buttons are one group: checking one unchecks the other.
    WinSendDlgItemMsg(dialog, 442, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    // Removes the check box's note, so the count of 1 below belongs to the radio buttons alone. It
    // also shows that the button which gets unchecked sends no BN_CLICKED.
    seen.clear();
    click_control(WinWindowFromID(dialog, 443));
    ASSERT_EQ(seen_of(WM_CONTROL).size(), 1u);
    EXPECT_EQ(seen_of(WM_CONTROL).front().mp1, MAKEULONG(443, BN_CLICKED));
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 443, BM_QUERYCHECK, MPVOID, MPVOID)), 1);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, 442, BM_QUERYCHECK, MPVOID, MPVOID)), 0);
    // The mnemonic shows as the toolkit's.
    EXPECT_EQ(static_cast<QAbstractButton*>(widget_of(442))->text(), QStringLiteral("Joystick &A"));
}

TEST_F(DialogControls, ANotebookHoldsLoadedDialogsAsItsPages)
{
    open(110);
    // Created at 1 x 1 and sized by the call further down, which also checks that the position
    // counts from the dialog's bottom-left corner.
    HWND book = WinCreateWindow(dialog, WC_NOTEBOOK, "", WS_VISIBLE | WS_TABSTOP | BKS_TABBEDDIALOG, 0, 0, 1, 1,
                                dialog, HWND_TOP, 400, nullptr, nullptr);
    ASSERT_NE(book, 0u);
    EXPECT_EQ(WinWindowFromID(dialog, 400), book);
    EXPECT_EQ(WinQueryWindow(book, QW_OWNER), dialog);
    WinSetWindowPos(book, 0, 8, 40, 200, 150, SWP_MOVE | SWP_SIZE);
    SWP pos{};
    WinQueryWindowPos(book, &pos);
    EXPECT_EQ(pos.x, 8);
    EXPECT_EQ(pos.y, 40);
    EXPECT_EQ(pos.cx, 200);
    EXPECT_EQ(pos.cy, 150);
    // Created on top: the enumeration gives it first.
    HENUM henum = WinBeginEnumWindows(dialog);
    EXPECT_EQ(WinGetNextWindow(henum), book);
    WinEndEnumWindows(henum);

    // Sent while the notebook has no pages. The colour must be remembered, for the pages loaded
    // later are expected to show it: 0x123456 is red 0x12, green 0x34 and blue 0x56.
    WinSendMsg(book, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(0x123456), MPFROMLONG(BKA_BACKGROUNDPAGECOLOR));
    const char* tabs[] = {"Keyboard", "Mouse", "Joystick"};
    const ULONG dialogs[] = {111, 112, 113};
    ULONG pages[3];
    HWND windows[3];
    // The pages are all inserted first, with no window in them; the dialogs follow in a second
    // loop and are matched to them by page id.
    for (int p = 0; p < 3; ++p) {
        pages[p] = LONGFROMMR(
            WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(0), MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
        EXPECT_NE(pages[p], 0u);
        EXPECT_TRUE(LONGFROMMR(WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(pages[p]), MPFROMP(tabs[p]))));
    }
    EXPECT_NE(pages[0], pages[1]);
    for (int p = 0; p < 3; ++p) {
        windows[p] = WinLoadDlg(book, book, NotingDlgProc, 0, dialogs[p], nullptr);
        ASSERT_NE(windows[p], 0u);
        WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(pages[p]), MPFROMHWND(windows[p]));
    }
    auto* tabWidget = static_cast<QTabWidget*>(window_slot(book)->widget);
    ASSERT_EQ(tabWidget->count(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(tabWidget->tabText(p), QString::fromLatin1(tabs[p]));
        // The tab holds an area with the page's dialog somewhere inside it, so the test asks for
        // an ancestor, not for the same widget.
        EXPECT_TRUE(tabWidget->widget(p)->isAncestorOf(window_slot(windows[p])->widget));
        EXPECT_EQ(HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(pages[p]), MPVOID)), windows[p]);
    }
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGECOUNT, MPVOID, MPVOID)), 3);
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(pages[1]), MPVOID)));
    EXPECT_EQ(tabWidget->currentIndex(), 1);
    // BKA_TOP asks for the page now on top, which must be the one just turned to.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPVOID, MPFROM2SHORT(BKA_TOP, 0))),
              static_cast<LONG>(pages[1]));
    EXPECT_EQ(window_slot(windows[1])->widget->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    // The page's fields are in the dialog's focus chain and report to the page.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(windows[1], 420));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(windows[1], 420));
    ASSERT_FALSE(seen_of(WM_CONTROL).empty());
    // The handle matters here: the note has to come from the page, as the outer dialog runs the
    // same procedure.
    EXPECT_EQ(seen_of(WM_CONTROL).back().hwnd, windows[1]);
}

TEST_F(DialogControls, KeysAPageLeavesTurnItsNotebookOrCancelItsDialog)
{
    // This dialog takes WinDefDlgProc because Esc has to dismiss it, and NotingDlgProc would
    // swallow the command. The fixture knows nothing of it, so the test destroys it itself.
    HWND frame = WinLoadDlg(HWND_DESKTOP, 0, WinDefDlgProc, 0, 110, nullptr);
    HWND book = WinCreateWindow(frame, WC_NOTEBOOK, "", WS_VISIBLE, 0, 0, 300, 200, frame, HWND_TOP, 400, nullptr,
                                nullptr);
    HWND keys = 0;
    for (ULONG id : {111u, 112u}) {
        ULONG page = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPVOID, MPFROM2SHORT(BKA_MAJOR, BKA_LAST)));
        HWND window = WinLoadDlg(book, book, NotingDlgProc, 0, id, nullptr);
        WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(page), MPFROMHWND(window));
        if (id == 111)
            keys = window;
    }
    auto* tabs = static_cast<QTabWidget*>(window_slot(book)->widget);
    // Stays at -1 if the keys were never sent, which the check for page 1 then catches.
    int pageAfterCtrlTab = -1;
    // Set up before WinProcessDlg, which does not return until the dialog ends; the keys are sent
    // from inside its modal loop.
    when_dialog_active([&](HWND active) {
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(keys, 412));
        click_key(window_of(active), Qt::Key_Tab, Qt::ControlModifier);
        pageAfterCtrlTab = tabs->currentIndex();
        // Ctrl+Tab has turned away from the first page, and field 412 is on that page, so it must
        // be on top again before it gets the focus for Esc.
        tabs->setCurrentIndex(0);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(keys, 412));
        click_key(window_of(active), Qt::Key_Escape);
        // Should Esc not end it, the test ends it rather than wait.
        QTimer::singleShot(1000, [active] { WinDismissDlg(active, 99); });
    });
    // The page's own procedure keeps commands to itself, so this result shows that Esc reached the
    // dialog around the notebook. The fallback's 99 would fail here instead of hanging the test.
    EXPECT_EQ(WinProcessDlg(frame), static_cast<ULONG>(DID_CANCEL));
    EXPECT_EQ(pageAfterCtrlTab, 1);
    EXPECT_TRUE(WinIsWindow(0, keys)) << "the page itself is not dismissed";
    WinDestroyWindow(frame);
    EXPECT_FALSE(WinIsWindow(0, keys));
}

TEST_F(DialogControls, PagesGoBeforeOrAfterAnotherAndAreFoundFromIt)
{
    open(110);
    HWND book = open_notebook();
    // Gives the new page's id, or 0 when nothing was inserted; in that case no tab text is set.
    auto insert = [book](ULONG reference, USHORT order, const char* tab) {
        ULONG page = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPFROMLONG(reference), MPFROM2SHORT(BKA_MAJOR, order)));
        if (page)
            WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(page), MPFROMP(tab));
        return page;
    };
    auto query = [book](ULONG reference, USHORT order) {
        return static_cast<ULONG>(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(reference), MPFROM2SHORT(order, 0))));
    };
    // The order grows step by step: a, then a c, then a b c with b put before c, then a b c d with
    // d put after c, and finally z a b c d. The refused insertion must leave these five as they
    // are.
    const ULONG a = insert(0, BKA_LAST, "a");
    const ULONG c = insert(0, BKA_LAST, "c");
    const ULONG b = insert(c, BKA_PREV, "b");
    const ULONG d = insert(c, BKA_NEXT, "d");
    const ULONG z = insert(0, BKA_FIRST, "z");
    EXPECT_EQ(insert(12345, BKA_PREV, "none"), 0u) << "a page before one that is not there";

    auto* tabs = static_cast<QTabWidget*>(window_slot(book)->widget);
    QStringList order;
    for (int i = 0; i < tabs->count(); ++i)
        order << tabs->tabText(i);
    EXPECT_EQ(order, QStringList({"z", "a", "b", "c", "d"}));
    struct Case {
        ULONG reference;
        USHORT order;
        ULONG page;
    };
    // Page 0 means that there is none: nothing comes before z and nothing after d. First and last
    // need no page to start from.
    const Case cases[] = {
        // reference  order       page
        {a,           BKA_PREV,   z},
        {c,           BKA_PREV,   b},
        {z,           BKA_PREV,   0},
        {b,           BKA_NEXT,   c},
        {d,           BKA_NEXT,   0},
        {0,           BKA_FIRST,  z},
        {0,           BKA_LAST,   d},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query(c.reference, c.order), c.page) << "from " << c.reference << " order " << c.order;
}

// A page that notes its WM_DESTROY and reads one of its controls there, as
// a page that keeps what it shows would.
std::vector<HWND> pagesDestroyed;

// Notes the handle on every WM_DESTROY, so a window told twice would be in the list twice.
MRESULT EXPENTRY DestroyNotingPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_DESTROY) {
        pagesDestroyed.push_back(hwnd);
        char text[64];
        WinQueryDlgItemText(hwnd, 446, sizeof text, text);
    }
    return NotingDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(DialogControls, ADeletedPageTakesItsWindowAlong)
{
    open(110);
    HWND book = open_notebook();
    ULONG page = 0;
    HWND window = add_page(book, 111, DestroyNotingPageProc, &page);
    // Taken while the page exists, because the field cannot be looked up through its page
    // afterwards.
    HWND field = WinWindowFromID(window, 410);
    ASSERT_NE(field, 0u);
    pagesDestroyed.clear();

    EXPECT_TRUE(LONGFROMMR(WinSendMsg(book, BKM_DELETEPAGE, MPFROMLONG(page), MPVOID)));
    // Checked before any events are processed: the page must hear WM_DESTROY during the message
    // itself, and once only.
    EXPECT_EQ(pagesDestroyed, std::vector<HWND>{window});
    process_test_events();  // the toolkit lets the page's widgets go
    EXPECT_FALSE(WinIsWindow(0, window));
    EXPECT_FALSE(WinIsWindow(0, field));
    EXPECT_FALSE(WinShowWindow(window, TRUE));
    EXPECT_FALSE(WinShowWindow(field, TRUE));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGECOUNT, MPVOID, MPVOID)), 0);
    // The page id is as stale as the handles, so deleting it again is refused.
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(book, BKM_DELETEPAGE, MPFROMLONG(page), MPVOID)));
}

// Whatever deletes a window's widget, the window goes with it: its procedure
// hears WM_DESTROY while its controls still exist, and every handle goes stale.
TEST_F(DialogControls, AWindowWhoseWidgetTheToolkitDeletesGoesToo)
{
    open(110);
    HWND book = open_notebook();
    HWND window = add_page(book, 111, DestroyNotingPageProc);
    HWND field = WinWindowFromID(window, 410);
    pagesDestroyed.clear();

    // Goes behind the notebook's back, with no BKM_DELETEPAGE. The checks follow with no events
    // processed between, so the layer has to react while the widget is being deleted.
    delete static_cast<QTabWidget*>(window_slot(book)->widget)->widget(0);  // the page's area
    EXPECT_EQ(pagesDestroyed, std::vector<HWND>{window});
    EXPECT_FALSE(WinIsWindow(0, window));
    EXPECT_FALSE(WinIsWindow(0, field));
    EXPECT_FALSE(WinShowWindow(field, TRUE));
    process_test_events();
    EXPECT_TRUE(WinIsWindow(0, book));
}

MRESULT EXPENTRY ChildProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    seen.push_back({hwnd, msg, ULONGFROMMP(mp1), ULONGFROMMP(mp2)});
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A true result from WM_CREATE refuses the creation. The comparison gives 1 for that message and 0
// for the others, and no default procedure is called.
MRESULT EXPENTRY RefusingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    seen.push_back({hwnd, msg, ULONGFROMMP(mp1), ULONGFROMMP(mp2)});
    return MRFROMLONG(msg == WM_CREATE);
}

std::vector<ULONG> messages_of(HWND hwnd)
{
    std::vector<ULONG> messages;
    for (const Seen& s : seen)
        if (s.hwnd == hwnd)
            messages.push_back(s.msg);
    return messages;
}

// Compares a window that is created with one that refuses and with one whose class is unknown; the
// last two must both give 0.
TEST_F(DialogControls, WindowsOfRegisteredClassesAreCreatedInADialog)
{
    open(101);
    HAB hab = test_anchor_block();
    WinRegisterClass(hab, "DialogChild", ChildProc, 0, 0);
    WinRegisterClass(hab, "RefusedChild", RefusingProc, 0, 0);
    // Visible, in a shown dialog: WM_CREATE first, then its size once.
    HWND child = WinCreateWindow(dialog, "DialogChild", "", WS_VISIBLE, 2, 3, 40, 30, dialog, HWND_TOP, 77, nullptr,
                                 nullptr);
    ASSERT_NE(child, 0u);
    const std::vector<ULONG> heard = messages_of(child);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), static_cast<ULONG>(WM_CREATE));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), static_cast<ULONG>(WM_CREATE)), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), static_cast<ULONG>(WM_SIZE)), 1);
    // The width is in the low word and the height in the high word, so 40 x 30 is 0x001E0028.
    EXPECT_EQ(seen_of(WM_SIZE).back().mp2, MAKEULONG(40, 30));
    EXPECT_TRUE(WinIsWindowVisible(child));
    EXPECT_EQ(WinWindowFromID(dialog, 77), child);
    SWP pos{};
    WinQueryWindowPos(child, &pos);
    EXPECT_EQ(pos.x, 2);
    EXPECT_EQ(pos.y, 3);
    // One that refuses its creation hears nothing after WM_CREATE.
    seen.clear();
    EXPECT_EQ(WinCreateWindow(dialog, "RefusedChild", "", WS_VISIBLE, 0, 0, 10, 10, dialog, HWND_TOP, 78, nullptr,
                              nullptr),
              0u);
    ASSERT_FALSE(seen.empty());
    // WinCreateWindow gave back 0, so the handle the window had for a moment is taken from its
    // first note.
    EXPECT_EQ(messages_of(seen.front().hwnd), std::vector<ULONG>{WM_CREATE});
    EXPECT_EQ(WinWindowFromID(dialog, 78), 0u);
    EXPECT_EQ(WinCreateWindow(dialog, "NoSuchClass", "", 0, 0, 0, 1, 1, dialog, HWND_TOP, 79, nullptr, nullptr), 0u);
}

}  // namespace
