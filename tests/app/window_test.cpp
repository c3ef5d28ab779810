// The main window: its frame, its client size, the page mapping and the paint.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "objects/lists.h"
#include "objects/object.h"
#include "objects/text.h"
#include "play/state.h"
#include "pm/gpi/testing.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/pm_fixture.h"

namespace {

// Checks the main window from outside: its handles and placement, the client size kept in
// clientWidth and clientHeight, the mapping of the 2000 by 2000 page onto the client, and what a
// paint leaves on the surface. The paint tests share one pattern: put something on the surface or
// set gameState, force a paint with repaint_all, then read pels back. A paint has to rebuild the
// picture from the game's state without moving that state on.
constexpr ULONG BLACK = 0x000000;
constexpr ULONG RED = 0xFF0000;

// Sets one red pel. With throughPage the point goes through the mapping that prepare_surface sets
// up, so it is in page units; without it the coordinates are the window's own pels.
void draw_pel(HWND hwnd, LONG x, LONG y, bool throughPage)
{
    HPS hps = WinGetPS(hwnd);
    if (throughPage) prepare_surface(hps);
    GpiSetColor(hps, CLR_RED);
    const POINTL point = {x, y};
    GpiSetPel(hps, &point);
    WinReleasePS(hps);
}

// Where everything in the playfield stands.
std::vector<LONG> world_state()
{
    // Three counters come first, then five values for each object in list order. Comparing two of
    // these vectors therefore also shows an object added, removed or moved to another place in its
    // list.
    std::vector<LONG> state = {stateTimer, nodeCount, targetsLeft};
    for (ObjectList* list : {&worldList, &effectList})
        for (ObjectNode* node = list->head; node; node = node->next)
            state.insert(state.end(), {node->object->type, node->object->x, node->object->y, node->object->facing,
                                       node->object->life});
    return state;
}

// Invalidates the whole client first so that the paint has all of it to update, then sends
// WM_PAINT instead of waiting for the queue. The surface can be read as soon as this returns.
void repaint_all()
{
    WinInvalidateRect(clientWindow, nullptr, FALSE);
    WinSendMsg(clientWindow, WM_PAINT, MPVOID, MPVOID);
}

}  // namespace

TEST_F(ShellTest, FrameCarriesTheTitleAndEveryControl)
{
    ASSERT_TRUE(WinIsWindow(anchorBlock, frameWindow));
    char title[64] = "";
    WinQueryWindowText(frameWindow, sizeof title, title);
    EXPECT_STREQ(title, "Quarn Blitzvane");
    EXPECT_EQ(WinQueryWindow(clientWindow, QW_PARENT), frameWindow);
    EXPECT_EQ(WinWindowFromID(frameWindow, FID_CLIENT), clientWindow);
    EXPECT_NE(menuWindow, NULLHANDLE);
    EXPECT_NE(titleBarWindow, NULLHANDLE);
    EXPECT_NE(systemMenuWindow, NULLHANDLE);
    EXPECT_NE(minMaxWindow, NULLHANDLE);
    EXPECT_TRUE(WinIsWindowVisible(frameWindow));
    EXPECT_EQ(errorBoxOwner, clientWindow);
}

TEST_F(ShellTest, FrameIsCentredOnTheScreen)
{
    // The expected place comes from frame_placement, so this checks that the frame really stands
    // where that function puts it, not the arithmetic of centring.
    const FramePlacement expected =
        frame_placement(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(frameWindow, &swp));
    EXPECT_EQ(swp.x, expected.x);
    EXPECT_EQ(swp.y, expected.y);
    EXPECT_EQ(swp.cx, expected.cx);
    EXPECT_EQ(swp.cy, expected.cy);
}

TEST_F(ShellTest, ClientSizeFollowsEveryResize)
{
    RECTL rect;
    WinQueryWindowRect(clientWindow, &rect);
    EXPECT_EQ(clientWidth, rect.xRight - rect.xLeft);
    EXPECT_EQ(clientHeight, rect.yTop - rect.yBottom);

    WinSetWindowPos(frameWindow, HWND_TOP, 0, 0, 500, 400, SWP_SIZE | SWP_MOVE);
    // The new size reaches clientWidth and clientHeight through the window's events, which have to
    // be handled before the globals are read.
    process_test_events();
    WinQueryWindowRect(clientWindow, &rect);
    EXPECT_EQ(clientWidth, rect.xRight - rect.xLeft);
    EXPECT_EQ(clientHeight, rect.yTop - rect.yBottom);
    // The 500 is the width of the frame, whose border takes its share, so the client must be
    // narrower.
    EXPECT_LT(clientWidth, 500);
}

