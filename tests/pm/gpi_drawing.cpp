// Drawing through presentation spaces on a real client window: the page
// mapping, lines and pels, colours, fills, erasing, what reaches the screen,
// and the paint bracket.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "pm/gpi/testing.h"
#include "pm/os2.h"
#include "pm/win/window_table.h"
#include "tests/support/pm_fixture.h"

namespace {

// Drives the PM-style drawing calls against a real client window and checks the result pel by pel.
// A test opens a window through the fixture, takes a presentation space, draws, and then reads the
// window's surface back, mostly as a list of non-black pels. The expected positions come from one
// rule, a page coordinate spread over the viewport's pels with halves rounded up, and y counts
// upwards throughout. What reaches the screen is measured separately, as the area presented when a
// space is released or a paint ends. The window procedure swallows WM_PAINT without validating
// anything, so an invalid area stays pending until a test opens the paint bracket itself.
MRESULT EXPENTRY QuietProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PAINT) return 0;  // the tests open the paint bracket themselves
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A PS with the playfield page stretched over the whole client, as every tick has.
HPS playfield_ps(HWND client, LONG width, LONG height)
{
    // The caller owns the returned PS and must release it with WinReleasePS, as the presented area
    // is read only after that.
    const HPS hps = WinGetPS(client);
    // Coordinates 0 and 2000 are both on the page: 0 lands on the first pel and 2000 on the last,
    // so at width 1000 page x 2000 is pel 999.
    const SIZEL page{2000, 2000};
    const RECTL viewport{0, 0, width, height};
    EXPECT_TRUE(GpiSetPS(hps, &page, PU_PELS));
    EXPECT_TRUE(GpiSetPageViewport(hps, &viewport));
    return hps;
}

// One non-black pel in surface coordinates, y up, with its colour as 0xRRGGBB. The defaulted
// comparison lets a whole list be checked with a single EXPECT_EQ, so a stray pel fails a test as
// surely as a missing one.
struct Lit {
    LONG x, y;
    ULONG rgb;
    bool operator==(const Lit&) const = default;
};

// Every pel of the surface that is not black.
std::vector<Lit> lit_pels(HWND client)
{
    SIZEL size{};
    EXPECT_TRUE(PmQuerySurfaceSize(client, &size));
    std::vector<Lit> lit;
    // Rows are the outer loop, so the list is ordered by y and then by x. Expected lists must
    // follow that order or the result must be sorted first.
    for (LONG y = 0; y < size.cy; ++y)
        for (LONG x = 0; x < size.cx; ++x)
            if (const ULONG rgb = PmQuerySurfacePel(client, x, y); rgb != 0) lit.push_back({x, y, rgb});
    return lit;
}

// Moves to the first point and then passes the whole list, first point included, so the first line
// has no length and the rest join the points in order. The list must not be empty, because
// points[0] is read unconditionally.
void draw_polyline(HPS hps, const std::vector<POINTL>& points, LONG color)
{
    GpiSetColor(hps, color);
    GpiMove(hps, &points[0]);
    GpiPolyLine(hps, LONG(points.size()), points.data());
}

// Owns at most one client window at a time. Opening another closes the one before, which lets a
// test loop over several sizes, and TearDown closes the last one even when an ASSERT left the test
// early.
class GpiDrawing : public ::testing::Test {
protected:
    void TearDown() override { close(); }

    HWND open(LONG width, LONG height)
    {
        close();
        client = open_test_client(width, height, QuietProc);
        SIZEL size{};
        // The sizes in the tests are used as exact pel counts, so a client that came out larger or
        // smaller would make the later failures misleading.
        EXPECT_TRUE(PmQuerySurfaceSize(client, &size));
        EXPECT_EQ(size.cx, width);
        EXPECT_EQ(size.cy, height);
        // Whatever opening the window made invalid is taken now.
        RECTL ignored;
        // Without this empty bracket the first WinBeginPaint of a test would also report the area
        // left invalid by opening, and the bounds checks would see the whole client.
        WinEndPaint(WinBeginPaint(client, NULLHANDLE, &ignored));
        return client;
    }
    void close()
    {
        if (client) close_test_client(client);
        // Clearing the handle makes a second close harmless, as when TearDown follows an explicit
        // one.
        client = NULLHANDLE;
    }
    HWND client = NULLHANDLE;
};

