// Dialogs from templates through the real layer: placement by dialog units,
// WM_INITDLG, the modal loop with Enter, Esc and the close button, messages
// of other windows flowing meanwhile, WM_QUIT, and the focus afterwards.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "pm/dlg/dialogs.h"
#include "pm/os2.h"
#include "pm/win/window_table.h"
#include "resources/dialogs.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/dialog_texts.h"
#include "tests/support/modal_watchdog.h"
#include "tests/support/pm_fixture.h"

namespace {

// Runs dialogs from the program's templates, some just loaded and others modal, and checks their
// placement, their messages and the results they end with. A modal call does not return until its
// dialog has ended, so a test first hands its action to when_dialog_active and then makes the
// call; the action runs inside the modal loop. The dialog procedures append to the shared list
// `seen`, which SetUp clears and last_of searches. A dialog that was only loaded belongs to the
// test, which destroys it itself.
struct Seen {
    HWND hwnd;
    ULONG msg;
    ULONG mp1;
    ULONG mp2;
};
std::vector<Seen> seen;

// Every message of the dialog, then the default dialog handling.
MRESULT EXPENTRY RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_NULL)
        seen.push_back({hwnd, msg, ULONGFROMMP(mp1), ULONGFROMMP(mp2)});
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Gives a pointer into `seen`, or null when the message never came. The next message noted or a
// clear can make it invalid, so it is to be read before another dialog runs.
const Seen* last_of(ULONG msg)
{
    const Seen* last = nullptr;
    for (const Seen& s : seen)
        if (s.msg == msg)
            last = &s;
    return last;
}

// Rounds the product, not the unit: 10 units of 1.75 pels are 17.5 and give 18, where a unit
// rounded to 2 first would give 20.
long units(SHORT value, double unit)
{
    return std::lround(value * unit);
}

// Runs `body` with the application font at a small and a large size, then
// puts the font back.
void with_font_sizes(const std::function<void(int pointSize)>& body)
{
    QFont original = QApplication::font();
    for (int pointSize : {9, 18}) {
        QFont font = original;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
        body(pointSize);
    }
    // Reached even when an ASSERT in `body` fails, since that leaves only the body. Without it the
    // later tests would run with the large font.
    QApplication::setFont(original);
}

class Dialogs : public testing::Test {
protected:
    void SetUp() override
    {
        test_anchor_block();
        seen.clear();
    }
    void TearDown() override { process_test_events(); }
};

TEST_F(Dialogs, ControlsArePlacedByDialogUnitsOfTheFontWithYUp)
{
    with_font_sizes([](int pointSize) {
        QFontMetrics metrics(QApplication::font());

        HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingDlgProc, 0, 101, nullptr);
        ASSERT_NE(dialog, 0u);
        // Across, at least the font's own unit (wider where a text needs it).
        DialogUnits unit = dialog_units(window_slot(dialog)->widget);
        // Taken from the dialog because it may be wider than the font's own unit. The height has
        // no such allowance: it is an eighth of the font's height, so a font 16 pels high gives 2.
        double ux = unit.x;
        double uy = metrics.height() / 8.0;
        EXPECT_GE(ux, metrics.averageCharWidth() / 4.0) << pointSize;
        EXPECT_EQ(unit.y, uy) << pointSize;
        SWP frame{};
        ASSERT_TRUE(WinQueryWindowPos(dialog, &frame));
        EXPECT_EQ(frame.cx, units(hiScoreDialog.cx, ux)) << pointSize;
        EXPECT_EQ(frame.cy, units(hiScoreDialog.cy, uy)) << pointSize;  // no title bar in this one
        // Template and window positions both count up from the bottom, so they are compared
        // without turning y over.
        for (ULONG i = 0; i < hiScoreDialog.count; ++i) {
            const DialogItemTemplate& item = hiScoreDialog.items[i];
            SWP pos{};
            ASSERT_TRUE(WinQueryWindowPos(WinWindowFromID(dialog, item.id), &pos));
            EXPECT_EQ(pos.x, units(item.x, ux)) << item.id;
            EXPECT_EQ(pos.y, units(item.y, uy)) << item.id;
            EXPECT_EQ(pos.cx, units(item.cx, ux)) << item.id;
            EXPECT_EQ(pos.cy, units(item.cy, uy)) << item.id;
        }
        // The label is above the button: y counts up from the bottom.
        QWidget* label = window_slot(WinWindowFromID(dialog, 0xFFFF))->widget;
        QWidget* button = window_slot(WinWindowFromID(dialog, DID_OK))->widget;
        // The toolkit counts y downwards, so the smaller value is the higher widget.
        EXPECT_LT(label->y(), button->y());
        WinDestroyWindow(dialog);
        // Lets the old widgets go before the next font size is set.
        process_test_events();
    });
}

