// Mouse buttons reach the controls, and are the game's alone while the mouse steers.
#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "controls/bindings.h"
#include "tests/app/shell_fixture.h"

namespace {

// Returns the window procedure's answer: 1 when the game consumed the button message, 0 when it
// did not.
LONG send_button(ULONG msg)
{
    return LONGFROMMR(WinSendMsg(clientWindow, msg, MPFROM2SHORT(10, 10), MPVOID));
}

}  // namespace

TEST_F(ShellTest, ButtonMessagesSetAndClearTheButtonFlags)
{
    struct Case {
        ULONG msg;
        int input;  // mouseInputState entry of the button
        LONG down;
    };
    const Case cases[] = {
        {WM_BUTTON1DOWN, 5, 1}, {WM_BUTTON1UP, 5, 0},
        {WM_BUTTON2DOWN, 6, 1}, {WM_BUTTON2UP, 6, 0},
        {WM_BUTTON3DOWN, 7, 1}, {WM_BUTTON3UP, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        // Starts the flag at the opposite of the expected value, 0 before a press and 1 before a
        // release, so a message that does nothing fails the case.
        mouseInputState[c.input] = 1 - c.down;
        send_button(c.msg);
        EXPECT_EQ(mouseInputState[c.input], c.down);
    }
}

TEST_F(ShellTest, DoubleClicksAreNotButtonPresses)
{
    for (ULONG msg : {WM_BUTTON1DBLCLK, WM_BUTTON2DBLCLK, WM_BUTTON3DBLCLK}) send_button(msg);
    // The sum is zero only if none of the three flags was set, as a flag is either 0 or 1.
    EXPECT_EQ(mouseInputState[5] + mouseInputState[6] + mouseInputState[7], 0);
}

TEST_F(ShellTest, ButtonsAreConsumedOnlyWhileTheMouseSteersAGame)
{
    // Consuming needs both conditions: mouse control without a game gives 0, with a game 1, and a
    // running game without mouse control 0 again. Releases are consumed like presses.
    mouseControl = 1;
    EXPECT_EQ(send_button(WM_BUTTON1DOWN), 0);
    command(101);
    EXPECT_EQ(send_button(WM_BUTTON1DOWN), 1);
    EXPECT_EQ(send_button(WM_BUTTON3UP), 1);
    mouseControl = 0;
    EXPECT_EQ(send_button(WM_BUTTON1DOWN), 0);
}