// A client size, a page point and the single pel it must light.
struct MappingCase {
    LONG width, height;
    POINTL page;
    LONG pelX, pelY;
};

TEST_F(GpiDrawing, PagePointsLandOnTheirPels)
{
    // The pel is page * (size - 1) / 2000 with halves rounded up. For height 500, page y 1000
    // gives 249.5 and so pel 250, while 1500 gives 374.25 and so pel 374.
    const MappingCase cases[] = {
        // client       page point     pel
        {1000, 500, {1000, 1000}, 500, 250},
        {1000, 500, {2000, 2000}, 999, 499},
        {1000, 500, {0, 0}, 0, 0},
        {1000, 500, {500, 1500}, 250, 374},
        {640, 480, {1000, 1000}, 320, 240},
        {640, 480, {2000, 0}, 639, 0},
        {640, 480, {0, 2000}, 0, 479},
        {300, 700, {1999, 1}, 299, 0},
    };
    for (const MappingCase& c : cases) {
        const HWND hwnd = open(c.width, c.height);
        const HPS hps = playfield_ps(hwnd, c.width, c.height);
        GpiSetColor(hps, CLR_WHITE);
        EXPECT_EQ(GpiSetPel(hps, &c.page), GPI_OK);
        WinReleasePS(hps);
        EXPECT_EQ(lit_pels(hwnd), (std::vector<Lit>{{c.pelX, c.pelY, 0xFFFFFF}}))
            << c.width << "x" << c.height << " page " << c.page.x << "," << c.page.y;
    }
}

// Page units 0 .. page spread over the viewport's pels with halves rounded
// up, on and off the page, whichever mapping was in use before.
TEST_F(GpiDrawing, ViewportsMapEveryPagePointTheSameWay)
{
    const HWND hwnd = open(200, 150);
    struct Viewport {
        RECTL rect;
        SIZEL page;
    };
    // The second viewport reaches past the client's left edge and has a page that does not divide
    // evenly. The first is then repeated, to show that nothing of the mapping in between lingers.
    const Viewport viewports[] = {
        {{10, 20, 110, 70}, {2000, 2000}}, {{-40, 5, 190, 148}, {1999, 77}}, {{10, 20, 110, 70}, {2000, 2000}}};
    // An independent model of the mapping in 64-bit integers. Division in C++ truncates towards
    // zero, so a negative quotient is first lowered to the floor and only then rounded by its
    // remainder. With p = -50, 50 pels and page 2000 the numerator is -2450: q goes from -1 to -2,
    // the remainder is 1550, and q is rounded up to -1.
    auto expected = [](LONG p, LONG low, LONG high, LONG page) {
        const int64_t numerator = int64_t{p} * (high - low - 1);
        int64_t q = numerator / page;
        if (q * page > numerator) --q;
        if (2 * (numerator - q * page) >= page) ++q;
        return low + q;
    };
    for (const Viewport& v : viewports) {
        for (const LONG p : {-3, -1, 0, 1, 2, 37, 500, 1001, 1998, 1999, 2000, 2001, 2050}) {
            HPS hps = WinGetPS(hwnd);
            const RECTL all{0, 0, 200, 150};
            // Blackens the whole client before the page is set, so that the pel of the previous
            // round is gone and exactly one can be expected.
            WinFillRect(hps, &all, CLR_BLACK);
            ASSERT_TRUE(GpiSetPS(hps, &v.page, PU_PELS));
            ASSERT_TRUE(GpiSetPageViewport(hps, &v.rect));
            GpiSetColor(hps, CLR_WHITE);
            // x and y run in opposite directions, so one p tries a point near or beyond the low
            // end of one axis and the high end of the other.
            const POINTL point{p, v.page.cy - p};
            GpiSetPel(hps, &point);
            WinReleasePS(hps);
            const int64_t x = expected(point.x, v.rect.xLeft, v.rect.xRight, v.page.cx);
            const int64_t y = expected(point.y, v.rect.yBottom, v.rect.yTop, v.page.cy);
            const std::vector<Lit> lit = lit_pels(hwnd);
            // Only the client clips, not the viewport. In the first viewport p = 2050 maps to pel
            // (111, 19), outside the rectangle 10..110 by 20..70, and must still be lit.
            if (x < 0 || y < 0 || x >= 200 || y >= 150) {
                EXPECT_TRUE(lit.empty()) << p;
            } else {
                EXPECT_EQ(lit, (std::vector<Lit>{{LONG(x), LONG(y), 0xFFFFFF}})) << p;
            }
        }
    }
}