TEST_F(Dialogs, TheUnitAcrossIsWideEnoughForEveryTemplateTextAndNoWider)
{
    with_font_sizes([](int pointSize) {
        const std::string size = std::to_string(pointSize) + " pt";
        bool fontsOwn = false;
        // The smallest spare width of any control in any of the dialogs; it starts at the largest
        // int so that the first control replaces it.
        int leastSpare = INT_MAX;
        for (ULONG d = 0; d < programResources.dialogCount; ++d) {
            ULONG id = programResources.dialogs[d]->id;
            HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingDlgProc, 0, id, nullptr);
            ASSERT_NE(dialog, 0u) << id;
            expect_texts_fit(dialog, "dialog " + std::to_string(id) + " at " + size);
            for (HWND control : dialog_windows(dialog))
                leastSpare = std::min(leastSpare, spare_room(control));
            QWidget* widget = window_slot(dialog)->widget;
            // True when the unit is just a quarter of the average character width, for example
            // 1.75 for a width of 7, and so was not widened for a text.
            fontsOwn = dialog_units(widget).x == QFontMetrics(widget->font()).averageCharWidth() / 4.0;
            WinDestroyWindow(dialog);
            process_test_events();
        }
        // Widened only as far as the widest text needs: that one just fits.
        if (!fontsOwn) {
            // A widened unit must leave some text with at most one pel to spare, or it was widened
            // too far. With the font's own unit the room left over can be any size, so nothing is
            // checked then.
            EXPECT_LE(leastSpare, 1) << size;
        }
    });
}

TEST_F(Dialogs, ATitledDialogsSizeIncludesItsTitleBar)
{
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingDlgProc, 0, 102, nullptr);
    ASSERT_NE(dialog, 0u);
    QWidget* widget = window_slot(dialog)->widget;
    SWP pos{};
    WinQueryWindowPos(dialog, &pos);
    LONG title = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    EXPECT_GT(title, 0);
    EXPECT_EQ(pos.cy, widget->height() + title);
    // Placed and sized on the desktop, y up, and read back the same.
    WinSetWindowPos(dialog, 0, 50, 60, 300, 200, SWP_MOVE | SWP_SIZE);
    WinQueryWindowPos(dialog, &pos);
    EXPECT_EQ(pos.x, 50);
    EXPECT_EQ(pos.y, 60);
    EXPECT_EQ(pos.cx, 300);
    EXPECT_EQ(pos.cy, 200);
    // The title bar comes out of the height asked for: with one of 24 pels, 200 leaves 176 for the
    // widget.
    EXPECT_EQ(widget->height(), 200 - title);
    WinDestroyWindow(dialog);
}

TEST_F(Dialogs, ADialogBorderFixesTheSizeForTheUserButNotForTheProgram)
{
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingDlgProc, 0, 102, nullptr);
    ASSERT_NE(dialog, 0u);
    QWidget* widget = window_slot(dialog)->widget;
    EXPECT_FALSE(widget->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The first round checks the size from the template and then sets a new one. The second checks
    // that both limits have followed to 400 x 300; limits left at the old size would have held the
    // dialog there.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(widget->minimumSize(), widget->size()) << round;
        EXPECT_EQ(widget->maximumSize(), widget->size()) << round;
        WinSetWindowPos(dialog, 0, 0, 0, 400, 300, SWP_SIZE);
        process_test_events();
        SWP pos{};
        WinQueryWindowPos(dialog, &pos);
        EXPECT_EQ(pos.cx, 400);
        EXPECT_EQ(pos.cy, 300);
    }
    WinDestroyWindow(dialog);
}

