// Full screen from the game's side: F11 and Alt+Enter, the check mark and
// Quarn.ini, the playfield on the square in the middle of the screen, Frame
// Controls meanwhile, the window manager's own full screen, the menus over a
// full-screen game, and a start in full screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "app/added_menu_items.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
#include "app/states.h"
#include "pm/gpi/testing.h"
#include "pm/win/full_screen.h"
#include "pm/win/testing.h"
#include "pm/win/window_table.h"
#include "store/quarn_ini.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/pm_fixture.h"

namespace {

// Switches full screen by simulated key events or by menu commands, then compares the shell's
// globals with what the window layer, the menu check mark and the ini text report. Rectangles read
// before a switch serve as the expected layout after it. A start that is already in full screen
// has no earlier rectangle, so its expected window is computed from the screen size. Pending
// events are processed between a menu command and the size checks that follow it.
constexpr ULONG RED = 0xFF0000;

SWP window_pos(HWND hwnd)
{
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

void expect_same_place(const SWP& got, const SWP& want)
{
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.cx, want.cx);
    EXPECT_EQ(got.cy, want.cy);
}

LONG screen_width()
{
    return WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
}

LONG screen_height()
{
    return WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
}

// The newline is part of the search, so "fullscreen=on" matches only where the value ends there,
// and a last line without a newline is not found.
bool ini_holds(const std::string& line)
{
    const auto bytes = file_bytes(QUARN_INI_FILE);
    return std::string(bytes.begin(), bytes.end()).find(line + "\n") != std::string::npos;
}

QWindow* main_window()
{
    return window_slot(frameWindow)->widget->windowHandle();
}

class FullScreenCommand : public ShellTest {};

// The game as a 1920 x 1080 screen shows it, in the run of these tests that
// has one.
class WideScreen : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (screen_width() != 1920 || screen_height() != 1080)
            GTEST_SKIP() << "needs the 1920 x 1080 screen of the full-screen suites' own run";
    }
};

// The same with field=stretch in Quarn.ini.
class WideScreenStretched : public WideScreen {
protected:
    void prepare_files() override
    {
        const std::string text = "field=stretch\n";
        put_file(QUARN_INI_FILE, std::vector<unsigned char>(text.begin(), text.end()));
    }
};

class FullScreenStart : public ShellTest {
protected:
    // The setting is written in this hook and not in the test body, because the test checks the
    // state the program starts with.
    void prepare_files() override
    {
        const std::string text = "fullscreen=on\n";
        put_file(QUARN_INI_FILE, std::vector<unsigned char>(text.begin(), text.end()));
    }
};

}  // namespace

TEST_F(FullScreenCommand, F11AndAltEnterToggleItAndTheOtherKeysStillWork)
{
    const SWP frame = window_pos(frameWindow);
    press_key(Qt::Key_F11, Qt::NoModifier);
    EXPECT_EQ(fullScreenOn, 1);
    EXPECT_TRUE(PmQueryFullScreen(frameWindow));
    EXPECT_TRUE(item_checked(ID_FULL_SCREEN));
    EXPECT_TRUE(ini_holds("fullscreen=on"));

    press_key(Qt::Key_N, Qt::ControlModifier, "\x0e");
    EXPECT_EQ(gameState, STATE_PLAYING);
    // The game runs on across the change: the client keeps the keyboard.
    press_key(Qt::Key_F11, Qt::NoModifier);
    press_key(Qt::Key_F11, Qt::NoModifier);
    EXPECT_EQ(paused, 0);
    EXPECT_TRUE(PmQueryFullScreen(frameWindow));

    press_key(Qt::Key_F11, Qt::NoModifier);
    EXPECT_EQ(fullScreenOn, 0);
    EXPECT_FALSE(PmQueryFullScreen(frameWindow));
    EXPECT_FALSE(item_checked(ID_FULL_SCREEN));
    EXPECT_TRUE(ini_holds("fullscreen=off"));
    expect_same_place(window_pos(frameWindow), frame);

    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        press_key(enter, Qt::AltModifier, "\r");
        EXPECT_TRUE(PmQueryFullScreen(frameWindow)) << enter;
        press_key(enter, Qt::AltModifier, "\r");
        EXPECT_FALSE(PmQueryFullScreen(frameWindow)) << enter;
    }
}

TEST_F(FullScreenCommand, ThePlayfieldStretchesOverTheWholeScreen)
{
    command(ID_FULL_SCREEN);
    process_test_events();
    EXPECT_EQ(clientWidth, screen_width());
    EXPECT_EQ(clientHeight, screen_height());
    // The drawing surface is checked apart from the client's size, since a surface left at the old
    // size would not cover the screen.
    SIZEL surface{};
    ASSERT_TRUE(PmQuerySurfaceSize(clientWindow, &surface));
    EXPECT_EQ(surface.cx, screen_width());
    EXPECT_EQ(surface.cy, screen_height());
    const HPS hps = prepare_surface(WinGetPS(clientWindow));
    GpiSetColor(hps, CLR_RED);
    // The point is in the coordinates prepare_surface sets up, not in pixels. It must land in the
    // middle of the screen whatever its size: on 1920 by 1080 the red pixel is expected at 960,
    // 540.
    const POINTL middle = {1000, 1000};
    GpiSetPel(hps, &middle);
    WinReleasePS(hps);
    EXPECT_EQ(PmQuerySurfacePel(clientWindow, screen_width() / 2, screen_height() / 2), RED);
}

