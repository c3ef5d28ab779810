// A new high score takes its row, gets its name and is saved at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstring>
#include <memory>
#include <string>

#include "app/hiscore_entry.h"
#include "app/mainwindow.h"
#include "app/name_dialog.h"
#include "app/shell.h"
#include "play/state.h"
#include "store/hiscores.h"
#include "tests/app/shell_fixture.h"

namespace {

// While it lives, presses Esc in any modal dialog that opens, so that the
// name entry never waits for a person; Esc keeps enteredName as it was.
class NameDialogEscaper {
public:
    NameDialogEscaper() : timer_(std::make_unique<QTimer>())
    {
        QObject::connect(timer_.get(), &QTimer::timeout, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog->windowHandle() == nullptr) return;
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog->windowHandle(), &down);
            QApplication::sendEvent(dialog->windowHandle(), &up);
        });
        timer_->start(10);
    }

private:
    std::unique_ptr<QTimer> timer_;
};

void record(ULONG score)
{
    NameDialogEscaper escaper;
    record_hiscore(score);
}

std::string name_field(int row)
{
    return std::string(hiScores[row].name, HISCORE_NAME_SIZE);
}

std::string field(const char* bytes)
{
    return std::string(bytes, HISCORE_NAME_SIZE);
}

}  // namespace

TEST_F(ShellTest, InsertionFindsTheFirstLowerScoreAndMovesTheRestDown)
{
    struct Case {
        ULONG score;
        LONG row;
    };
    const Case cases[] = {
        {950, 2}, {2000, 1}, {2001, 0}, {100, 10}, {101, 9}, {0, 10}, {4294967295u, 0},
    };
    for (const Case& c : cases) {
        default_hiscores();
        EXPECT_EQ(insert_hiscore(c.score), c.row) << c.score;
    }
    default_hiscores();
    level = 7;
    ASSERT_EQ(insert_hiscore(950), 2);
    EXPECT_EQ(hiScores[2].score, 950u);
    EXPECT_EQ(hiScores[2].level, 7);
    EXPECT_STREQ(hiScores[2].name, "Mirel");  // until the caller names it
    const char* below[] = {"Mirel", "Tov", "Wumbly", "QX", "Brin", "Zelk", "Nopp"};
    for (int i = 0; i < 7; ++i) EXPECT_STREQ(hiScores[3 + i].name, below[i]);
    EXPECT_EQ(hiScores[9].score, 300u);  // Gret dropped out
    EXPECT_EQ(hiScores[1].score, 1000u);
}

TEST_F(ShellTest, ScoresCompareAsUnsignedNumbers)
{
    hiScores[0].score = 4294967295u;
    EXPECT_EQ(insert_hiscore(5000), 1);
    EXPECT_EQ(insert_hiscore(2147483648u), 1);
    EXPECT_EQ(hiScores[2].score, 5000u);
}

TEST_F(ShellTest, AnEmptyNameIsStoredAsVormack)
{
    level = 2;
    record(950);
    EXPECT_EQ(name_field(2), field("Vormack\0\0\0\0\0"));
    EXPECT_EQ(hiScores[2].level, 2);
}

TEST_F(ShellTest, OnlyTheNameUpToItsTerminatorIsCopied)
{
    std::strcpy(enteredName, "Bo");
    record(1500);  // below Pemba, over KOR4100's old field
    EXPECT_EQ(name_field(1), field("Bo\0" "4100\0\0\0\0\0"));
    EXPECT_EQ(name_field(2), field("KOR4100\0\0\0\0\0"));
    std::strcpy(enteredName, "Abcdefghi");
    record(3000);
    EXPECT_EQ(name_field(0), field("Abcdefghi\0\0\0"));
}

TEST_F(ShellTest, AnEnteredNameWithoutTerminatorStopsAtItsBuffer)
{
    std::memset(enteredName, 'Z', sizeof enteredName);
    record(3000);
    EXPECT_EQ(name_field(0), field("ZZZZZZZZZZ\0\0"));
}

TEST_F(ShellTest, ANewHighScoreIsSavedAtOnce)
{
    std::strcpy(enteredName, "Ann");
    {
        NameDialogEscaper escaper;
        WinSendMsg(clientWindow, UM_ENTERHISCORE, MPFROMLONG(950), MPVOID);
        record_hiscore(950);  // a second one with the same score goes below
    }
    const auto bytes = file_bytes(HISCORE_FILE);
    ASSERT_EQ(bytes.size(), HISCORE_FILE_SIZE);
    for (int row : {2, 3}) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[row * 20]), 4), std::string("Ann\0", 4));
        EXPECT_EQ(bytes[row * 20 + 12], 950 & 0xFF);
        EXPECT_EQ(bytes[row * 20 + 13], 950 >> 8);
    }
}

TEST_F(ShellTest, AScoreThatDoesNotEnterChangesNothing)
{
    std::remove(HISCORE_FILE);
    record(100);
    EXPECT_TRUE(scratch->entries().empty());
    EXPECT_STREQ(hiScores[9].name, "Gret");
}