TEST_F(Dialogs, AResizedDialogHearsItsNewSize)
{
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingDlgProc, 0, 102, nullptr);
    ASSERT_NE(dialog, 0u);
    // Loading may send sizes of its own, and these must not pass for the answer to the call below.
    seen.clear();
    WinSetWindowPos(dialog, 0, 0, 0, 400, 300, SWP_SIZE);
    process_test_events();
    const Seen* size = last_of(WM_SIZE);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->mp2, MAKEULONG(400, 300)) << "the size includes the title bar, as WinQueryWindowPos gives it";
    WinDestroyWindow(dialog);
}

// WM_INITDLG sees the controls and the creation data, and what it sets holds.
MRESULT EXPENTRY LimitingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_INITDLG) {
        // Here the first value is not the message's own parameter but the handle of field 300, or
        // 0 if the field did not exist yet.
        seen.push_back({hwnd, msg, WinWindowFromID(hwnd, 300), ULONGFROMMP(mp2)});
        WinSendDlgItemMsg(hwnd, 300, EM_SETTEXTLIMIT, MPFROMSHORT(5), MPVOID);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(Dialogs, InitDlgComesAfterTheControlsWithTheCreationData)
{
    int params = 0;
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, LimitingDlgProc, 0, 101, &params);
    ASSERT_NE(dialog, 0u);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].mp1, 0u) << "the name field exists during WM_INITDLG";
    // Only the address of `params` counts. It is cut down to a ULONG because that is how the
    // procedure noted it.
    EXPECT_EQ(seen[0].mp2, static_cast<ULONG>(reinterpret_cast<uintptr_t>(&params)));
    WinSetDlgItemText(dialog, 300, "abcdefgh");
    char text[16];
    WinQueryDlgItemText(dialog, 300, sizeof text, text);
    // The limit of 5 set during WM_INITDLG also cuts text the program sets. The buffer has room
    // for all eight letters, so the cut is not its doing.
    EXPECT_STREQ(text, "abcde");
    WinDestroyWindow(dialog);
}

struct KeyCase {
    const char* name;
    int key;
    ULONG result;
};

TEST_F(Dialogs, EnterPressesTheDefaultButtonAndEscCancels)
{
    const KeyCase cases[] = {
        // name     key               result
        {"Enter",   Qt::Key_Return,   DID_OK},
        {"Esc",     Qt::Key_Escape,   DID_CANCEL},
    };
    for (const KeyCase& c : cases) {
        seen.clear();
        // The lambda refers to `c`, which is still there when it runs: the WinDlgBox below ends
        // within the same round.
        when_dialog_active([&](HWND dialog) { click_key(window_of(dialog), c.key); });
        EXPECT_EQ(WinDlgBox(HWND_DESKTOP, 0, RecordingDlgProc, 0, 102, nullptr), c.result) << c.name;
        const Seen* command = last_of(WM_COMMAND);
        ASSERT_NE(command, nullptr) << c.name;
        // The low word of the first parameter is the command's id, and the dialog must end with
        // that same id.
        EXPECT_EQ(SHORT1FROMMP(MPFROMLONG(command->mp1)), c.result) << c.name;
    }
    // Enter comes from the default push button.
    when_dialog_active([&](HWND dialog) { click_key(window_of(dialog), Qt::Key_Return); });
    seen.clear();
    WinDlgBox(HWND_DESKTOP, 0, RecordingDlgProc, 0, 102, nullptr);
    ASSERT_NE(last_of(WM_COMMAND), nullptr);
    // The low word of the second parameter tells where the command came from: Enter has to press
    // the button, not just send its id.
    EXPECT_EQ(SHORT1FROMMP(MPFROMLONG(last_of(WM_COMMAND)->mp2)), CMDSRC_PUSHBUTTON);
}

TEST_F(Dialogs, TheCloseButtonCancels)
{
    when_dialog_active([](HWND dialog) { window_slot(dialog)->widget->close(); });
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, 0, RecordingDlgProc, 0, 102, nullptr), static_cast<ULONG>(DID_CANCEL));
    // The procedure must hear WM_CLOSE as well, so the toolkit may not simply close the window on
    // its own.
    ASSERT_NE(last_of(WM_CLOSE), nullptr);
}

TEST_F(Dialogs, AClickedPushButtonDismissesWithItsId)
{
    when_dialog_active([](HWND dialog) { click_control(WinWindowFromID(dialog, DID_OK)); });
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, 0, RecordingDlgProc, 0, 102, nullptr), static_cast<ULONG>(DID_OK));
}