TEST_F(FullScreenCommand, FrameControlsMeanwhileShowWhenItEnds)
{
    // Where Frame Controls alone puts the client.
    const SWP frame = window_pos(frameWindow);
    command(ID_FRAME_CONTROLS);
    process_test_events();
    // The reference rectangle for the client without controls. The second Frame Controls command
    // puts them back, so full screen is entered with the controls showing.
    const SWP detached = window_pos(clientWindow);
    command(ID_FRAME_CONTROLS);
    process_test_events();

    command(ID_FULL_SCREEN);
    command(ID_FRAME_CONTROLS);
    process_test_events();
    EXPECT_EQ(controlsHidden, 1);
    EXPECT_TRUE(item_checked(ID_FRAME_CONTROLS));
    // A window parented to HWND_OBJECT is off the desktop, so the title bar is really detached
    // even though full screen already hid the difference.
    EXPECT_EQ(WinQueryWindow(titleBarWindow, QW_PARENT), HWND_OBJECT);
    EXPECT_EQ(clientWidth, screen_width());
    EXPECT_EQ(clientHeight, screen_height());

    command(ID_FULL_SCREEN);
    process_test_events();
    EXPECT_EQ(controlsHidden, 1);
    EXPECT_TRUE(item_checked(ID_FRAME_CONTROLS));
    expect_same_place(window_pos(frameWindow), frame);
    // The client must take the rectangle for hidden controls, not the one it had when full screen
    // began.
    expect_same_place(window_pos(clientWindow), detached);
    EXPECT_EQ(clientWidth, detached.cx);
    EXPECT_EQ(clientHeight, detached.cy);

    // And Ctrl+F brings the controls back as it always does.
    command(ID_FRAME_CONTROLS);
    process_test_events();
    EXPECT_EQ(controlsHidden, 0);
    EXPECT_EQ(WinQueryWindow(menuWindow, QW_PARENT), frameWindow);
}

TEST_F(FullScreenStart, FullscreenOnStartsInItAndLeavingGivesTheCentredWindow)
{
    EXPECT_TRUE(PmQueryFullScreen(frameWindow));
    EXPECT_TRUE(item_checked(ID_FULL_SCREEN));
    EXPECT_EQ(clientWidth, screen_width());
    EXPECT_EQ(clientHeight, screen_height());
    command(ID_FULL_SCREEN);
    process_test_events();
    // No windowed rectangle existed earlier in this run, so the expected one comes from the same
    // placement function, fed with the screen size.
    const FramePlacement centred = frame_placement(screen_width(), screen_height());
    const SWP frame = window_pos(frameWindow);
    EXPECT_EQ(frame.x, centred.x);
    EXPECT_EQ(frame.y, centred.y);
    EXPECT_EQ(frame.cx, centred.cx);
    EXPECT_EQ(frame.cy, centred.cy);
    EXPECT_TRUE(ini_holds("fullscreen=off"));
}

// The window manager takes the game out of full screen, or into it, by
// itself (its own key, a pager): the game's choice, its check mark and
// Quarn.ini follow, and the next F11 goes the other way from what the
// window is now.
TEST_F(FullScreenCommand, TheWindowManagersOwnFullScreenIsTheGamesToo)
{
    press_key(Qt::Key_F11, Qt::NoModifier);
    ASSERT_TRUE(PmQueryFullScreen(frameWindow));
    main_window()->setWindowStates(Qt::WindowNoState);
    pump_messages();
    EXPECT_FALSE(PmQueryFullScreen(frameWindow));
    EXPECT_EQ(fullScreenOn, 0);
    EXPECT_FALSE(item_checked(ID_FULL_SCREEN));
    EXPECT_TRUE(ini_holds("fullscreen=off"));
    press_key(Qt::Key_F11, Qt::NoModifier);
    EXPECT_TRUE(PmQueryFullScreen(frameWindow)) << "F11 after the window manager's end";
    EXPECT_EQ(fullScreenOn, 1);
    press_key(Qt::Key_F11, Qt::NoModifier);
    ASSERT_FALSE(PmQueryFullScreen(frameWindow));

    main_window()->setWindowStates(Qt::WindowFullScreen);
    pump_messages();
    EXPECT_TRUE(PmQueryFullScreen(frameWindow));
    EXPECT_EQ(fullScreenOn, 1);
    EXPECT_TRUE(item_checked(ID_FULL_SCREEN));
    EXPECT_TRUE(ini_holds("fullscreen=on"));
    EXPECT_EQ(clientWidth, std::min(screen_width(), screen_height()));
    press_key(Qt::Key_F11, Qt::NoModifier);
    EXPECT_FALSE(PmQueryFullScreen(frameWindow)) << "F11 after the window manager's start";
    EXPECT_EQ(fullScreenOn, 0);
}

