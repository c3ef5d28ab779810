// The three game states and the attract loop between games.
#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "objects/lists.h"
#include "objects/text.h"
#include "play/state.h"
#include "tests/app/shell_fixture.h"

// 199 ticks take the timer from 200 to 1, and the 200th changes the state and reloads it. The
// second round shows that a title reached from the information screen lasts as long as the first
// one.
TEST_F(ShellTest, AttractLoopAlternates200TitleAnd200InformationTicks)
{
    ASSERT_EQ(gameState, STATE_TITLE);
    ASSERT_EQ(stateTimer, 200);
    for (int round = 0; round < 2; ++round) {
        tick(199);
        EXPECT_EQ(gameState, STATE_TITLE);
        EXPECT_EQ(stateTimer, 1);
        tick();
        EXPECT_EQ(gameState, STATE_INFO);
        EXPECT_EQ(stateTimer, 200);
        tick(199);
        EXPECT_EQ(gameState, STATE_INFO);
        tick();
        EXPECT_EQ(gameState, STATE_TITLE);
        EXPECT_EQ(stateTimer, 200);
    }
}

TEST_F(ShellTest, EndOfTheInformationScreenFreesItsText)
{
    gameState = STATE_INFO;
    // Two ticks are left: the first must keep the text, the second ends the screen and must empty
    // the list.
    stateTimer = 2;
    text_to_glyphs(1800, 0, "%s", "keys");
    tick();
    EXPECT_NE(effectList.head, nullptr);
    tick();
    EXPECT_EQ(effectList.head, nullptr);
    EXPECT_EQ(gameState, STATE_TITLE);
}

TEST_F(ShellTest, EveryTitleTickRestoresTheGameMenuBetweenGames)
{
    EXPECT_FALSE(item_disabled(101));
    EXPECT_TRUE(item_disabled(102));
    EXPECT_TRUE(item_disabled(103));
    // In the second parameter the first half is the mask and the second the new value. All three
    // items are set to the opposite of what the title needs, so the tick has to correct each one.
    WinSendMsg(menuWindow, MM_SETITEMATTR, MPFROM2SHORT(101, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    WinSendMsg(menuWindow, MM_SETITEMATTR, MPFROM2SHORT(102, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
    WinSendMsg(menuWindow, MM_SETITEMATTR, MPFROM2SHORT(103, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
    tick();
    EXPECT_FALSE(item_disabled(101));
    EXPECT_TRUE(item_disabled(102));
    EXPECT_TRUE(item_disabled(103));
}

TEST_F(ShellTest, PlayingTickLowersTheFireCooldown)
{
    command(101);
    ASSERT_EQ(gameState, STATE_PLAYING);
    // Goes 2, 1, 0 and then stays at 0 instead of turning negative.
    fireCooldown = 2;
    tick();
    EXPECT_EQ(fireCooldown, 1);
    tick();
    EXPECT_EQ(fireCooldown, 0);
    tick();
    EXPECT_EQ(fireCooldown, 0);
}

TEST_F(ShellTest, UnknownStateDoesNothingOnATick)
{
    gameState = 7;
    // Not zero, so that a countdown in an unknown state would show.
    stateTimer = 5;
    tick();
    EXPECT_EQ(gameState, 7);
    EXPECT_EQ(stateTimer, 5);
}