TEST_F(GpiDrawing, PointsOffThePageAreClippedWhateverTheirSize)
{
    const HWND hwnd = open(200, 100);
    const HPS hps = playfield_ps(hwnd, 200, 100);
    GpiSetColor(hps, CLR_YELLOW);
    // The near misses fall just past each edge: x -20 maps to pel -2, y -20 to -1, x 2020 to 201
    // and y 2030 to 100 in a 200 by 100 client. The extreme values would overflow 32-bit
    // arithmetic in the mapping.
    const POINTL outside[] = {{-20, 1000}, {1000, -20}, {2020, 1000}, {1000, 2030},
                              {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MIN}};
    for (const POINTL& p : outside) EXPECT_EQ(GpiSetPel(hps, &p), GPI_OK);
    // A line between far-away points shows only where it crosses the client.
    const POINTL from{INT32_MIN, 1000}, to{INT32_MAX, 1000};
    GpiMove(hps, &from);
    EXPECT_EQ(GpiPolyLine(hps, 1, &to), GPI_OK);
    WinReleasePS(hps);

    const std::vector<Lit> lit = lit_pels(hwnd);
    // The line must cover the full width once, at y 50, since 1000 * 99 / 2000 is 49.5 and rounds
    // up. An exact count also shows that none of the outside pels was drawn at an edge.
    ASSERT_EQ(lit.size(), 200u);
    for (const Lit& pel : lit) EXPECT_EQ(pel.y, 50);
}