int clientTimers = 0;
std::vector<bool> clientFocus;

MRESULT EXPENTRY CountingClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_TIMER)
        ++clientTimers;
    // The low word of the second parameter is true when the window gains the focus and false when
    // it loses it.
    if (msg == WM_SETFOCUS)
        clientFocus.push_back(SHORT1FROMMP(mp2) != 0);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(Dialogs, TheOwnersTimersTickAndItGetsTheFocusBack)
{
    HWND client = open_test_client(320, 200, CountingClientProc);
    ASSERT_NE(client, 0u);
    WinSetFocus(HWND_DESKTOP, client);
    process_test_events();
    clientTimers = 0;
    // Drops the focus the client got on opening, so the first entry is the loss to the dialog.
    clientFocus.clear();
    WinStartTimer(test_anchor_block(), client, 1, 10);
    int timersWhenUp = -1;
    bool ownerBlocked = false;
    when_dialog_active([&](HWND dialog) {
        // Counts from the moment the dialog is active, so ticks from before it do not help the
        // check.
        timersWhenUp = clientTimers;
        ownerBlocked = !window_slot(client)->widget->window()->isActiveWindow();
        // In 200 ms a 10 ms timer can tick about 20 times; asking for 5 leaves room on a busy
        // machine.
        QTimer::singleShot(200, [dialog] { click_key(window_of(dialog), Qt::Key_Escape); });
    });
    WinDlgBox(HWND_DESKTOP, client, RecordingDlgProc, 0, 102, nullptr);
    WinStopTimer(test_anchor_block(), client, 1);
    EXPECT_GE(clientTimers - timersWhenUp, 5) << "WM_TIMER reaches the owner during the dialog";
    EXPECT_TRUE(ownerBlocked);
    process_test_events();
    // With fewer than two entries, front and back would be the same one, or there would be none to
    // read.
    ASSERT_GE(clientFocus.size(), 2u);
    EXPECT_FALSE(clientFocus.front()) << "the dialog takes the focus";
    EXPECT_TRUE(clientFocus.back()) << "and gives it back when it closes";
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);
    close_test_client(client);
}

TEST_F(Dialogs, QuitInsideTheDialogEndsItAndTheOuterLoop)
{
    when_dialog_active([](HWND) { WinPostMsg(0, WM_QUIT, MPVOID, MPVOID); });
    WinDlgBox(HWND_DESKTOP, 0, RecordingDlgProc, 0, 102, nullptr);
    EXPECT_EQ(active_dialog(), 0u);
    QMSG message{};
    // WinGetMsg gives FALSE for WM_QUIT. A modal loop that kept the message to itself would leave
    // the program's main loop running.
    EXPECT_FALSE(WinGetMsg(test_anchor_block(), &message, 0, 0, 0)) << "the outer loop gets WM_QUIT too";
}

TEST_F(Dialogs, ALoadedDialogRunsUntilDismissed)
{
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingDlgProc, 0, 102, nullptr);
    ASSERT_NE(dialog, 0u);
    EXPECT_FALSE(WinIsWindowVisible(dialog));
    when_dialog_active([](HWND active) { WinDismissDlg(active, 77); });
    // The result is whatever number WinDismissDlg was given; it need not be the id of a button.
    EXPECT_EQ(WinProcessDlg(dialog), 77u);
    EXPECT_FALSE(WinIsWindowVisible(dialog));
    EXPECT_TRUE(WinIsWindow(0, dialog)) << "WinProcessDlg leaves the window for its caller";
    WinDestroyWindow(dialog);
    // A handle already destroyed and, below, an id with no template both give DID_ERROR at once,
    // with no loop run.
    EXPECT_EQ(WinProcessDlg(dialog), static_cast<ULONG>(DID_ERROR));
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, 0, RecordingDlgProc, 0, 4242, nullptr), static_cast<ULONG>(DID_ERROR));
}

