// The standard frame: its client, its controls, its placement, and the
// controls leaving and rejoining it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pm/gpi/testing.h"
#include "pm/os2.h"
#include "pm/win/window_table.h"
#include "tests/pm/standard_frame.h"

namespace {

// Opens a real standard frame for each fixture test and checks what the window calls report about
// it, often against the Qt widget found through window_slot(). Messages that reach the client's
// procedure land in the shared seen_messages() list, which tests clear just before the action they
// want to observe. Tests that detach controls call find_controls() first, then move_controls() to
// take the controls away and bring them back. The FrameCreation tests at the end do without the
// fixture and call WinCreateStdWindow directly, covering an unknown class, a missing menu and a
// client that refuses to be created.
class FrameWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before open(), not after, so that the WM_SIZE sent while the window is created
        // stays in the list. The menu bar test reads that message without resizing anything.
        seen_messages().clear();
        w.open();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on null
        // handles.
        ASSERT_NE(w.frame, 0u);
        ASSERT_NE(w.client, 0u);
    }
    // Also runs after tests that have already called close() themselves, so close() must bear
    // being called twice.
    void TearDown() override { w.close(); }

    SIZEL client_size() const
    {
        RECTL rect;
        WinQueryWindowRect(w.client, &rect);
        // A window's own rectangle starts at 0,0 in its bottom-left corner, so the right and top
        // edges are the width and the height.
        return {rect.xRight, rect.yTop};
    }
    SIZEL last_size_message() const
    {
        // Searches from the newest message back, because one action may send several WM_SIZE
        // messages and the last one holds the final size. The width is in the low 16 bits of mp2
        // and the height in the high 16: 600 x 400 arrives as 0x01900258.
        for (auto it = seen_messages().rbegin(); it != seen_messages().rend(); ++it)
            if (it->msg == WM_SIZE)
                return {static_cast<LONG>(it->mp2 & 0xFFFF), static_cast<LONG>(it->mp2 >> 16)};
        // No WM_SIZE was recorded. No real size is negative, so a comparison with a real size then
        // fails instead of passing by chance.
        return {-1, -1};
    }
    // Detaches (to HWND_OBJECT) or re-attaches the four controls, as the game does.
    void move_controls(HWND parent)
    {
        // Works from the saved handles, because a control under HWND_OBJECT can no longer be found
        // through the frame by its id. find_controls() must therefore have run while the controls
        // were still attached.
        for (ULONG id : {FID_TITLEBAR, FID_SYSMENU, FID_MINMAX, FID_MENU})
            WinSetParent(controls[id - FID_SYSMENU], parent, FALSE);
        // Changing the parents does not lay the frame out again; this message does. Without it the
        // client would keep its old size.
        WinSendMsg(w.frame, WM_UPDATEFRAME, MPFROMLONG(0x37), MPVOID);
        process_test_events();
    }
    void find_controls()
    {
        for (ULONG id : {FID_SYSMENU, FID_TITLEBAR, FID_MINMAX, FID_MENU})
            controls[id - FID_SYSMENU] = WinWindowFromID(w.frame, id);
    }

    StandardFrame w;
    // Indexed by id minus FID_SYSMENU. This relies on the four ids being consecutive with
    // FID_SYSMENU the lowest: FID_TITLEBAR, one above it, is at index 1 and FID_MENU at index 3.
    HWND controls[4] = {};
};

TEST_F(FrameWindow, TheClientIsTheFramesChildOfItsClass)
{
    EXPECT_EQ(WinQueryWindow(w.client, QW_PARENT), w.frame);
    EXPECT_EQ(WinQueryWindow(w.client, QW_OWNER), w.frame);
    EXPECT_EQ(WinQueryWindow(w.frame, QW_PARENT), HWND_DESKTOP);
    EXPECT_EQ(WinWindowFromID(w.frame, FID_CLIENT), w.client);
    EXPECT_EQ(WinQueryWindowUShort(w.client, QWS_ID), FID_CLIENT);
    // The client's procedure is the class's: a sent message reaches it.
    seen_messages().clear();
    // WinSendMsg returns after the procedure has run, so the message is in the list without any
    // events being processed.
    WinSendMsg(w.client, WM_USER + 5, MPVOID, MPVOID);
    ASSERT_EQ(seen_messages().size(), 1u);
    EXPECT_EQ(seen_messages()[0].hwnd, w.client);
}