TEST_F(GpiDrawing, PolylineRunsFromTheCurrentPositionThroughEveryPoint)
{
    const HWND hwnd = open(40, 30);  // no page: page units are device pels
    const HPS hps = WinGetPS(hwnd);
    GpiSetColor(hps, CLR_GREEN);
    const POINTL start{2, 2};
    const POINTL corners[] = {{6, 2}, {6, 5}};
    GpiMove(hps, &start);
    EXPECT_EQ(GpiPolyLine(hps, 2, corners), GPI_OK);
    const POINTL next{8, 7};  // continues from the last corner
    EXPECT_EQ(GpiPolyLine(hps, 1, &next), GPI_OK);
    WinReleasePS(hps);

    // Both ends of a line are lit, and a corner shared by two lines appears once. The list is
    // ordered by x and then y, hence the sort below.
    const std::vector<Lit> expected = {
        {2, 2, 0x00FF00}, {3, 2, 0x00FF00}, {4, 2, 0x00FF00}, {5, 2, 0x00FF00}, {6, 2, 0x00FF00},
        {6, 3, 0x00FF00}, {6, 4, 0x00FF00}, {6, 5, 0x00FF00}, {7, 6, 0x00FF00}, {8, 7, 0x00FF00},
    };
    std::vector<Lit> lit = lit_pels(hwnd);
    std::sort(lit.begin(), lit.end(), [](const Lit& a, const Lit& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    EXPECT_EQ(lit, expected);
}

// However many points one call gets, it draws what the same lines drawn one
// call each draw, the joins between one batch of points and the next too.
TEST_F(GpiDrawing, ALongPolylineDrawsWhatItsLinesDrawOneByOne)
{
    const HWND hwnd = open(200, 150);
    std::vector<POINTL> points;
    // The points jump about the page so that the lines differ in slope and direction. The largest
    // product, 299 * 299 * 11, is 983411 and fits a LONG.
    for (LONG i = 0; i < 300; ++i) points.push_back({(i * 37) % 2000, (i * i * 11) % 2000});

    HPS hps = playfield_ps(hwnd, 200, 150);
    draw_polyline(hps, points, CLR_CYAN);
    WinReleasePS(hps);
    const std::vector<Lit> together = lit_pels(hwnd);

    hps = playfield_ps(hwnd, 200, 150);
    draw_polyline(hps, points, CLR_BLACK);
    // The surface must be empty again, or pels left from the first drawing would hide gaps in the
    // second. It is read while the PS is still open, so drawing has to reach the surface before
    // the release.
    ASSERT_TRUE(lit_pels(hwnd).empty());
    GpiSetColor(hps, CLR_CYAN);
    for (size_t i = 1; i < points.size(); ++i) {
        GpiMove(hps, &points[i - 1]);
        GpiPolyLine(hps, 1, &points[i]);
    }
    WinReleasePS(hps);
    EXPECT_EQ(lit_pels(hwnd), together);
}

// Erasing redraws every outline in black; nothing may be left, also where
// outlines overlap, leave the client or come back in.
TEST_F(GpiDrawing, RedrawingInBlackRemovesEverything)
{
    const HWND hwnd = open(333, 211);
    std::vector<std::vector<POINTL>> outlines;
    uint32_t seed = 7;
    auto next = [&seed](LONG low, LONG high) {
        // A fixed seed and wrapping unsigned arithmetic give the same outlines on every run. Both
        // bounds passed to next are inclusive.
        seed = seed * 1103515245u + 12345u;
        return low + LONG((seed >> 16) % uint32_t(high - low + 1));
    };
    for (int n = 0; n < 150; ++n) {
        std::vector<POINTL> outline;
        const LONG cx = next(-300, 2300), cy = next(-300, 2300);
        // At least two points are made before the outline is closed, so outline[1] exists for the
        // single pels set below.
        for (int k = next(2, 9); k > 0; --k) outline.push_back({cx + next(-400, 400), cy + next(-400, 400)});
        outline.push_back(outline.front());
        outlines.push_back(outline);
    }

    HPS hps = playfield_ps(hwnd, 333, 211);
    LONG color = CLR_BLUE;
    for (const auto& outline : outlines) {
        draw_polyline(hps, outline, color);
        GpiSetPel(hps, &outline[1]);
        // Cycles through 1 to 15 and back to 1, never reaching an index that the palette shows as
        // black, which would make an outline invisible from the start.
        color = color % CLR_PALEGRAY + 1;
    }
    WinReleasePS(hps);
    // Guards the final check: an empty surface proves nothing about erasing unless much was drawn
    // first.
    ASSERT_GT(lit_pels(hwnd).size(), 1000u);

    hps = playfield_ps(hwnd, 333, 211);  // a later tick, a new PS
    for (const auto& outline : outlines) {
        draw_polyline(hps, outline, CLR_BLACK);
        GpiSetPel(hps, &outline[1]);
    }
    WinReleasePS(hps);
    EXPECT_TRUE(lit_pels(hwnd).empty());
}

TEST_F(GpiDrawing, ColourIndexesUseTheDefaultPalette)
{
    // Indexed by colour + 2, because CLR_WHITE is -2; CLR_PALEGRAY, 15, is the last entry.
    constexpr std::array<ULONG, 18> rgb = {
        0xFFFFFF, 0x000000, 0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00,
        0xFFFFFF, 0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC,
    };
    const HWND hwnd = open(20, 2);
    const HPS hps = WinGetPS(hwnd);
    for (LONG color = CLR_WHITE; color <= CLR_PALEGRAY; ++color) {
        ASSERT_TRUE(GpiSetColor(hps, color));
        EXPECT_EQ(GpiQueryColor(hps), color);
        const POINTL at{color + 2, 0};
        GpiSetPel(hps, &at);
        EXPECT_EQ(PmQuerySurfacePel(hwnd, at.x, 0), rgb[size_t(color + 2)]) << "colour " << color;
    }
    // The values just past either end are refused and leave the current colour as it was.
    EXPECT_FALSE(GpiSetColor(hps, 16));
    EXPECT_FALSE(GpiSetColor(hps, -3));
    EXPECT_EQ(GpiQueryColor(hps), CLR_PALEGRAY);
    WinReleasePS(hps);
}

TEST_F(GpiDrawing, FillRectIsInDevicePelsWhateverThePage)
{
    const HWND hwnd = open(100, 50);
    const HPS hps = playfield_ps(hwnd, 100, 50);
    // Left and bottom are inclusive, right and top exclusive, giving 20 by 5 pels. Taken as page
    // units, the same x values would cover only pels 0 to 1.
    const RECTL rect{10, 20, 30, 25};
    EXPECT_TRUE(WinFillRect(hps, &rect, CLR_RED));
    EXPECT_FALSE(WinFillRect(hps, &rect, 99));
    WinReleasePS(hps);

    EXPECT_EQ(lit_pels(hwnd).size(), 20u * 5u);
    EXPECT_EQ(PmQuerySurfacePel(hwnd, 10, 20), 0xFF0000u);
    EXPECT_EQ(PmQuerySurfacePel(hwnd, 29, 24), 0xFF0000u);
    EXPECT_EQ(PmQuerySurfacePel(hwnd, 30, 24), 0u);
    EXPECT_EQ(PmQuerySurfacePel(hwnd, 29, 25), 0u);
    EXPECT_EQ(PmQuerySurfacePel(hwnd, 9, 20), 0u);
}

// A tick that moves one small object repaints a small box, not the client.
TEST_F(GpiDrawing, OnlyWhatWasDrawnIsPresented)
{
    const HWND hwnd = open(800, 600);
    HPS hps = playfield_ps(hwnd, 800, 600);
    const std::vector<POINTL> ship = {{1000, 1000}, {1030, 1010}, {1000, 1020}, {1000, 1000}};
    const std::vector<POINTL> moved = {{1005, 1002}, {1035, 1012}, {1005, 1022}, {1005, 1002}};
    draw_polyline(hps, ship, CLR_BLACK);
    draw_polyline(hps, moved, CLR_WHITE);
    const POINTL spark{1500, 300};
    GpiSetPel(hps, &spark);
    WinReleasePS(hps);
    const ULONG area = PmQueryPresentedArea(hwnd);
    // The two images span pels 400 to 413 across and 300 to 306 up. The black one counts too,
    // since erasing has to be shown as well.
    EXPECT_GE(area, 14u * 7u);  // at least the box of the ship's two images
    // One box around both ship and spark, which lands on pel (599, 90), would be about 200 by 217
    // pels, far over this limit of 4800. The two must therefore be kept apart.
    EXPECT_LT(area, 800u * 600u / 100u);

    hps = WinGetPS(hwnd);
    WinReleasePS(hps);
    // The area belongs to the latest release and does not add up, so a PS that drew nothing
    // presents nothing.
    EXPECT_EQ(PmQueryPresentedArea(hwnd), 0u);

    hps = WinGetPS(hwnd);
    const RECTL all{0, 0, 800, 600};
    WinFillRect(hps, &all, CLR_BLACK);
    WinReleasePS(hps);
    // A fill counts in full, even where the pels were black already.
    EXPECT_EQ(PmQueryPresentedArea(hwnd), 800u * 600u);
}

// Thousands of pels in two far corners repaint around them, not the client
// between them.
TEST_F(GpiDrawing, ManySmallPrimitivesStayABoundedRegion)
{
    const HWND hwnd = open(400, 300);
    const HPS hps = playfield_ps(hwnd, 400, 300);
    GpiSetColor(hps, CLR_CYAN);
    for (LONG i = 0; i < 5000; ++i) {
        // Even rounds go to the lower left corner and odd ones to the upper right. Each patch is
        // about 41 by 31 pels, some 2500 for both, against a limit of 6000 and a client of 120000.
        const LONG corner = i % 2 ? 1800 : 0;
        const POINTL p{corner + (i * 37) % 200, corner + (i * 53) % 200};
        GpiSetPel(hps, &p);
    }
    WinReleasePS(hps);
    EXPECT_LE(PmQueryPresentedArea(hwnd), 400u * 300u / 20u);
}

// What the widget paints is the surface, pel for pel.
TEST_F(GpiDrawing, TheWidgetShowsTheSurface)
{
    const HWND hwnd = open(90, 60);
    const HPS hps = playfield_ps(hwnd, 90, 60);
    draw_polyline(hps, {{100, 100}, {1900, 300}, {900, 1900}, {100, 100}}, CLR_PINK);
    WinReleasePS(hps);
    process_test_events();

    const QImage shown = window_slot(hwnd)->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(90, 60));
    int pink = 0;
    for (LONG y = 0; y < 60; ++y)
        for (LONG x = 0; x < 90; ++x) {
            // Qt counts rows from the top and the surface from the bottom, hence 59 - y. The mask
            // drops the unused top byte of an RGB32 pixel.
            ASSERT_EQ(shown.pixel(x, 59 - y) & 0xFFFFFFu, PmQuerySurfacePel(hwnd, x, y)) << x << "," << y;
            pink += PmQuerySurfacePel(hwnd, x, y) == 0xFF00FFu;
        }
    // Rules out a match between two blank images.
    EXPECT_GT(pink, 100);
}

// A paint of a region of many rectangles copies the surface into exactly
// those rectangles and leaves the rest of the screen alone, at an offset too.
TEST_F(GpiDrawing, APaintCopiesOnlyItsRegion)
{
    const HWND hwnd = open(90, 60);
    const HPS hps = playfield_ps(hwnd, 90, 60);
    const RECTL all{0, 0, 90, 60};
    // With blue and yellow only, no surface pel is white, so anything copied outside the region
    // shows against the white screen.
    WinFillRect(hps, &all, CLR_BLUE);
    draw_polyline(hps, {{100, 100}, {1900, 300}, {900, 1900}, {100, 100}}, CLR_YELLOW);
    WinReleasePS(hps);
    process_test_events();

    QRegion region;
    // The rectangles are 5 wide at steps of 7, leaving gaps that a paint of the bounding box would
    // fill. They all lie inside the 90 by 60 client.
    for (int i = 0; i < 12; ++i) region += QRect(7 * i, 5 * i % 50, 5, 9);
    const QPoint offset(3, 2);
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage screen(100, 70, format);
        screen.fill(Qt::white);
        // Empty render flags keep Qt from painting a window background, which would otherwise
        // overwrite the white.
        window_slot(hwnd)->widget->render(&screen, offset, region, QWidget::RenderFlags());
        const QImage shown = screen.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 100; ++x) {
                const QPoint at = QPoint(x, y) - offset;
                const ULONG want =
                    region.contains(at) ? PmQuerySurfacePel(hwnd, at.x(), 59 - at.y()) : 0xFFFFFFu;
                ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFFu, want) << x << "," << y;
            }
    }
}

