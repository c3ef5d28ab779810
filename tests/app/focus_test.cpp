// Pausing when the window loses the focus and resuming when it comes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <QWindow>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "pm/win/testing.h"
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

// A menu of the frame, opened during play, holds the game still as the loss
// of the focus does, and the game runs again when the menu closes.
namespace {

void press_on(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(window, &release);
    pump_messages();
}

QWindow* main_window()
{
    return QApplication::focusWidget()->window()->windowHandle();
}

// Alt+G, as the player opens the Game menu; the menu that shows.
QWidget* open_game_menu()
{
    press_on(main_window(), Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
    return QApplication::activePopupWidget();
}

void press_in_menu(QWidget* menu, int key, const QString& text)
{
    press_on(menu->windowHandle(), key, Qt::NoModifier, text);
}

// Moves the menu's highlight to item `id` and presses Enter.
void choose_in_menu(QWidget* menu, USHORT id)
{
    auto* popup = qobject_cast<QMenu*>(menu);
    ASSERT_NE(popup, nullptr);
    for (QAction* action : popup->actions())
        if (action->data().toInt() == id) popup->setActiveAction(action);
    ASSERT_NE(popup->activeAction(), nullptr);
    ASSERT_EQ(popup->activeAction()->data().toInt(), id);
    press_in_menu(menu, Qt::Key_Return, QStringLiteral("\r"));
}

void escape_from(QWidget* menu)
{
    press_in_menu(menu, Qt::Key_Escape, QStringLiteral("\x1b"));
}

}  // namespace

namespace {

// A running game held still behind the menus, the client keeping the focus.
void expect_held_behind_the_menus()
{
    EXPECT_EQ(menuOpen, 1);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(timer_period(), 0u);
    EXPECT_EQ(focusPaused, 0) << "the client keeps the focus";
}

void expect_running_again()
{
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(menuOpen, 0);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(timer_period(), 30u);
}

}  // namespace

TEST_F(ShellTest, AnOpenMenuHoldsTheGameStillUntilItCloses)
{
    command(101);
    QWidget* menu = open_game_menu();
    ASSERT_NE(menu, nullptr);
    expect_held_behind_the_menus();
    escape_from(menu);
    expect_running_again();
}

// Alt alone lights the menu bar, which then has the keys: the game holds
// still until Alt again gives them back.
TEST_F(ShellTest, AltAloneHoldsTheGameWhileTheMenuBarHasTheKeys)
{
    command(101);
    press_on(main_window(), Qt::Key_Alt, Qt::AltModifier, QString());
    expect_held_behind_the_menus();
    press_on(main_window(), Qt::Key_Alt, Qt::AltModifier, QString());
    expect_running_again();
}

TEST_F(ShellTest, PauseGameChosenFromTheMenuLeavesTheGamePaused)
{
    command(101);
    QWidget* menu = open_game_menu();
    ASSERT_NE(menu, nullptr);
    choose_in_menu(menu, 103);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(menuOpen, 0);
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(item_checked(103));
    EXPECT_EQ(timer_period(), 0u);
    // The player's own pause: neither the focus nor another menu ends it.
    set_focus(false);
    set_focus(true);
    menu = open_game_menu();
    ASSERT_NE(menu, nullptr);
    escape_from(menu);
    EXPECT_EQ(paused, 1);
}

TEST_F(ShellTest, MenusHoldNothingOutsidePlayOrWithBackgroundRun)
{
    for (bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "background run" : "title");
        if (playing) {
            command(101);
            command(307);
        }
        QWidget* menu = open_game_menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menuOpen, 1);
        EXPECT_EQ(paused, 0);
        EXPECT_NE(timer_period(), 0u);
        escape_from(menu);
        EXPECT_EQ(menuOpen, 0);
        EXPECT_EQ(paused, 0);
    }
}

TEST_F(ShellTest, LosingTheFocusBehindAMenuKeepsTheGamePausedUntilItReturns)
{
    command(101);
    WinSendMsg(clientWindow, WM_INITMENU, MPFROMSHORT(1000), MPVOID);
    ASSERT_EQ(paused, 1);
    set_focus(false);
    WinSendMsg(clientWindow, WM_MENUEND, MPFROMSHORT(1000), MPVOID);
    EXPECT_EQ(paused, 1) << "the window has no focus yet";
    set_focus(true);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(focusPaused, 0);
    EXPECT_EQ(menuPaused, 0);
}

// The accelerators still work while a menu is open: a game they start or
// resume there waits behind the menu, and Ctrl+P does what choosing Pause
// Game from it does once the menu closes.
namespace {

void ctrl_key_in(QWidget* menu, int key, char letter)
{
    const QString text(QChar(letter - 'a' + 1));
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
    QCoreApplication::sendEvent(menu->windowHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, text);
    QCoreApplication::sendEvent(menu->windowHandle(), &release);
    pump_messages();
}

}  // namespace

TEST_F(ShellTest, KeysPressedInAnOpenMenuLeaveTheGameStillBehindIt)
{
    struct Case {
        const char* what;
        bool playing;       // a game runs when the menu opens
        bool playerPaused;  // and the player has paused it
        bool background;    // Background Run is on: the menu holds nothing
        int key;
        char letter;
        LONG pausedInMenu;  // while the menu is still open
        LONG pausedAfter;   // once the menu has closed
    };
    const Case cases[] = {
        // what                                       play   paused bg     key        letter  in  after
        {"Ctrl+P on a running game",                  true,  false, false, Qt::Key_P, 'p',    1,  1},
        {"Ctrl+P on a paused game",                   true,  true,  false, Qt::Key_P, 'p',    1,  0},
        {"Ctrl+N on the title",                       false, false, false, Qt::Key_N, 'n',    1,  0},
        // With Background Run Ctrl+P pauses and resumes at once, menu or not.
        {"Ctrl+P on a running game, Background Run",  true,  false, true,  Qt::Key_P, 'p',    1,  1},
        {"Ctrl+P on a paused game, Background Run",   true,  true,  true,  Qt::Key_P, 'p',    0,  0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backgroundRun = c.background ? 1 : 0;
        if (c.playing) command(101);
        if (c.playerPaused) command(103);
        QWidget* menu = open_game_menu();
        ASSERT_NE(menu, nullptr);
        ctrl_key_in(menu, c.key, c.letter);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the menu stays open";
        EXPECT_EQ(gameState, STATE_PLAYING);
        EXPECT_EQ(paused, c.pausedInMenu);
        EXPECT_EQ(timer_period(), c.pausedInMenu == 1 ? 0u : 30u);
        escape_from(QApplication::activePopupWidget());
        EXPECT_EQ(paused, c.pausedAfter);
        EXPECT_EQ(item_checked(103), c.pausedAfter == 1);
        EXPECT_EQ(timer_period(), c.pausedAfter == 1 ? 0u : 30u);
        command(102);
    }
}