TEST_F(FrameWindow, EveryFrameControlIsAWindowOfTheFrame)
{
    for (ULONG id : {FID_SYSMENU, FID_TITLEBAR, FID_MINMAX, FID_MENU}) {
        HWND control = WinWindowFromID(w.frame, id);
        ASSERT_NE(control, 0u) << id;
        EXPECT_EQ(WinQueryWindow(control, QW_PARENT), w.frame) << id;
        EXPECT_EQ(WinQueryWindowUShort(control, QWS_ID), id);
    }
    EXPECT_EQ(WinWindowFromID(w.frame, 0x1234), 0u);
}

TEST_F(FrameWindow, TheTitleIsTheFramesTextAndTheTitleBars)
{
    char text[64];
    // The returned length leaves out the terminating zero: five letters, a space and nine letters
    // make 15.
    EXPECT_EQ(WinQueryWindowText(w.frame, sizeof text, text), 15);
    EXPECT_STREQ(text, "Quarn Blitzvane");
    WinQueryWindowText(WinWindowFromID(w.frame, FID_TITLEBAR), sizeof text, text);
    EXPECT_STREQ(text, "Quarn Blitzvane");
    EXPECT_EQ(window_slot(w.frame)->widget->windowTitle(), QStringLiteral("Quarn Blitzvane"));
    // A short buffer gets what fits, still terminated.
    char shortBuffer[6];
    // Six bytes hold five characters and the terminator, and the result counts what was copied,
    // not the full length of the title.
    EXPECT_EQ(WinQueryWindowText(w.frame, sizeof shortBuffer, shortBuffer), 5);
    EXPECT_STREQ(shortBuffer, "Quarn");
}

TEST_F(FrameWindow, TheFrameHasTheProgramsIcon)
{
    EXPECT_FALSE(window_slot(w.frame)->widget->windowIcon().isNull());
}

TEST_F(FrameWindow, PlacementIsInDesktopCoordinatesWithYUp)
{
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(w.frame, &swp));
    EXPECT_EQ(swp.x, 40);
    EXPECT_EQ(swp.y, 30);
    EXPECT_EQ(swp.cx, 600);
    EXPECT_EQ(swp.cy, 400);
    // The toolkit counts from the top of the screen.
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), screen.width());
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), screen.height());
    // frameGeometry() includes the window's decoration, as the frame's SWP does; geometry() would
    // leave it out.
    QRect outer = window_slot(w.frame)->widget->frameGeometry();
    EXPECT_EQ(outer.left(), 40);
    // Turns Qt's distance from the top into a distance from the bottom. On a screen 1080 high the
    // frame's top is at 650, and 1080 - (650 + 400) gives 30.
    EXPECT_EQ(screen.height() - (outer.top() + outer.height()), 30);
}

TEST_F(FrameWindow, TheMenuBarTakesTheTopOfTheFrameAndTheClientTheRest)
{
    SIZEL size = client_size();
    // Ranges rather than exact sizes: the borders may take less than 20 of the 600 pels across,
    // and the title bar and menu bar together between 10 and 100 of the 400 pels in height.
    EXPECT_GT(size.cx, 580);
    EXPECT_LT(size.cy, 390);
    EXPECT_GT(size.cy, 300);
    EXPECT_EQ(last_size_message().cx, size.cx);
    EXPECT_EQ(last_size_message().cy, size.cy);
    // The frame is the client and everything around it.
    RECTL rect{0, 0, size.cx, size.cy};
    // TRUE asks for the frame rectangle around a given client rectangle. Its left and bottom edges
    // may lie below zero, so the differences are compared, not the right and top edges alone.
    WinCalcFrameRect(w.frame, &rect, TRUE);
    EXPECT_EQ(rect.xRight - rect.xLeft, 600);
    EXPECT_EQ(rect.yTop - rect.yBottom, 400);
}