TEST_F(GpiDrawing, BeginPaintGivesTheInvalidBoundsAndValidatesThem)
{
    const HWND hwnd = open(120, 80);
    const RECTL first{10, 5, 30, 20};  // y up, right and top exclusive
    const RECTL second{50, 40, 60, 70};
    WinInvalidateRect(hwnd, &first, FALSE);
    WinInvalidateRect(hwnd, &second, FALSE);

    RECTL paint{};
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &paint);
    ASSERT_NE(hps, NULLHANDLE);
    // The rectangle is the bounding box of both invalid parts, including the space between them:
    // 10..60 by 5..70.
    EXPECT_EQ(paint.xLeft, 10);
    EXPECT_EQ(paint.yBottom, 5);
    EXPECT_EQ(paint.xRight, 60);
    EXPECT_EQ(paint.yTop, 70);
    EXPECT_TRUE(WinFillRect(hps, &paint, CLR_WHITE));
    EXPECT_TRUE(WinEndPaint(hps));
    EXPECT_GE(PmQueryPresentedArea(hwnd), 50u * 65u);
    EXPECT_LT(PmQueryPresentedArea(hwnd), 120u * 80u);
    EXPECT_EQ(PmQuerySurfacePel(hwnd, 10, 5), 0xFFFFFFu);
    EXPECT_EQ(PmQuerySurfacePel(hwnd, 59, 69), 0xFFFFFFu);

    // The first bracket validated everything, so a second one still yields a PS but an empty
    // rectangle.
    hps = WinBeginPaint(hwnd, NULLHANDLE, &paint);
    EXPECT_EQ(paint.xRight - paint.xLeft, 0);
    EXPECT_EQ(paint.yTop - paint.yBottom, 0);
    WinEndPaint(hps);

    // A null rectangle invalidates the whole client.
    WinInvalidateRect(hwnd, nullptr, FALSE);
    hps = WinBeginPaint(hwnd, NULLHANDLE, &paint);
    EXPECT_EQ(paint.xLeft, 0);
    EXPECT_EQ(paint.yBottom, 0);
    EXPECT_EQ(paint.xRight, 120);
    EXPECT_EQ(paint.yTop, 80);
    WinEndPaint(hps);
}

