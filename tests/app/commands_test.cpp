// The menu commands: new game, pause, quit, exit and the options.
#include <gtest/gtest.h>

#include <array>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "objects/lists.h"
#include "play/state.h"
#include "pm/win/testing.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/dialog_driver.h"

namespace {

// The period of the frame timer; the tests below read 0 as a stopped timer.
ULONG timer_period()
{
    return PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID);
}

// Everything a command could change, to see that one changes nothing.
std::array<LONG, 24> snapshot()
{
    // The array size must follow this list: with fewer values than 24 the rest would silently be 0
    // and compare equal. The cast is needed because braces do not allow narrowing from ULONG.
    return {gameState, stateTimer, paused,  focusPaused, backgroundRun, controlsHidden, detailLevel, saveOnExit,
            burstLarge, exhaustCount, score, lives, level, shield, fireDelay, gunMode,
            static_cast<LONG>(timer_period()), item_checked(103), item_disabled(101), item_disabled(102),
            item_disabled(103), item_checked(204), item_checked(307), item_checked(308)};
}

}  // namespace

TEST_F(ShellTest, PlayStartsAGameWithTheNewGameValues)
{
    // Commands go by item id here: 101 starts a game, 102 quits it and 103 pauses or resumes.
    command(101);
    EXPECT_EQ(gameState, STATE_PLAYING);
    EXPECT_EQ(stateTimer, 25);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(level, 1);
    // An ASSERT, since the lines below dereference the ship.
    ASSERT_NE(playerShip, nullptr);
    EXPECT_EQ(playerShip->type, TYPE_SHIP);
    EXPECT_EQ(playerShip->x, 1000);
    EXPECT_EQ(playerShip->y, 1000);
    EXPECT_EQ(playerShip->facing, 0);
    EXPECT_EQ(playerShip->speed, 0.0f);
    EXPECT_EQ(playerShip->drawMode, DRAW_POLYLINE);
    EXPECT_EQ(playerShip->life, 0);
    EXPECT_EQ(playerShip->color, CLR_RED);
    EXPECT_EQ(playerShip->pointCount, 5);
    // Made outside the lists; the level set-up puts it into the world.
    bool listed = false;
    // Compares addresses, so a second ship with the same values would not count.
    for (ObjectNode* node = worldList.head; node; node = node->next) listed = listed || node->object == playerShip;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(item_disabled(101));
    EXPECT_FALSE(item_disabled(102));
    EXPECT_FALSE(item_disabled(103));
}

TEST_F(ShellTest, NewGameResetsWhatTheLastGameLeftExceptTheFireCooldown)
{
    command(101);
    // Each value differs from what a new game sets, such as fireDelay 4 against 8, so a reset that
    // is left out shows up.
    score = 4321;
    lives = 1;
    level = 7;
    shield = 900;
    gunMode = 2;
    rearGun = 1;
    missileLife = 32;
    fireDelay = 4;
    turnStep = 3;
    fireCooldown = 6;
    // Play is disabled while a game runs, so the old game is quit before the new one starts.
    command(102);
    command(101);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(shield, 0);
    EXPECT_EQ(gunMode, 1);
    EXPECT_EQ(rearGun, 0);
    EXPECT_EQ(missileLife, 20);
    EXPECT_EQ(fireDelay, 8);
    EXPECT_EQ(turnStep, 10);
    EXPECT_EQ(paused, 0);
    // The one value carried over: still the 6 set above.
    EXPECT_EQ(fireCooldown, 6);
}

TEST_F(ShellTest, FrameTimerRunsAt31UntilTheFirstResumeAndStopsWhilePaused)
{
    EXPECT_EQ(timer_period(), 31u);
    command(101);
    // Starting a game leaves the timer as it was; only the resume further down sets it anew, with
    // 30 in place of 31.
    EXPECT_EQ(timer_period(), 31u);
    command(103);
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(item_checked(103));
    EXPECT_EQ(timer_period(), 0u);
    command(103);
    EXPECT_EQ(paused, 0);
    EXPECT_FALSE(item_checked(103));
    EXPECT_EQ(timer_period(), 30u);
}

