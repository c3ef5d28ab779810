// Mouse steering through the real layer: the pointer hidden and pinned to the
// client's centre, its movement per tick, and the ticks that end steering.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/focus.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
#include "app/start_values.h"
#include "app/startup.h"
#include "app/title.h"
#include "controls/bindings.h"
#include "controls/mouse.h"
#include "objects/lists.h"
#include "pm/win/testing.h"
#include "tests/support/pm_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// An odd width: the centre is at x 320, and y 200 of 400 rows.
constexpr LONG clientWidth = 641;
constexpr LONG clientHeight = 400;

bool pointer_hidden_on_screen()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BlankCursor;
}

// The player moving the mouse: `dx` to the right, `dy` upward, in pels.
void move_mouse(int dx, int dy)
{
    QCursor::setPos(QCursor::pos() + QPoint(dx, -dy));
}

// Inputs 1..4: up, down, left, right.
std::array<LONG, 4> directions()
{
    return {mouseInputState[1], mouseInputState[2], mouseInputState[3], mouseInputState[4]};
}

std::array<LONG, 4> actions()
{
    return {mouseActionState[0], mouseActionState[1], mouseActionState[2], mouseActionState[3]};
}

class MouseTest : public testing::Test {
protected:
    void SetUp() override
    {
        test_anchor_block();
        client = open_test_client(clientWidth, clientHeight);
        ASSERT_NE(client, 0u);
        ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), client);
        clientWidget = QApplication::focusWidget();
        gameState = STATE_PLAYING;
        paused = 0;
        backgroundRun = 1;  // losing the focus must not pause behind the test's back
        mouseControl = 1;
        for (LONG& input : mouseInputState) input = 0;
    }

    void TearDown() override
    {
        restore_pointer();
        PmSetPointerWarpIgnored(FALSE);
        gameState = STATE_TITLE;
        mouseControl = 0;
        backgroundRun = 0;
        paused = 0;
        close_test_client(client);
    }

    void tick() { poll_controls(client); }

    // The client's centre as the toolkit places it on the screen.
    QPoint centre_on_screen() const
    {
        return clientWidget->mapToGlobal(QPoint(clientWidth / 2, clientHeight - 1 - clientHeight / 2));
    }

    HWND client = 0;
    QWidget* clientWidget = nullptr;
};

TEST_F(MouseTest, FirstTickHidesThePointerAndPinsItToTheCentre)
{
    QCursor::setPos(centre_on_screen() + QPoint(37, 11));
    tick();
    EXPECT_EQ(pointerHidden, 1);
    EXPECT_TRUE(pointer_hidden_on_screen());
    EXPECT_EQ(QCursor::pos(), centre_on_screen());
    EXPECT_EQ(directions(), (std::array<LONG, 4>{0, 0, 0, 0})) << "read right after it was placed";

    POINTL centre{320, 200};
    ASSERT_TRUE(WinMapWindowPoints(client, HWND_DESKTOP, &centre, 1));
    POINTL at;
    ASSERT_TRUE(WinQueryPointerPos(HWND_DESKTOP, &at));
    EXPECT_EQ(at.x, centre.x);
    EXPECT_EQ(at.y, centre.y);
}

TEST_F(MouseTest, MovementSinceTheLastTickGivesThatTicksDirections)
{
    struct Case {
        int dx, dy;  // right, up
        std::array<LONG, 4> inputs;   // up, down, left, right
        std::array<LONG, 4> actions;  // turn left, turn right, thrust, fire
    };
    const Case cases[] = {
        // dx   dy    up down left right     actions
        {  0,   0,   {0, 0, 0, 0},          {0, 0, 0, 0}},
        { -1,   0,   {0, 0, 1, 0},          {1, 0, 0, 0}},
        {  1,   0,   {0, 0, 0, 1},          {0, 1, 0, 0}},
        {  0,   1,   {1, 0, 0, 0},          {0, 0, 1, 0}},
        {  0,  -1,   {0, 1, 0, 0},          {0, 0, 0, 0}},
        {-40,  25,   {1, 0, 1, 0},          {1, 0, 1, 0}},
    };
    tick();
    for (const Case& c : cases) {
        move_mouse(c.dx, c.dy);
        tick();
        EXPECT_EQ(directions(), c.inputs) << c.dx << ", " << c.dy;
        EXPECT_EQ(actions(), c.actions) << c.dx << ", " << c.dy;
        EXPECT_EQ(QCursor::pos(), centre_on_screen()) << "put back to the centre";
        // However far it went, a pointer that did not move since gives nothing.
        tick();
        EXPECT_EQ(directions(), (std::array<LONG, 4>{0, 0, 0, 0}));
    }
}