TEST_F(GpiDrawing, ReleasedAndMismatchedHandlesAreRefused)
{
    const HWND hwnd = open(10, 10);
    const HPS ps = WinGetPS(hwnd);
    RECTL rect{};
    const HPS paint = WinBeginPaint(hwnd, NULLHANDLE, &rect);
    // Two spaces are open on one window, and each must be closed by its own call. A refused call
    // leaves the PS usable, as the matching calls that follow succeed.
    EXPECT_FALSE(WinEndPaint(ps));
    EXPECT_FALSE(WinReleasePS(paint));
    EXPECT_TRUE(WinReleasePS(ps));
    EXPECT_TRUE(WinEndPaint(paint));

    const POINTL p{1, 1};
    // A page or viewport without width would mean dividing by zero or having no pels to map to, so
    // both are refused.
    const SIZEL page{0, 100};
    const RECTL flat{0, 0, 0, 10};
    EXPECT_FALSE(WinReleasePS(ps));
    EXPECT_FALSE(GpiSetColor(ps, CLR_RED));
    EXPECT_EQ(GpiSetPel(ps, &p), GPI_ERROR);
    EXPECT_EQ(GpiPolyLine(ps, 1, &p), GPI_ERROR);
    EXPECT_EQ(WinGetPS(0x7FFFFFFF), NULLHANDLE);

    const HPS hps = WinGetPS(hwnd);
    EXPECT_FALSE(GpiSetPS(hps, &page, PU_PELS));
    EXPECT_FALSE(GpiSetPageViewport(hps, &flat));
    EXPECT_EQ(GpiPolyLine(hps, -1, &p), GPI_ERROR);
    EXPECT_EQ(GpiPolyLine(hps, 2, nullptr), GPI_ERROR);
    // A null pointer is an error only when points are asked for; a count of zero is valid and
    // draws nothing.
    EXPECT_EQ(GpiPolyLine(hps, 0, nullptr), GPI_OK);
    WinReleasePS(hps);
    EXPECT_TRUE(lit_pels(hwnd).empty());
}

