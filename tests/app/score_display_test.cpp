// The score display in the main window: only during play, the line it
// shows in the current language, as it stands through a pause and its
// repaint, and gone at once, to the last pel, when the game or the choice
// ends.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/added_menu_items.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/score_display.h"
#include "app/shell.h"
#include "play/level.h"
#include "play/state.h"
#include "store/quarn_ini.h"
#include "tests/app/score_pels.h"
#include "tests/app/shell_fixture.h"

namespace {

class ScoreDisplay : public ShellTest {
protected:
    void prepare_files() override
    {
        const std::string text = "score=on\n";
        put_file(QUARN_INI_FILE, std::vector<unsigned char>(text.begin(), text.end()));
    }
    void SetUp() override
    {
        // Every run the same levels: rocks that cross the display at the
        // moment a test counts its pels would take some away.
        savedClock = levelClock;
        levelClock = [] { return std::time_t{1}; };
        ShellTest::SetUp();
        // The test gives every tick itself.
        stop_frame_timer();
        backgroundRun = 1;
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        levelClock = savedClock;
    }

private:
    std::time_t (*savedClock)() = nullptr;
};

constexpr const char* firstLine = "score 00000  lives 3  level 01";

}  // namespace

TEST_F(ScoreDisplay, ShowsNothingOnTheTitleAndInformationScreens)
{
    ASSERT_EQ(showScore, 1);
    for (int t = 0; t < 2 * 200 + 10; ++t) {
        tick();
        if (t % 4 != 0) continue;
        ASSERT_EQ(display_pels(), 0u) << "tick " << t << " of state " << gameState;
        ASSERT_EQ(shown_score_line(), "");
    }
    command(ID_PLAY);
    EXPECT_TRUE(display_shows(firstLine)) << "at once";
    tick(30);
    EXPECT_TRUE(display_shows(firstLine)) << "after the intro";
}

TEST_F(ScoreDisplay, StaysAsItWasWhilePausedAndRepainted)
{
    command(ID_PLAY);
    tick(30);
    score = 1234;
    shield = 4000;
    tick();
    const std::string line = "score 01234  lives 3  level 01";
    ASSERT_TRUE(display_shows(line));
    const ULONG withBar = display_pels();
    command(ID_PAUSE);
    ASSERT_EQ(paused, 1);
    EXPECT_EQ(display_pels(), withBar);
    WinInvalidateRect(clientWindow, nullptr, TRUE);
    pump_messages();
    EXPECT_EQ(display_pels(), withBar) << "the repaint draws it again";
    EXPECT_TRUE(display_shows(line));
    command(ID_PAUSE);
    stop_frame_timer();
}

// Objects that fly across the display erase themselves in black, through
// its lines too: the next tick draws it again whole.
TEST_F(ScoreDisplay, MendsWhatObjectsCutOutOfIt)
{
    command(ID_PLAY);
    tick(30);
    const HPS hps = WinGetPS(clientWindow);
    const RECTL top{0, clientHeight * 19 / 20, clientWidth, clientHeight};
    WinFillRect(hps, &top, CLR_BLACK);
    WinReleasePS(hps);
    ASSERT_EQ(display_pels(1935), 0u);
    tick();
    EXPECT_TRUE(display_shows(firstLine));
}

// The shield's bar: as long as the charge, gone when the shield is down.
TEST_F(ScoreDisplay, DrawsTheShieldAsABarWhileItIsUp)
{
    command(ID_PLAY);
    tick(30);
    const ULONG lineOnly = display_pels();
    ASSERT_GT(lineOnly, 0u);
    struct Case {
        LONG shield;
        LONG length;  // page units
    };
    const Case cases[] = {{4000, 300}, {2000, 150}, {400, 30}, {2, -1}, {1000, 75}, {0, -1}};
    for (const Case& c : cases) {
        shield = c.shield + 1;  // a tick wears one off
        tick();
        // The bar is the only part of the display under its line.
        const RECTL bar = colour_box(0x008080, 1880, 1935);
        if (c.length < 0) {
            EXPECT_EQ(bar.xRight, 0) << "shield " << c.shield;
            EXPECT_EQ(display_pels(), lineOnly) << "shield " << c.shield;
            continue;
        }
        const RECTL line = colour_box(0x008080, 1935);
        EXPECT_EQ(bar.xLeft, line.xLeft) << "the bar starts under the line";
        EXPECT_NEAR(bar.xRight - 1 - bar.xLeft, c.length * clientWidth / 2000, 1) << "shield " << c.shield;
    }
}

// The choice switched off, the game quit or over, the language or the size
// changed: the display goes or changes at once, and leaves none of its pels.
TEST_F(ScoreDisplay, LeavesNoPelWhenItEndsOrChanges)
{
    command(ID_PLAY);
    tick(30);
    shield = 3000;
    tick();
    ASSERT_TRUE(display_shows(firstLine));
    command(ID_SHOW_SCORE);
    EXPECT_EQ(display_pels(), 0u) << "switched off";
    command(ID_SHOW_SCORE);
    EXPECT_TRUE(display_shows(firstLine)) << "switched on again";

    command(ID_LANGUAGE_FIRST + 3);
    EXPECT_TRUE(display_shows("Punkte 00000  Leben 3  Ebene 01"));
    command(ID_LANGUAGE_FIRST + 4);
    EXPECT_TRUE(display_shows("score 00000  vies 3  niveau 01"));
    command(ID_LANGUAGE_FIRST);

    WinSetWindowPos(frameWindow, HWND_TOP, 0, 0, 700, 500, SWP_SIZE);
    pump_messages();
    tick();
    EXPECT_TRUE(display_shows(firstLine)) << "at another size";
    EXPECT_EQ(display_pels(0), display_pels(1880)) << "nothing of it left where the page lay before";

    gameOver = 1;
    tick();
    EXPECT_EQ(display_pels(), 0u) << "game over";
    pump_messages();

    command(ID_PLAY);
    tick(30);
    ASSERT_GT(display_pels(), 0u);
    command(ID_QUIT_GAME);
    EXPECT_EQ(display_pels(), 0u) << "quit";
    EXPECT_EQ(shown_score_line(), "");
}