TEST_F(FrameWindow, ActivationGivesTheClientTheKeyboard)
{
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), w.frame);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
}

TEST_F(FrameWindow, DetachedControlsLeaveTheFrameAndTheClientGrows)
{
    find_controls();
    SIZEL before = client_size();
    SWP frameBefore;
    WinQueryWindowPos(w.frame, &frameBefore);
    // From here on a recorded WM_SIZE can only come from the toggle.
    seen_messages().clear();

    move_controls(HWND_OBJECT);
    for (ULONG id : {FID_SYSMENU, FID_TITLEBAR, FID_MINMAX, FID_MENU}) {
        EXPECT_EQ(WinWindowFromID(w.frame, id), 0u) << id;
        EXPECT_EQ(WinQueryWindow(controls[id - FID_SYSMENU], QW_PARENT), HWND_OBJECT);
    }
    QWidget* frameWidget = window_slot(w.frame)->widget;
    EXPECT_TRUE(frameWidget->windowFlags() & Qt::FramelessWindowHint);
    // Qt hides a widget when setWindowFlags() changes its flags, so a frame that has just become
    // frameless must have been shown again.
    EXPECT_TRUE(frameWidget->isVisible());
    EXPECT_FALSE(window_slot(controls[FID_MENU - FID_SYSMENU])->widget->isVisible());
    SIZEL detached = client_size();
    // The outer size stays the same, as checked below, so the height given up by the title bar and
    // menu bar goes to the client.
    EXPECT_GT(detached.cy, before.cy);
    EXPECT_EQ(last_size_message().cx, detached.cx);
    EXPECT_EQ(last_size_message().cy, detached.cy);
    SWP frameDetached;
    WinQueryWindowPos(w.frame, &frameDetached);
    EXPECT_EQ(frameDetached.x, frameBefore.x);
    EXPECT_EQ(frameDetached.y, frameBefore.y);
    EXPECT_EQ(frameDetached.cx, frameBefore.cx);
    EXPECT_EQ(frameDetached.cy, frameBefore.cy);

    move_controls(w.frame);
    for (ULONG id : {FID_SYSMENU, FID_TITLEBAR, FID_MINMAX, FID_MENU})
        EXPECT_EQ(WinWindowFromID(w.frame, id), controls[id - FID_SYSMENU]) << id;
    EXPECT_FALSE(frameWidget->windowFlags() & Qt::FramelessWindowHint);
    SIZEL after = client_size();
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.cy, before.cy);
    // Shows that attaching sent a WM_SIZE of its own: the last one from detaching held the greater
    // height.
    EXPECT_EQ(last_size_message().cy, before.cy);
    SWP frameAfter;
    WinQueryWindowPos(w.frame, &frameAfter);
    EXPECT_EQ(frameAfter.x, frameBefore.x);
    EXPECT_EQ(frameAfter.y, frameBefore.y);
    EXPECT_EQ(frameAfter.cx, frameBefore.cx);
    EXPECT_EQ(frameAfter.cy, frameBefore.cy);
    EXPECT_TRUE(window_slot(controls[FID_MENU - FID_SYSMENU])->widget->isVisible());
}

