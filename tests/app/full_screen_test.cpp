// Full screen from the game's side: F11 and Alt+Enter, the check mark and
// Quarn.ini, the playfield over the whole screen, Frame Controls meanwhile,
// and a start in full screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <string>
#include <vector>

#include "app/added_menu_items.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
#include "app/states.h"
#include "pm/gpi/testing.h"
#include "pm/win/full_screen.h"
#include "pm/win/window_table.h"
#include "store/quarn_ini.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/pm_fixture.h"

namespace {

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

// A key pressed and released on the main window, as the toolkit delivers it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
{
    QWindow* window = window_slot(frameWindow)->widget->windowHandle();
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(window, &down);
    QApplication::sendEvent(window, &up);
    pump_messages();
}

bool ini_holds(const std::string& line)
{
    const auto bytes = file_bytes(QUARN_INI_FILE);
    return std::string(bytes.begin(), bytes.end()).find(line + "\n") != std::string::npos;
}

class FullScreenCommand : public ShellTest {};

class FullScreenStart : public ShellTest {
protected:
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
    press(Qt::Key_F11, Qt::NoModifier);
    EXPECT_EQ(fullScreenOn, 1);
    EXPECT_TRUE(PmQueryFullScreen(frameWindow));
    EXPECT_TRUE(item_checked(ID_FULL_SCREEN));
    EXPECT_TRUE(ini_holds("fullscreen=on"));

    press(Qt::Key_N, Qt::ControlModifier, "\x0e");
    EXPECT_EQ(gameState, STATE_PLAYING);
    // The game runs on across the change: the client keeps the keyboard.
    press(Qt::Key_F11, Qt::NoModifier);
    press(Qt::Key_F11, Qt::NoModifier);
    EXPECT_EQ(paused, 0);
    EXPECT_TRUE(PmQueryFullScreen(frameWindow));

    press(Qt::Key_F11, Qt::NoModifier);
    EXPECT_EQ(fullScreenOn, 0);
    EXPECT_FALSE(PmQueryFullScreen(frameWindow));
    EXPECT_FALSE(item_checked(ID_FULL_SCREEN));
    EXPECT_TRUE(ini_holds("fullscreen=off"));
    expect_same_place(window_pos(frameWindow), frame);

    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        press(enter, Qt::AltModifier, "\r");
        EXPECT_TRUE(PmQueryFullScreen(frameWindow)) << enter;
        press(enter, Qt::AltModifier, "\r");
        EXPECT_FALSE(PmQueryFullScreen(frameWindow)) << enter;
    }
}

TEST_F(FullScreenCommand, ThePlayfieldStretchesOverTheWholeScreen)
{
    command(ID_FULL_SCREEN);
    process_test_events();
    EXPECT_EQ(clientWidth, screen_width());
    EXPECT_EQ(clientHeight, screen_height());
    SIZEL surface{};
    ASSERT_TRUE(PmQuerySurfaceSize(clientWindow, &surface));
    EXPECT_EQ(surface.cx, screen_width());
    EXPECT_EQ(surface.cy, screen_height());
    const HPS hps = prepare_surface(WinGetPS(clientWindow));
    GpiSetColor(hps, CLR_RED);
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
    const SWP detached = window_pos(clientWindow);
    command(ID_FRAME_CONTROLS);
    process_test_events();

    command(ID_FULL_SCREEN);
    command(ID_FRAME_CONTROLS);
    process_test_events();
    EXPECT_EQ(controlsHidden, 1);
    EXPECT_TRUE(item_checked(ID_FRAME_CONTROLS));
    EXPECT_EQ(WinQueryWindow(titleBarWindow, QW_PARENT), HWND_OBJECT);
    EXPECT_EQ(clientWidth, screen_width());
    EXPECT_EQ(clientHeight, screen_height());

    command(ID_FULL_SCREEN);
    process_test_events();
    EXPECT_EQ(controlsHidden, 1);
    EXPECT_TRUE(item_checked(ID_FRAME_CONTROLS));
    expect_same_place(window_pos(frameWindow), frame);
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
    const FramePlacement centred = frame_placement(screen_width(), screen_height());
    const SWP frame = window_pos(frameWindow);
    EXPECT_EQ(frame.x, centred.x);
    EXPECT_EQ(frame.y, centred.y);
    EXPECT_EQ(frame.cx, centred.cx);
    EXPECT_EQ(frame.cy, centred.cy);
    EXPECT_TRUE(ini_holds("fullscreen=off"));
}
