// Pausing when the window loses the focus and resuming when it comes back.
#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "pm/testing.h"
#include "tests/app/shell_fixture.h"

namespace {

ULONG timer_period()
{
    return PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID);
}

}  // namespace

TEST_F(ShellTest, FocusPauseEndsByItselfWhenTheFocusReturns)
{
    command(101);
    set_focus(false);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(focusPaused, 1);
    EXPECT_EQ(timer_period(), 0u);
    EXPECT_TRUE(item_checked(103));
    set_focus(true);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(focusPaused, 0);
    EXPECT_EQ(timer_period(), 30u);
    EXPECT_FALSE(item_checked(103));
}

TEST_F(ShellTest, PlayersPauseSurvivesTheFocusComingBack)
{
    command(101);
    command(103);
    set_focus(false);
    EXPECT_EQ(focusPaused, 0);
    set_focus(true);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(timer_period(), 0u);
}

TEST_F(ShellTest, FocusPauseCanBeEndedByThePlayer)
{
    command(101);
    set_focus(false);
    command(103);
    EXPECT_EQ(paused, 0);
    // The stale focus mark is cleared when the focus returns, and pauses nothing.
    set_focus(true);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(focusPaused, 0);
}

TEST_F(ShellTest, BackgroundRunKeepsTheGameTickingWithoutTheFocus)
{
    command(101);
    command(307);
    set_focus(false);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(timer_period(), 31u);
}

TEST_F(ShellTest, FocusChangesOutsidePlayPauseNothing)
{
    set_focus(false);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(focusPaused, 0);
    EXPECT_EQ(timer_period(), 31u);
    set_focus(true);
    EXPECT_EQ(timer_period(), 31u);
}