TEST_F(FrameWindow, ControlsChangeNothingBeforeTheFrameIsUpdated)
{
    find_controls();
    SIZEL before = client_size();
    WinSetParent(controls[FID_MENU - FID_SYSMENU], HWND_OBJECT, FALSE);
    EXPECT_EQ(client_size().cy, before.cy);
    // Names the menu alone, and the new size is read with no events processed in between, so the
    // layout must be finished when the message returns.
    WinSendMsg(w.frame, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), MPVOID);
    EXPECT_GT(client_size().cy, before.cy);
    // Only the menu left: the title bar stays.
    EXPECT_FALSE(window_slot(w.frame)->widget->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(FrameWindow, TheFocusStaysWithTheClientAcrossTheToggle)
{
    find_controls();
    seen_messages().clear();
    move_controls(HWND_OBJECT);
    move_controls(w.frame);
    // Looks through the messages of both moves, so even a brief loss and return of the focus would
    // be caught, not just a wrong state at the end.
    for (const SeenMessage& s : seen_messages())
        EXPECT_NE(s.msg, static_cast<ULONG>(WM_SETFOCUS));
    process_test_events();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), w.client);
}

TEST_F(FrameWindow, ADetachedFrameCanStillBeResized)
{
    find_controls();
    move_controls(HWND_OBJECT);
    SWP swp;
    WinQueryWindowPos(w.frame, &swp);
    seen_messages().clear();
    // Starting from 600 x 400 this asks for 500 x 350. The client's size is read straight
    // afterwards, without processing events.
    WinSetWindowPos(w.frame, HWND_TOP, swp.x, swp.y, swp.cx - 100, swp.cy - 50, SWP_SIZE | SWP_MOVE);
    SIZEL size = client_size();
    EXPECT_EQ(last_size_message().cx, size.cx);
    WinQueryWindowPos(w.frame, &swp);
    EXPECT_EQ(swp.cx, 500);
    EXPECT_EQ(swp.cy, 350);
    move_controls(w.frame);
}

// Taking the controls away and back while the frame is maximised keeps it
// maximised, and restoring it afterwards gives back the size it had before.
TEST_F(FrameWindow, AMaximisedFrameStaysMaximisedAcrossTheToggle)
{
    find_controls();
    SWP normal;
    WinQueryWindowPos(w.frame, &normal);
    // Neither SWP_MOVE nor SWP_SIZE is given, so the zeros are not taken as a position or size.
    WinSetWindowPos(w.frame, HWND_TOP, 0, 0, 0, 0, SWP_MAXIMIZE);
    process_test_events();
    SWP maximised;
    WinQueryWindowPos(w.frame, &maximised);
    // Fatal, because the checks after it would prove nothing on a frame that never became
    // maximised.
    ASSERT_TRUE(maximised.fl & SWP_MAXIMIZE);
    SWP now;
    move_controls(HWND_OBJECT);
    WinQueryWindowPos(w.frame, &now);
    EXPECT_TRUE(now.fl & SWP_MAXIMIZE) << "detached";
    move_controls(w.frame);
    WinQueryWindowPos(w.frame, &now);
    EXPECT_TRUE(now.fl & SWP_MAXIMIZE) << "attached again";
    EXPECT_EQ(now.cx, maximised.cx);
    EXPECT_EQ(now.cy, maximised.cy);
    WinSetWindowPos(w.frame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE);
    process_test_events();
    SWP restored;
    WinQueryWindowPos(w.frame, &restored);
    EXPECT_FALSE(restored.fl & SWP_MAXIMIZE);
    EXPECT_EQ(restored.x, normal.x);
    EXPECT_EQ(restored.y, normal.y);
    EXPECT_EQ(restored.cx, normal.cx);
    EXPECT_EQ(restored.cy, normal.cy);
}

// Where no panel keeps room, windows may take the whole screen.
TEST_F(FrameWindow, WithNothingReservedTheWorkAreaIsTheScreen)
{
    RECTL area;
    // Holds only where no panel reserves part of the screen, so the test depends on the desktop it
    // runs on.
    ASSERT_TRUE(WinQueryDesktopWorkArea(HWND_DESKTOP, &area));
    EXPECT_EQ(area.xLeft, 0);
    EXPECT_EQ(area.yBottom, 0);
    EXPECT_EQ(area.xRight, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN));
    EXPECT_EQ(area.yTop, WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));
    EXPECT_FALSE(WinQueryDesktopWorkArea(HWND_DESKTOP, nullptr));
}