TEST_F(MouseTest, ATickWithoutSteeringShowsThePointerAndDropsHeldButtons)
{
    tick();
    set_mouse_button(0, 1);
    tick();
    ASSERT_EQ(actions(), (std::array<LONG, 4>{0, 0, 0, 1}));

    // Another window takes the focus.
    QWidget other;
    other.show();
    other.activateWindow();
    process_test_events();
    ASSERT_NE(WinQueryFocus(HWND_DESKTOP), client);
    move_mouse(-30, 0);
    tick();
    EXPECT_EQ(pointerHidden, 0);
    EXPECT_FALSE(pointer_hidden_on_screen());
    EXPECT_EQ(mouseInputState[5], 0);
    EXPECT_EQ(actions(), (std::array<LONG, 4>{0, 0, 0, 0}));

    // Back in the game, the still-held button counts only after a new press.
    other.hide();
    WinSetFocus(HWND_DESKTOP, client);
    process_test_events();
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), client);
    tick();
    EXPECT_TRUE(pointer_hidden_on_screen());
    EXPECT_EQ(actions(), (std::array<LONG, 4>{0, 0, 0, 0}));
    set_mouse_button(0, 1);
    tick();
    EXPECT_EQ(actions(), (std::array<LONG, 4>{0, 0, 0, 1}));
}

TEST_F(MouseTest, PausedOrOffOrNotPlayingLeavesThePointerFree)
{
    struct Case {
        const char* name;
        LONG state, isPaused, control;
    };
    const Case cases[] = {
        {"paused",            STATE_PLAYING, 1, 1},
        {"mouse control off", STATE_PLAYING, 0, 0},
        {"title",             STATE_TITLE,   0, 1},
    };
    for (const Case& c : cases) {
        gameState = STATE_PLAYING;
        paused = 0;
        mouseControl = 1;
        tick();
        ASSERT_TRUE(pointer_hidden_on_screen());
        gameState = c.state;
        paused = c.isPaused;
        mouseControl = c.control;
        set_mouse_button(2, 1);
        move_mouse(15, 15);
        const QPoint left = QCursor::pos();
        tick();
        EXPECT_FALSE(pointer_hidden_on_screen()) << c.name;
        EXPECT_EQ(QCursor::pos(), left) << c.name << ": the pointer stays where the player left it";
        EXPECT_EQ(directions(), (std::array<LONG, 4>{0, 0, 0, 0})) << c.name;
        EXPECT_EQ(mouseInputState[7], 0) << c.name;
    }
}

TEST_F(MouseTest, LosingTheFocusShowsThePointerAtOnce)
{
    tick();
    ASSERT_TRUE(pointer_hidden_on_screen());
    focus_changed(false);
    EXPECT_EQ(pointerHidden, 0);
    EXPECT_FALSE(pointer_hidden_on_screen());
    shutdown_controls();  // nothing left to show: the pointer is shown once only
    EXPECT_FALSE(pointer_hidden_on_screen());
}

// Where the pointer cannot be moved by a program, its position is no steering.
TEST_F(MouseTest, PointerThatCannotBeMovedGivesNoMovement)
{
    PmSetPointerWarpIgnored(TRUE);
    QCursor::setPos(centre_on_screen() + QPoint(50, 0));
    for (int i = 0; i < 3; ++i) {
        tick();
        EXPECT_EQ(directions(), (std::array<LONG, 4>{0, 0, 0, 0})) << "tick " << i;
        move_mouse(-5, 5);
    }
    // Once warping works again, steering does too.
    PmSetPointerWarpIgnored(FALSE);
    tick();
    move_mouse(0, -3);
    tick();
    EXPECT_EQ(directions(), (std::array<LONG, 4>{0, 1, 0, 0}));
}