TEST_F(ShellTest, QuitWhilePausedReturnsToTheTitleWithTheTimerRunning)
{
    command(101);
    command(103);
    command(102);
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_EQ(stateTimer, 200);
    EXPECT_EQ(paused, 0);
    // The pause had stopped the timer, so quitting has to start it again or the title would stand
    // still. It gets the period of a resume, 30.
    EXPECT_EQ(timer_period(), 30u);
    EXPECT_FALSE(item_checked(103));
    EXPECT_TRUE(item_disabled(103));
    EXPECT_TRUE(item_disabled(102));
    EXPECT_FALSE(item_disabled(101));
    // Quitting also empties both object lists, so nothing of the game is left on the title.
    EXPECT_EQ(worldList.head, nullptr);
    EXPECT_EQ(effectList.head, nullptr);
}

TEST_F(ShellTest, CommandsWithoutEffectChangeNothing)
{
    struct Case {
        const char* what;
        LONG state;
        USHORT id;
    };
    const Case cases[] = {
        {"pause on the title", STATE_TITLE, 103},
        {"pause on the information screen", STATE_INFO, 103},
        {"the Esc accelerator", STATE_TITLE, 104},
        {"the Esc accelerator in play", STATE_PLAYING, 104},
        {"an id no item has", STATE_TITLE, 4242},
        {"id 0", STATE_PLAYING, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the variable is set, no game is started. The snapshot comes after it, so this
        // change is not taken for an effect of the command.
        gameState = c.state;
        const auto before = snapshot();
        command(c.id);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(ShellTest, KeyMappingPausesARunningGameOnlyWhileItIsOpen)
{
    // The dialog is closed with Esc once it is up; meanwhile the game is paused.
    LONG pausedInside = -1;
    // Has to be called before each command 309: the checks right after that command rely on the
    // dialog having opened and closed by then, so the Esc must already be arranged.
    auto cancel_when_up = [&pausedInside] {
        when_dialog_active([&pausedInside](HWND dialog) {
            pausedInside = paused;
            click_key(window_of(dialog), Qt::Key_Escape);
        });
    };
    command(101);
    cancel_when_up();
    command(309);
    EXPECT_EQ(pausedInside, 1);
    EXPECT_EQ(paused, 0);
    // Closing the dialog resumes the game as the player would, hence 30 and not the 31 from the
    // start.
    EXPECT_EQ(timer_period(), 30u);

    // Now the player has paused first. The dialog must not end a pause it did not begin, so the
    // game stays paused and the timer stopped afterwards.
    command(103);
    cancel_when_up();
    command(309);
    EXPECT_EQ(pausedInside, 1);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(timer_period(), 0u);
}

TEST_F(ShellTest, BackgroundRunToggles)
{
    // Starts from off, unlike save-on-exit below, which starts from on; the second command has to
    // bring the first state back.
    command(307);
    EXPECT_EQ(backgroundRun, 1);
    EXPECT_TRUE(item_checked(307));
    command(307);
    EXPECT_EQ(backgroundRun, 0);
    EXPECT_FALSE(item_checked(307));
}

TEST_F(ShellTest, SaveOnExitToggles)
{
    // The check mark is tested before any command, so the start value counts as well as the two
    // flips.
    EXPECT_TRUE(item_checked(204));
    command(204);
    EXPECT_EQ(saveOnExit, 0);
    EXPECT_FALSE(item_checked(204));
    command(204);
    EXPECT_EQ(saveOnExit, 1);
    EXPECT_TRUE(item_checked(204));
}

TEST_F(ShellTest, ExitEndsTheMessageLoop)
{
    command(199);
    // Whatever else is waiting (a frame tick, a paint) comes before or after
    // it; the loop must end, and by WM_QUIT.
    QMSG message{};
    int taken = 0;
    // WinGetMsg returns FALSE on WM_QUIT, which leaves that message in `message` for the check
    // below. The limit of 1000 turns a loop that never ends into a failure, because the last
    // message taken is then some other one.
    while (WinGetMsg(anchorBlock, &message, NULLHANDLE, 0, 0) && taken < 1000) {
        ++taken;
        WinDispatchMsg(anchorBlock, &message);
    }
    EXPECT_EQ(message.msg, static_cast<ULONG>(WM_QUIT));
}