TEST_F(FrameWindow, ADestroyedFrameTakesItsClientAndControls)
{
    find_controls();
    HWND client = w.client;
    // The submenu is looked up under the menu, not the frame, so its end shows that destruction
    // goes deeper than the frame's own children.
    HWND submenu = WinWindowFromID(controls[FID_MENU - FID_SYSMENU], 1000);
    EXPECT_NE(submenu, 0u);
    seen_messages().clear();
    w.close();
    EXPECT_FALSE(WinIsWindow(0, client));
    EXPECT_FALSE(WinIsWindow(0, submenu));
    for (HWND control : controls)
        EXPECT_FALSE(WinIsWindow(0, control));
    // Guards back(), which is undefined on an empty list. With WM_DESTROY last, the client has
    // heard nothing after it.
    ASSERT_FALSE(seen_messages().empty());
    EXPECT_EQ(seen_messages().back().msg, static_cast<ULONG>(WM_DESTROY));
}

// The frame's client or menu bar destroyed on its own: the frame forgets it
// and still lays out what is left when it is resized.
TEST_F(FrameWindow, APartOfTheFrameDestroyedOnItsOwnIsForgotten)
{
    for (ULONG id : {FID_MENU, FID_CLIENT}) {
        SCOPED_TRACE(id);
        // Each round needs a whole frame: the first close() ends the one from SetUp, the second
        // the one that has lost its menu.
        w.close();
        w.open();
        HWND part = WinWindowFromID(w.frame, id);
        ASSERT_NE(part, 0u);
        ASSERT_TRUE(WinDestroyWindow(part));
        process_test_events();  // its widgets are gone now
        WindowSlot* frame = window_slot(w.frame);
        EXPECT_EQ(id == FID_MENU ? frame->menu : frame->client, 0u);
        // Without SWP_MOVE the two zeros are ignored and the frame keeps its place.
        WinSetWindowPos(w.frame, HWND_TOP, 0, 0, 500, 350, SWP_SIZE);
        process_test_events();
        SWP swp;
        WinQueryWindowPos(w.frame, &swp);
        EXPECT_EQ(swp.cx, 500);
        EXPECT_EQ(swp.cy, 350);
        // Only this round still has a client to measure; in the other one it is the part that was
        // destroyed.
        if (id == FID_MENU) {
            // Without its menu bar the client fills the frame.
            SIZEL size = client_size();
            RECTL rect{0, 0, size.cx, size.cy};
            WinCalcFrameRect(w.frame, &rect, TRUE);
            EXPECT_EQ(rect.xRight - rect.xLeft, 500);
            EXPECT_EQ(rect.yTop - rect.yBottom, 350);
        }
    }
}