// The program's own window, with mouse control on.
class MouseInTheGame : public testing::Test {
protected:
    void SetUp() override
    {
        scratch = std::make_unique<ScratchDirectory>();
        anchorBlock = test_anchor_block();
        reset_start_values();
        open_main_window();
        process_test_events();
        mouseControl = 1;
        ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), clientWindow);
    }

    void TearDown() override
    {
        restore_pointer();
        clear_lists();
        destroy_title_letters();
        WinDestroyWindow(frameWindow);
        process_test_events();
        reset_start_values();
        frameWindow = clientWindow = menuWindow = NULLHANDLE;
        scratch.reset();
    }

    static void tick() { WinSendMsg(clientWindow, WM_TIMER, MPFROMSHORT(FRAME_TIMER_ID), MPVOID); }
    static void command(USHORT id)
    {
        WinSendMsg(clientWindow, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }
    // A key pressed and released on `window`, and what it posted handled.
    static void key(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers, text);
            QCoreApplication::sendEvent(window, &event);
        }
        process_test_events();
        QMSG qmsg;
        while (WinPeekMsg(anchorBlock, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE) && qmsg.msg != WM_PAINT)
            WinDispatchMsg(anchorBlock, &qmsg);
    }

    std::unique_ptr<ScratchDirectory> scratch;
};

// Pause, quit and focus handling show the pointer at once, without waiting
// for a tick.
TEST_F(MouseInTheGame, PauseQuitAndFocusLossShowThePointer)
{
    command(ID_PLAY);
    tick();
    ASSERT_TRUE(pointer_hidden_on_screen());
    command(ID_PAUSE);
    EXPECT_FALSE(pointer_hidden_on_screen()) << "pause";
    command(ID_PAUSE);
    tick();
    ASSERT_TRUE(pointer_hidden_on_screen());
    command(ID_QUIT_GAME);
    EXPECT_FALSE(pointer_hidden_on_screen()) << "quit game";

    command(ID_PLAY);
    tick();
    ASSERT_TRUE(pointer_hidden_on_screen());
    WinSendMsg(clientWindow, WM_SETFOCUS, MPFROMHWND(NULLHANDLE), MPFROMSHORT(FALSE));
    EXPECT_FALSE(pointer_hidden_on_screen()) << "focus loss";
}