TEST_F(GpiDrawing, QueryPageViewportReturnsWhatWasSet)
{
    const HWND hwnd = open(64, 48);
    const HPS hps = WinGetPS(hwnd);
    RECTL vp{};
    // Before any page is set, the viewport is the whole client.
    EXPECT_TRUE(GpiQueryPageViewport(hps, &vp));
    EXPECT_EQ(vp.xRight, 64);
    EXPECT_EQ(vp.yTop, 48);
    const RECTL set{4, 6, 60, 40};
    const SIZEL page{2000, 2000};
    GpiSetPS(hps, &page, PU_PELS);
    GpiSetPageViewport(hps, &set);
    EXPECT_TRUE(GpiQueryPageViewport(hps, &vp));
    EXPECT_EQ(vp.xLeft, 4);
    EXPECT_EQ(vp.yBottom, 6);
    EXPECT_EQ(vp.xRight, 60);
    EXPECT_EQ(vp.yTop, 40);
    // The corners of the page are the corners of the viewport.
    const POINTL corners[] = {{0, 0}, {2000, 2000}};
    GpiSetColor(hps, CLR_WHITE);
    GpiSetPel(hps, &corners[0]);
    GpiSetPel(hps, &corners[1]);
    WinReleasePS(hps);
    // The far corner is the last pel inside the exclusive edges: 4 + 55 = 59 and 6 + 33 = 39.
    EXPECT_EQ(lit_pels(hwnd), (std::vector<Lit>{{4, 6, 0xFFFFFF}, {59, 39, 0xFFFFFF}}));
}

}  // namespace