// Absurd positions and sizes give a window the screen and the toolkit can
// hold, never a surface of gigabytes or an overflowing sum; a dialog that is
// a window of its own is held to the same bounds.
TEST_F(FrameWindow, PositionsAndSizesAreKeptWithinWhatTheScreenCanHold)
{
    // The desktop is the parent and the client merely the owner, which makes the dialog a window
    // of its own and not part of the frame.
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, w.client, WinDefDlgProc, 0, 101, nullptr);
    ASSERT_NE(dialog, 0u);
    const LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    struct Case {
        LONG x, y, cx, cy;
    };
    // The rows try the largest sizes, positions where x + cx passes the 32-bit range, the most
    // negative values, empty and negative sizes, and a size just beyond the limit. On a 1920 x
    // 1080 screen the last asks for 5760 x 3240, and at most 3840 x 2160 may result.
    const Case cases[] = {
        // x          y          cx                 cy
        {0,           0,         INT32_MAX,         INT32_MAX},
        {INT32_MAX,   INT32_MAX, 300,               200},
        {INT32_MIN,   INT32_MIN, INT32_MIN,         INT32_MIN},
        {-5,          -5,        0,                 -1},
        {0,           0,         3 * screenWidth,   3 * screenHeight},
    };
    for (HWND hwnd : {w.frame, w.client, dialog}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << hwnd << ": " << c.x << "," << c.y << " " << c.cx << "x" << c.cy);
            ASSERT_TRUE(WinSetWindowPos(hwnd, HWND_TOP, c.x, c.y, c.cx, c.cy, SWP_MOVE | SWP_SIZE));
            process_test_events();
            SWP swp;
            WinQueryWindowPos(hwnd, &swp);
            EXPECT_GE(swp.cx, 1);
            EXPECT_GE(swp.cy, 1);
            EXPECT_LE(swp.cx, 2 * screenWidth);
            EXPECT_LE(swp.cy, 2 * screenHeight);
            // Measured on the client whichever window was moved, since resizing the frame resizes
            // the client and its surface with it.
            SIZEL surface{};
            PmQuerySurfaceSize(w.client, &surface);
            EXPECT_LE(surface.cx, 2 * screenWidth);
            EXPECT_LE(surface.cy, 2 * screenHeight);
        }
    }
    // A sound placement afterwards is exact again.
    for (HWND hwnd : {w.frame, dialog}) {
        WinSetWindowPos(hwnd, HWND_TOP, 40, 30, 600, 400, SWP_MOVE | SWP_SIZE);
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        EXPECT_EQ(swp.x, 40);
        EXPECT_EQ(swp.y, 30);
        EXPECT_EQ(swp.cx, 600);
        EXPECT_EQ(swp.cy, 400);
    }
    WinDestroyWindow(dialog);
}

TEST(FrameCreation, AnUnknownClassGivesNoWindow)
{
    test_anchor_block();
    ULONG flags = FCF_STANDARD;
    // Starts as a value other than zero, so the check below proves that the failed call wrote a
    // null handle.
    HWND client = 123;
    EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "NoSuchClass", "x", 0, 0, 1, &client), 0u);
    EXPECT_EQ(client, 0u);
}

TEST(FrameCreation, AMissingMenuResourceGivesAFrameWithoutMenu)
{
    HAB hab = test_anchor_block();
    WinRegisterClass(hab, "PlainTestClient", RecordingClientProc, 0, 0);
    ULONG flags = FCF_STANDARD;
    HWND client = 0;
    // No menu has the resource id 77, although FCF_STANDARD asks for one. Creation must go on
    // without it and still make the other controls.
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "PlainTestClient", "x", 0, 0, 77, &client);
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(WinWindowFromID(frame, FID_MENU), 0u);
    EXPECT_NE(WinWindowFromID(frame, FID_TITLEBAR), 0u);
    WinDestroyWindow(frame);
    process_test_events();
}

// Kept outside the test because a window procedure receives no pointer to the test's own data. It
// must be cleared before each use.
std::vector<ULONG> refusingHeard;

MRESULT EXPENTRY RefusingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // Recorded before the refusal, so WM_CREATE itself is in the list.
    refusingHeard.push_back(msg);
    // A result of TRUE to WM_CREATE tells the window manager to give up creating the window.
    if (msg == WM_CREATE)
        return MRFROMLONG(TRUE);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST(FrameCreation, AClientThatRefusesCreationGivesNoWindowAndHearsNothingMore)
{
    HAB hab = test_anchor_block();
    WinRegisterClass(hab, "RefusingTestClient", RefusingProc, 0, 0);
    ULONG flags = FCF_STANDARD;
    HWND client = 0;
    refusingHeard.clear();
    EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "RefusingTestClient", "x", 0, 0, 1, &client), 0u);
    EXPECT_EQ(client, 0u);
    // Gives messages still waiting the chance to arrive, so the exact comparison below also rules
    // out a late one such as WM_SIZE or WM_DESTROY.
    process_test_events();
    EXPECT_EQ(refusingHeard, std::vector<ULONG>{WM_CREATE});
}

}  // namespace