// Alt+H, F10 and Alt alone reach the menus of a full-screen game, which
// holds still behind them and runs on once Esc has closed them.
TEST_F(FullScreenCommand, TheMenusOverAFullScreenGameHoldItStill)
{
    press_key(Qt::Key_F11, Qt::NoModifier);
    command(ID_PLAY);
    ASSERT_EQ(gameState, STATE_PLAYING);
    struct Way {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    };
    const Way ways[] = {
        {"Alt+H", Qt::Key_H, Qt::AltModifier, "h"},
        {"F10", Qt::Key_F10, Qt::NoModifier, ""},
        {"Alt alone", Qt::Key_Alt, Qt::AltModifier, ""},
    };
    for (const Way& way : ways) {
        press_key(way.key, way.modifiers, QString::fromLatin1(way.text));
        EXPECT_EQ(menuOpen, 1) << way.name;
        EXPECT_EQ(paused, 1) << way.name;
        EXPECT_EQ(PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID), 0u) << way.name;
        QWidget* popup = QApplication::activePopupWidget();
        QWindow* escapeTo = popup ? popup->windowHandle() : main_window();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QApplication::sendEvent(escapeTo, &esc);
        pump_messages();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << way.name;
        EXPECT_EQ(menuOpen, 0) << way.name;
        EXPECT_EQ(paused, 0) << way.name;
        EXPECT_TRUE(PmQueryFullScreen(frameWindow)) << way.name;
    }
}

// In full screen on a 1920 x 1080 screen the field keeps its shape: the page
// fills the 1080 x 1080 square in the middle, as in a window of that size.
TEST_F(WideScreen, InFullScreenThePageCornersAreTheCornersOfTheCentralSquare)
{
    command(ID_FULL_SCREEN);
    process_test_events();
    EXPECT_EQ(clientWidth, 1080);
    EXPECT_EQ(clientHeight, 1080);
    const HPS hps = prepare_surface(WinGetPS(clientWindow));
    GpiSetColor(hps, CLR_RED);
    const POINTL corners[] = {{0, 0}, {2000, 0}, {0, 2000}, {2000, 2000}};
    for (const POINTL& corner : corners) GpiSetPel(hps, &corner);
    WinReleasePS(hps);
    // The corner pels of the client, and where they are on the screen.
    POINTL pels[] = {{0, 0}, {1079, 0}, {0, 1079}, {1079, 1079}};
    for (const POINTL& pel : pels)
        EXPECT_EQ(PmQuerySurfacePel(clientWindow, pel.x, pel.y), RED) << pel.x << "," << pel.y;
    ASSERT_TRUE(WinMapWindowPoints(clientWindow, HWND_DESKTOP, pels, 4));
    const POINTL onScreen[] = {{420, 0}, {1499, 0}, {420, 1079}, {1499, 1079}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pels[i].x, onScreen[i].x) << "corner " << i;
        EXPECT_EQ(pels[i].y, onScreen[i].y) << "corner " << i;
    }
    // Back in a window the page stretches over the client again.
    command(ID_FULL_SCREEN);
    process_test_events();
    const SWP client = window_pos(clientWindow);
    EXPECT_EQ(clientWidth, client.cx);
    EXPECT_EQ(clientHeight, client.cy);
    EXPECT_NE(clientWidth, clientHeight);
}

// field=stretch keeps the field stretched over the whole screen, and is
// written back so.
TEST_F(WideScreenStretched, FieldStretchSpreadsThePageOverTheWholeScreen)
{
    EXPECT_EQ(squareField, 0);
    command(ID_FULL_SCREEN);
    process_test_events();
    EXPECT_EQ(clientWidth, 1920);
    EXPECT_EQ(clientHeight, 1080);
    const HPS hps = prepare_surface(WinGetPS(clientWindow));
    GpiSetColor(hps, CLR_RED);
    const POINTL corners[] = {{0, 0}, {2000, 2000}};
    for (const POINTL& corner : corners) GpiSetPel(hps, &corner);
    WinReleasePS(hps);
    POINTL pels[] = {{0, 0}, {1919, 1079}};
    for (const POINTL& pel : pels)
        EXPECT_EQ(PmQuerySurfacePel(clientWindow, pel.x, pel.y), RED) << pel.x << "," << pel.y;
    ASSERT_TRUE(WinMapWindowPoints(clientWindow, HWND_DESKTOP, pels, 2));
    EXPECT_EQ(pels[0].x, 0);
    EXPECT_EQ(pels[0].y, 0);
    EXPECT_EQ(pels[1].x, 1919);
    EXPECT_EQ(pels[1].y, 1079);
    EXPECT_TRUE(ini_holds("field=stretch"));
}