TEST_F(ShellTest, PageOf2000StretchesOverTheWholeClient)
{
    const HWND client = open_test_client(1000, 500);
    // The surface follows whatever size the last WM_SIZE reported.
    clientWidth = 1000;
    clientHeight = 500;
    draw_pel(client, 1000, 1000, true);
    draw_pel(client, 2000, 2000, true);
    draw_pel(client, 0, 0, true);
    // Page 1000 of 2000 lands on 1000 * 1000 / 2000 = 500 across and 1000 * 500 / 2000 = 250 up.
    // Page 2000 must land on the last pel, 999 and 499, and not one past it. The black neighbours
    // checked below show that the middle point did not slip down by one.
    EXPECT_EQ(PmQuerySurfacePel(client, 500, 250), RED);
    EXPECT_EQ(PmQuerySurfacePel(client, 999, 499), RED);
    EXPECT_EQ(PmQuerySurfacePel(client, 0, 0), RED);
    EXPECT_EQ(PmQuerySurfacePel(client, 499, 250), BLACK);
    EXPECT_EQ(PmQuerySurfacePel(client, 500, 249), BLACK);
    close_test_client(client);
}

TEST_F(ShellTest, PaintTurnsTheClientBlack)
{
    draw_pel(clientWindow, 10, 10, false);
    // Makes sure the red pel did reach the surface; otherwise the black found after the paint
    // would prove nothing.
    ASSERT_EQ(PmQuerySurfacePel(clientWindow, 10, 10), RED);
    repaint_all();
    EXPECT_EQ(PmQuerySurfacePel(clientWindow, 10, 10), BLACK);
}

TEST_F(ShellTest, PaintOfTheInformationScreenRedrawsItsText)
{
    text_to_glyphs(1000, 0, "%s", "1");
    gameState = STATE_INFO;
    repaint_all();
    // The glyph "1" is a vertical stroke across the middle row of the page.
    const LONG row = clientHeight / 2;
    bool drawn = false;
    // Any column will do, since the test relies only on the height of the text: page 1000 is half
    // the client's height.
    for (LONG x = 0; x < clientWidth && !drawn; ++x) drawn = PmQuerySurfacePel(clientWindow, x, row) != BLACK;
    EXPECT_TRUE(drawn);

    gameState = STATE_TITLE;
    repaint_all();
    // The entire row must be black. The old text is gone, and the paint adds no title letters
    // either, although they are centred at this same height.
    for (LONG x = 0; x < clientWidth; ++x) ASSERT_EQ(PmQuerySurfacePel(clientWindow, x, row), BLACK);
}

TEST_F(ShellTest, RepaintOfAPausedGameRedrawsItAndAdvancesNothing)
{
    command(101);
    tick(40);
    ASSERT_EQ(gameState, STATE_PLAYING);
    command(103);
    // Taken once the game is paused, so that only the repaints can come between this copy and the
    // comparison.
    const std::vector<LONG> frozen = world_state();
    // More than the three leading counters means that at least one object is in the lists.
    ASSERT_GT(frozen.size(), 3u);

    for (int repaint = 0; repaint < 2; ++repaint) repaint_all();

    EXPECT_EQ(world_state(), frozen);
    // The ship is back on the black client, at its place in the middle.
    bool drawn = false;
    // One red pel within 20 pels of the middle is enough, so the ship's facing and exact outline
    // do not matter. The paint blackens the client first, so the red must come from the repaint.
    for (LONG dy = -20; dy <= 20 && !drawn; ++dy)
        for (LONG dx = -20; dx <= 20 && !drawn; ++dx)
            drawn = PmQuerySurfacePel(clientWindow, clientWidth / 2 + dx, clientHeight / 2 + dy) == RED;
    EXPECT_TRUE(drawn);
}
