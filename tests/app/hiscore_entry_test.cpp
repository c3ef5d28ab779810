// A new high score takes its row, gets its name and is saved at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/hiscore_entry.h"
#include "app/mainwindow.h"
#include "app/name_dialog.h"
#include "app/shell.h"
#include "play/state.h"
#include "pm/gpi/testing.h"
#include "store/hiscores.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/pm_fixture.h"

namespace {

// Records `score` while the name dialog, once it is up, gets `typed` and OK,
// or Esc when `escape` is set.
void record(ULONG score, const char* typed = "", bool escape = false)
{
    const std::string text = typed;
    bool asked = false;
    when_dialog_active([&](HWND dialog) {
        asked = dialog != 0;
        if (!dialog) return;
        QWindow* window = window_of(dialog);
        type_text(window, QString::fromLatin1(text.c_str()));
        click_key(window, escape ? Qt::Key_Escape : Qt::Key_Return);
    });
    record_hiscore(score);
    EXPECT_TRUE(asked) << "no name dialog for " << score;
}

// Pels in the colour of text on the client's surface between two heights of
// the page.
int text_pels(LONG bottom, LONG top)
{
    int pels = 0;
    for (LONG y = bottom * clientHeight / 2000; y <= top * clientHeight / 2000; ++y)
        for (LONG x = 0; x < clientWidth; ++x)
            if (PmQuerySurfacePel(clientWindow, x, y) == 0xFFFF00) ++pels;
    return pels;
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
    record(1500, "Bo");  // below Pemba, over KOR4100's old field
    EXPECT_EQ(name_field(1), field("Bo\0" "4100\0\0\0\0\0"));
    EXPECT_EQ(name_field(2), field("KOR4100\0\0\0\0\0"));
    // Nine characters are stored whole; the field takes no tenth.
    record(3000, "Abcdefghij");
    EXPECT_EQ(name_field(0), field("Abcdefghi\0\0\0"));
}

TEST_F(ShellTest, EscKeepsTheNameOfTheLastEntry)
{
    record(1500, "Bo");
    record(1200, "Xy", true);
    EXPECT_STREQ(hiScores[2].name, "Bo");
    EXPECT_STREQ(enteredName, "Bo");
}

TEST_F(ShellTest, AnEnteredNameWithoutTerminatorStopsAtItsBuffer)
{
    std::memset(enteredName, 'Z', sizeof enteredName);
    record(3000, "", true);
    EXPECT_EQ(name_field(0), field("ZZZZZZZZZZ\0\0"));
}

TEST_F(ShellTest, ANewHighScoreIsSavedAtOnce)
{
    bool asked = false;
    when_dialog_active([&asked](HWND dialog) {
        asked = dialog != 0;
        if (!dialog) return;
        type_text(window_of(dialog), "Ann");
        click_key(window_of(dialog), Qt::Key_Return);
    });
    WinSendMsg(clientWindow, UM_ENTERHISCORE, MPFROMLONG(950), MPVOID);
    EXPECT_TRUE(asked);
    record(950, "", true);  // a second one with the same score goes below, Esc keeps Ann
    const auto bytes = file_bytes(HISCORE_FILE);
    ASSERT_EQ(bytes.size(), HISCORE_FILE_SIZE);
    for (int row : {2, 3}) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[row * 20]), 4), std::string("Ann\0", 4));
        EXPECT_EQ(bytes[row * 20 + 12], 950 & 0xFF);
        EXPECT_EQ(bytes[row * 20 + 13], 950 >> 8);
    }
}

TEST_F(ShellTest, TheNameIsAskedOverTheFrameInWhichTheGameEnded)
{
    // Only the test's own tick runs; the game's last ship has just gone.
    stop_frame_timer();
    WinSetFocus(HWND_DESKTOP, clientWindow);
    pump_messages();
    gameState = STATE_PLAYING;
    stateTimer = 0;
    gameOver = 1;
    gameOverTimer = 150;
    score = 950;
    int gameOverPels = -1, scorePels = -1;
    when_dialog_active([&](HWND dialog) {
        gameOverPels = text_pels(1160, 1240);
        scorePels = text_pels(760, 840);
        if (dialog) click_key(window_of(dialog), Qt::Key_Escape);
    });
    tick();  // "game over", the score, and the score posted for the table
    pump_messages();
    EXPECT_GT(gameOverPels, 0) << "\"game over\" is not on the screen behind the dialog";
    EXPECT_GT(scorePels, 0) << "the score is not on the screen behind the dialog";
    EXPECT_EQ(hiScores[2].score, 950u);
}

TEST_F(ShellTest, AScoreThatDoesNotEnterChangesNothing)
{
    std::remove(HISCORE_FILE);
    record_hiscore(100);
    EXPECT_TRUE(scratch->entries().empty());
    EXPECT_STREQ(hiScores[9].name, "Gret");
}
