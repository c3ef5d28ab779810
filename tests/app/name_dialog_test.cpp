// The name entry (dialog 101) and the About box (102) driven through the
// real dialogs: typing, Enter, Esc, the text limit, code page 850, and the
// game's pause while the dialog has the focus.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>
#include <cstring>

#include "app/about.h"
#include "app/hiscore_entry.h"
#include "app/mainwindow.h"
#include "app/name_dialog.h"
#include "app/shell.h"
#include "pm/win/window_table.h"
#include "store/hiscores.h"
#include "tests/app/name_entry_cases.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/pm_fixture.h"

namespace {

// Reads the live widget behind the dialog's name field, so it has to run while the dialog is still
// open. A missing field gives an empty string, which by itself looks the same as an empty field.
QString field_text(HWND dialog)
{
    WindowSlot* slot = window_slot(WinWindowFromID(dialog, ID_NAME_FIELD));
    return slot ? static_cast<QLineEdit*>(slot->widget)->text() : QString();
}

// WinDlgBox is modal and returns only once the dialog is dismissed, so each caller arms
// when_dialog_active first; with nothing armed to press a key, the call would wait on.
ULONG run_name_dialog()
{
    return WinDlgBox(HWND_DESKTOP, clientWindow, EnterHiScore, NULLHANDLE, ID_NAME_DIALOG, nullptr);
}

struct NameCase {
    const char* typed;       // UTF-8
    int closeKey;
    const char* shown;       // UTF-8, in the field before it closes
    const char* stored;      // code page 850, in enteredName afterwards
};

TEST_F(ShellTest, TheNameDialogStoresWhatWasTypedOnEnterAndNothingOnEsc)
{
    const NameCase cases[] = {
        // typed           close            shown           stored
        {"Zoe",            Qt::Key_Return,  "Zoe",          "Zoe"},
        {"Abcdefghi",      Qt::Key_Return,  "Abcdefghi",    "Abcdefghi"},   // nine: all of it
        {"Abcdefghij",     Qt::Key_Return,  "Abcdefghi",    "Abcdefghi"},   // no tenth
        {"José",           Qt::Key_Return,  "José",         "Jos\x82"},     // é is 0x82
        {"Gr€n",           Qt::Key_Return,  "Grn",          "Grn"},         // no euro sign in 850
        {"",               Qt::Key_Return,  "",             ""},
        {"Bob",            Qt::Key_Escape,  "Bob",          "Ann"},         // Esc reads nothing
    };
    for (const NameCase& c : cases) {
        // A known name goes in before each round, so a Return on an empty field (buffer becomes
        // "") can be told from Esc (buffer stays "Ann").
        std::strcpy(enteredName, "Ann");
        QString shown;
        when_dialog_active([&](HWND dialog) {
            type_text(window_of(dialog), QString::fromUtf8(c.typed));
            // Copied before the closing key, because the text is wanted as the open field shows
            // it.
            shown = field_text(dialog);
            click_key(window_of(dialog), c.closeKey);
        });
        run_name_dialog();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.typed;
        // Compares bytes, not characters: the é of "José" takes two bytes in the UTF-8 literal but
        // one, 0x82, in the buffer, so four bytes are expected.
        EXPECT_STREQ(enteredName, c.stored) << c.typed;
    }
}

TEST_F(ShellTest, TheNameDialogIsTitledAndStartsInTheNameField)
{
    QString title;
    HWND focus = 0, field = 0;
    when_dialog_active([&](HWND dialog) {
        title = window_slot(dialog)->widget->windowTitle();
        focus = WinQueryFocus(HWND_DESKTOP);
        field = WinWindowFromID(dialog, ID_NAME_FIELD);
        click_key(window_of(dialog), Qt::Key_Escape);
    });
    run_name_dialog();
    EXPECT_EQ(title, QStringLiteral("New Hi-Score!"));
    // Without this check, a missing field and no focus would both be 0 and the next comparison
    // would pass.
    EXPECT_NE(field, 0u);
    EXPECT_EQ(focus, field);
}

TEST_F(ShellTest, AGamePausedByTheDialogResumesWhenItCloses)
{
    // The client must hold the focus first, or the dialog would have none to take from it and the
    // game would not pause.
    WinSetFocus(HWND_DESKTOP, clientWindow);
    process_test_events();
    command(101);
    ASSERT_EQ(paused, 0);
    // Neither 0 nor 1, so the check for 1 also fails if the callback never ran.
    LONG pausedInside = -1;
    when_dialog_active([&](HWND dialog) {
        pausedInside = paused;
        click_key(window_of(dialog), Qt::Key_Return);
    });
    run_name_dialog();
    process_test_events();
    EXPECT_EQ(pausedInside, 1) << "the dialog takes the focus, which pauses the game";
    EXPECT_EQ(paused, 0) << "the focus comes back to the client, which resumes it";
    EXPECT_EQ(focusPaused, 0);
}

TEST_F(ShellTest, ANewHighScoreGetsTheNameTypedInTheDialog)
{
    for (const NameEntryCase& c : nameEntryCases) {
        // Refills the table every round; otherwise the 950 entered by the round before would still
        // be there to compete for the third row.
        default_hiscores();
        std::strcpy(enteredName, c.before);
        when_dialog_active([&](HWND dialog) {
            type_text(window_of(dialog), QString::fromLatin1(c.typed));
            click_key(window_of(dialog), c.accepted ? Qt::Key_Return : Qt::Key_Escape);
        });
        record_hiscore(950);
        EXPECT_STREQ(hiScores[2].name, c.stored) << c.before << " / " << c.typed << " / " << c.accepted;
        EXPECT_EQ(hiScores[2].score, 950u);
    }
}

// A key of 0 stands for no key: that case clicks the DID_OK button instead.
struct AboutCase {
    const char* name;
    int key;
};

TEST_F(ShellTest, TheAboutBoxClosesWithEnterEscOrItsButton)
{
    const AboutCase cases[] = {
        // name       key
        {"Enter",     Qt::Key_Return},
        {"Esc",       Qt::Key_Escape},
        {"Close",     0},
    };
    for (const AboutCase& c : cases) {
        QString title;
        when_dialog_active([&](HWND dialog) {
            title = window_slot(dialog)->widget->windowTitle();
            if (c.key)
                click_key(window_of(dialog), c.key);
            else
                click_control(WinWindowFromID(dialog, DID_OK));
        });
        run_about_box();
        EXPECT_EQ(title, QStringLiteral("About Quarn")) << c.name;
        // Checked every round, so a box left open by one way of closing is reported under that
        // case's name.
        EXPECT_EQ(active_dialog(), 0u) << c.name;
    }
}

}  // namespace
