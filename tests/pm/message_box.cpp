// Message boxes: the test answer, the real modal box, and the fatal path of
// a box followed by DosExit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "pm/dlg/testing.h"
#include "pm/os2.h"
#include "tests/pm/standard_frame.h"
#include "tests/support/pm_fixture.h"

namespace {

// Drives WinMessageBox in two ways: with an answer function installed through
// PmSetMessageBoxAnswer, which replies in place of a box, and with a real QMessageBox. A real box
// holds its caller until it is answered, so those tests first queue a zero-delay timer whose
// callback runs while the box is up, reads it and clicks a button. What the callback saw is stored
// in locals and compared once the call has returned.
std::string lastText, lastCaption;
ULONG lastStyle = 0;

// Copies the strings, so that they can be compared after the call whatever becomes of the caller's
// pointers. MBID_NO is a reply that an MB_OK box has no button for, so getting it back proves that
// it came from here.
ULONG AnswerNo(PCSZ text, PCSZ caption, ULONG style)
{
    lastText = text;
    lastCaption = caption;
    lastStyle = style;
    return MBID_NO;
}

ULONG AnswerOk(PCSZ, PCSZ, ULONG)
{
    return MBID_OK;
}

TEST(MessageBox, AnInstalledAnswerIsGivenWithoutABox)
{
    test_anchor_block();
    PmSetMessageBoxAnswer(AnswerNo);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "Out of memory", "Quarn error", 0, MB_OK | MB_ICONEXCLAMATION),
              static_cast<ULONG>(MBID_NO));
    // Taken out before the checks: left installed, it would also answer the later tests that need
    // a real box.
    PmSetMessageBoxAnswer(nullptr);
    EXPECT_EQ(lastText, "Out of memory");
    EXPECT_EQ(lastCaption, "Quarn error");
    EXPECT_EQ(lastStyle, 0x20u);
}

// One row: the style passed in, what the box must show for it, the button to press and the result
// expected. The pressed button must be among the row's buttons, because the callback clicks it
// without a null check.
struct BoxCase {
    ULONG style;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton press;
    ULONG answer;
};

TEST(MessageBox, TheRealBoxShowsTheStylesIconAndButtons)
{
    test_anchor_block();
    const BoxCase cases[] = {
        // style                              icon                       buttons                                     press                 answer
        {MB_OK | MB_ICONEXCLAMATION,          QMessageBox::Warning,      QMessageBox::Ok,                            QMessageBox::Ok,      MBID_OK},
        {MB_OKCANCEL | MB_ICONHAND,           QMessageBox::Critical,     QMessageBox::Ok | QMessageBox::Cancel,      QMessageBox::Cancel,  MBID_CANCEL},
        {MB_YESNO | MB_ICONQUESTION,          QMessageBox::Question,     QMessageBox::Yes | QMessageBox::No,         QMessageBox::Yes,     MBID_YES},
        {MB_YESNO | MB_ICONASTERISK,          QMessageBox::Information,  QMessageBox::Yes | QMessageBox::No,         QMessageBox::No,      MBID_NO},
    };
    for (const BoxCase& c : cases) {
        // No row expects NoIcon or an empty button set, so a callback that never ran cannot pass
        // the checks below.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QString title, text;
        // Answers the box once it is up, as a person would.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            buttons = box->standardButtons();
            title = box->windowTitle();
            text = box->text();
            // The click ends the box and lets WinMessageBox return, so everything is read from the
            // box before it.
            box->button(c.press)->click();
        });
        EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "Some text", "A caption", 0, c.style), c.answer) << c.style;
        EXPECT_EQ(icon, c.icon) << c.style;
        EXPECT_EQ(buttons, c.buttons) << c.style;
        EXPECT_EQ(title, QStringLiteral("A caption"));
        EXPECT_EQ(text, QStringLiteral("Some text"));
    }
}

// The box opens centred over its owner's window, wherever that stands, and on
// the screen.
TEST(MessageBox, TheBoxOpensCentredOverItsOwner)
{
    StandardFrame w;
    w.open();
    WinSetWindowPos(w.frame, HWND_TOP, 40, 60, 500, 400, SWP_MOVE | SWP_SIZE);
    process_test_events();
    QRect owner = window_slot(w.frame)->widget->frameGeometry();
    QRect opened;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        opened = box->frameGeometry();
        box->button(QMessageBox::Ok)->click();
    });
    // The owner passed is the client window, yet the centre expected is that of the whole frame
    // around it.
    WinMessageBox(HWND_DESKTOP, w.client, "Some text", "A caption", 0, MB_OK);
    // QRect::center() gives whole pixels, so odd and even sizes round differently; two pixels of
    // slack absorb that.
    EXPECT_LE(std::abs(opened.center().x() - owner.center().x()), 2) << opened.x();
    EXPECT_LE(std::abs(opened.center().y() - owner.center().y()), 2) << opened.y();
    w.close();
}

// While the box is up the program's procedures hear nothing, not even the
// client losing the keyboard to the box; the keyboard comes back after it.
TEST(MessageBox, TheProgramHearsNothingWhileTheBoxIsUp)
{
    StandardFrame w;
    w.open();
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
    seen_messages().clear();
    size_t seenWhileUp = 0;
    bool boxWasUp = false;
    QTimer::singleShot(0, [&] {
        // Run inside the box's own wait, so that the focus change has been delivered before the
        // messages are counted. Counted earlier, zero would prove nothing.
        process_test_events();  // the box takes the keyboard
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        boxWasUp = box != nullptr;
        seenWhileUp = seen_messages().size();
        if (box)
            box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, w.frame, "Some text", "A caption", 0, MB_OK), static_cast<ULONG>(MBID_OK));
    EXPECT_TRUE(boxWasUp);
    EXPECT_EQ(seenWhileUp, 0u);
    process_test_events();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
    // Checked after the focus has returned: the client must be told neither of losing the keyboard
    // nor of getting it back.
    for (const SeenMessage& s : seen_messages())
        EXPECT_NE(s.msg, static_cast<ULONG>(WM_SETFOCUS)) << s.mp2;
    w.close();
}

// EXPECT_EXIT runs the block in a child process, so neither the exit nor the installed answer
// touches the other tests.
TEST(MessageBoxDeathTest, AFatalBoxThenDosExitEndsWithTheStatus)
{
    EXPECT_EXIT(
        {
            test_anchor_block();
            PmSetMessageBoxAnswer(AnswerOk);
            WinMessageBox(HWND_DESKTOP, 0, "Out of memory", "LList Error", 0, MB_OK | MB_ICONEXCLAMATION);
            DosExit(EXIT_PROCESS, 255);
        },
        testing::ExitedWithCode(255), "");
}

}  // namespace