// Alt+G and Esc: the pointer is free while the menu shows, and the first
// tick after the menu has closed hides it and pins it to the centre again.
TEST_F(MouseInTheGame, SteeringComesBackAsSoonAsTheMenuCloses)
{
    command(ID_PLAY);
    tick();
    ASSERT_TRUE(pointer_hidden_on_screen());
    QWidget* client = QApplication::focusWidget();
    key(client->window()->windowHandle(), Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(pointer_hidden_on_screen()) << "the menu is used with the pointer";
    key(menu->windowHandle(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), clientWindow);
    QCursor::setPos(QPoint(3, 3));
    tick();
    EXPECT_TRUE(pointer_hidden_on_screen());
    EXPECT_EQ(QCursor::pos(), client->mapToGlobal(QPoint(client->width() / 2, client->height() - 1 - client->height() / 2)));
}

TEST(Pointer, HidesAndShowsAreCounted)
{
    test_anchor_block();
    ASSERT_FALSE(pointer_hidden_on_screen());
    WinShowPointer(HWND_DESKTOP, FALSE);
    WinShowPointer(HWND_DESKTOP, FALSE);
    WinShowPointer(HWND_DESKTOP, TRUE);
    EXPECT_TRUE(pointer_hidden_on_screen());
    WinShowPointer(HWND_DESKTOP, TRUE);
    EXPECT_FALSE(pointer_hidden_on_screen());
    // A show too many is not saved up against the next hide.
    WinShowPointer(HWND_DESKTOP, TRUE);
    WinShowPointer(HWND_DESKTOP, FALSE);
    EXPECT_TRUE(pointer_hidden_on_screen());
    WinShowPointer(HWND_DESKTOP, TRUE);
    EXPECT_FALSE(pointer_hidden_on_screen());
}

TEST(Pointer, DesktopPositionsCountUpFromTheBottomLeft)
{
    test_anchor_block();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    ASSERT_EQ(ratio, 1.0) << "the offscreen screen is expected to have no scaling";
    ASSERT_TRUE(WinSetPointerPos(HWND_DESKTOP, 100, 50));
    EXPECT_EQ(QCursor::pos(), QPoint(screen.left() + 100, screen.top() + screen.height() - 1 - 50));
    QCursor::setPos(screen.left() + 7, screen.top());
    POINTL at;
    ASSERT_TRUE(WinQueryPointerPos(HWND_DESKTOP, &at));
    EXPECT_EQ(at.x, 7);
    EXPECT_EQ(at.y, screen.height() - 1);
}

TEST(Pointer, MappingGoesThroughTheDesktopAndBack)
{
    const HWND client = open_test_client(200, 100);
    ASSERT_NE(client, 0u);
    QWidget* widget = QApplication::focusWidget();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    POINTL points[2] = {{0, 0}, {199, 99}};  // bottom-left and top-right pels
    ASSERT_TRUE(WinMapWindowPoints(client, HWND_DESKTOP, points, 2));
    const QPoint bottomLeft = widget->mapToGlobal(QPoint(0, 99));
    EXPECT_EQ(points[0].x, bottomLeft.x() - screen.left());
    EXPECT_EQ(points[0].y, screen.top() + screen.height() - 1 - bottomLeft.y());
    EXPECT_EQ(points[1].x - points[0].x, 199);
    EXPECT_EQ(points[1].y - points[0].y, 99);

    ASSERT_TRUE(WinMapWindowPoints(HWND_DESKTOP, client, points, 2));
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[0].y, 0);
    EXPECT_EQ(points[1].x, 199);
    EXPECT_EQ(points[1].y, 99);
    EXPECT_FALSE(WinMapWindowPoints(client, 0xDEAD, points, 1));
    close_test_client(client);
}

}  // namespace

namespace {

// At a scale of `factor` device pels per logical pel, the client's centre
// often falls between the pels the pointer can take. For clients at several
// places, a push of one pel straight up or straight right must read as that
// direction alone, and no push as none. Ends the process with the number of
// readings that were wrong.
[[noreturn]] void steer_at_scale(const char* factor)
{
    qputenv("QT_SCALE_FACTOR", factor);
    const HWND client = open_test_client(643, 403);
    const HWND frame = WinQueryWindow(client, QW_PARENT);
    gameState = STATE_PLAYING;
    backgroundRun = 1;
    mouseControl = 1;
    struct Push {
        int dx, dy;  // logical pels, right and up
        std::array<LONG, 4> inputs;  // up, down, left, right
    };
    const Push pushes[] = {
        {0, 0, {0, 0, 0, 0}},
        {0, 1, {1, 0, 0, 0}},
        {1, 0, {0, 0, 0, 1}},
        {0, -1, {0, 1, 0, 0}},
        {-1, 0, {0, 0, 1, 0}},
    };
    int wrong = 0;
    for (LONG offset = 0; offset < 8; ++offset) {
        WinSetWindowPos(frame, HWND_TOP, 100 + offset, 80 + offset, 0, 0, SWP_MOVE);
        process_test_events();
        poll_controls(client);
        for (const Push& push : pushes) {
            move_mouse(push.dx, push.dy);
            poll_controls(client);
            if (directions() != push.inputs) {
                std::fprintf(stderr, "at offset %d a push of (%d, %d) read as %d %d %d %d\n", int(offset), push.dx,
                             push.dy, int(directions()[0]), int(directions()[1]), int(directions()[2]),
                             int(directions()[3]));
                ++wrong;
            }
        }
    }
    restore_pointer();
    close_test_client(client);
    std::fflush(stderr);
    std::_Exit(wrong);
}

// Device pels per logical pel of the screen, fractional ones among them.
class MouseAtScaleDeathTest : public testing::TestWithParam<const char*> {};

TEST_P(MouseAtScaleDeathTest, EveryPushSteersWhereverTheFrameStands)
{
    EXPECT_EXIT(steer_at_scale(GetParam()), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, MouseAtScaleDeathTest, testing::Values("1.25", "1.5", "2"));

}  // namespace