// Destroys itself from inside its own modal loop, on a message it posted
// itself during WM_INITDLG.
MRESULT EXPENTRY SelfDestroyingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // Posted, not done on the spot, so that the destruction happens after WinDlgBox has begun to
    // take messages.
    if (msg == WM_INITDLG)
        WinPostMsg(hwnd, WM_USER, MPVOID, MPVOID);
    if (msg == WM_USER) {
        WinDestroyWindow(hwnd);
        // The window is gone, so its message must not go on to the default procedure.
        return 0;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(Dialogs, ADialogDestroyedInsideItsModalLoopEndsIt)
{
    // Nobody calls WinDismissDlg here; the loop has to notice that its window is gone and ends
    // with DID_CANCEL.
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, 0, SelfDestroyingDlgProc, 0, 102, nullptr), static_cast<ULONG>(DID_CANCEL));
    EXPECT_EQ(active_dialog(), 0u);
}

// What nobody answers fails the test within the watchdog's limit, named by
// its title, and is closed, so that the test goes on.
TEST_F(Dialogs, AModalDialogNobodyAnswersFailsTheTestByItsTitle)
{
    set_modal_watchdog_limit(300);
    // The macro passes only if the call reports one failure containing this text, so the
    // watchdog's complaint is the expected outcome here.
    EXPECT_NONFATAL_FAILURE(WinDlgBox(HWND_DESKTOP, 0, WinDefDlgProc, 0, 102, nullptr),
                            "the modal dialog \"About Quarn\" was still open after 300 ms");
    EXPECT_NONFATAL_FAILURE(WinMessageBox(HWND_DESKTOP, 0, "Nobody reads this.", "Unanswered", 0, MB_OK),
                            "the modal message box \"Unanswered\" was still open");
    // The limit is not tied to this test, so the short one would also hit slower dialogs in later
    // tests.
    set_modal_watchdog_limit(5000);
    EXPECT_EQ(active_dialog(), 0u);
}

// On WM_DESTROY the dialog still has its controls and can read them.
MRESULT EXPENTRY ReadingOnDestroyProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_DESTROY) {
        // Starts empty, so a failed read is noted as 0 and not as a chance letter.
        char text[16] = "";
        WinQueryDlgItemText(hwnd, 300, sizeof text, text);
        // The two values are the field's handle and the first letter of its text, read before the
        // default procedure sees the message.
        seen.push_back({hwnd, msg, WinWindowFromID(hwnd, 300), static_cast<ULONG>(text[0])});
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(Dialogs, TheDialogHearsOfItsDestructionBeforeItsControls)
{
    when_dialog_active([](HWND dialog) {
        // Sets the text while the dialog is up; the K found during WM_DESTROY shows that the field
        // still held it.
        WinSetDlgItemText(dialog, 300, "Kim");
        click_key(window_of(dialog), Qt::Key_Escape);
    });
    WinDlgBox(HWND_DESKTOP, 0, ReadingOnDestroyProc, 0, 101, nullptr);
    const Seen* destroy = last_of(WM_DESTROY);
    ASSERT_NE(destroy, nullptr);
    EXPECT_NE(destroy->mp1, 0u) << "the name field still exists";
    EXPECT_EQ(destroy->mp2, static_cast<ULONG>('K'));
}

TEST_F(Dialogs, TextsAreCodePage850)
{
    HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, RecordingDlgProc, 0, 101, nullptr);
    HWND field = WinWindowFromID(dialog, 300);
    auto* edit = static_cast<QLineEdit*>(window_slot(field)->widget);
    // In code page 850 the byte 0x81 is ü and 0xE1 is ß.
    WinSetWindowText(field, "Gr\x81\xE1");
    EXPECT_EQ(edit->text(), QString::fromUtf8("Grüß"));
    char text[16];
    // Counts bytes without the closing zero: four in code page 850, where UTF-8 would need six.
    EXPECT_EQ(WinQueryWindowText(field, sizeof text, text), 4);
    EXPECT_STREQ(text, "Gr\x81\xE1");
    WinSetWindowText(dialog, "Caf\x82");
    EXPECT_EQ(window_slot(dialog)->widget->windowTitle(), QString::fromUtf8("Café"));
    WinDestroyWindow(dialog);
}

TEST_F(Dialogs, TheDialogBackgroundIsThePalettes)
{
    QColor window = QApplication::palette("QDialog").color(QPalette::Window);
    // The toolkit's value carries opacity in its top byte, which the mask removes: 0xFFEFEFEF
    // becomes 0x00EFEFEF.
    EXPECT_EQ(static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0)), window.rgb() & 0xFFFFFFu);
}

}  // namespace
