// The glow: a halo in each line's own colour, a few pels wide, on the
// picture the screen shows and nowhere else; the surface the game draws on
// and erases stays exactly as drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "pm/gpi/glow.h"
#include "pm/gpi/halo.h"
#include "pm/gpi/surface.h"
#include "pm/gpi/testing.h"
#include "pm/os2.h"
#include "pm/win/testing.h"
#include "pm/win/window_table.h"
#include "tests/support/pm_fixture.h"

namespace {

constexpr LONG reach = 4;  // of the halo of one-pel lines

HPS playfield_ps(HWND client, LONG width, LONG height)
{
    const HPS hps = WinGetPS(client);
    const SIZEL page{2000, 2000};
    const RECTL viewport{0, 0, width, height};
    GpiSetPS(hps, &page, PU_PELS);
    GpiSetPageViewport(hps, &viewport);
    return hps;
}

void line(HPS hps, LONG color, POINTL from, POINTL to)
{
    GpiSetColor(hps, color);
    GpiMove(hps, &from);
    GpiPolyLine(hps, 1, &to);
}

using Picture = std::vector<ULONG>;  // rows from the bottom

template <typename Pel>
Picture picture(LONG width, LONG height, Pel pel)
{
    Picture p;
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) p.push_back(pel(x, y));
    return p;
}

class GpiGlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        PmSetGlow(FALSE);
        client = open_test_client(width, height);
    }
    void TearDown() override
    {
        PmSetGlow(FALSE);
        close_test_client(client);
    }

    Picture surface() const
    {
        return picture(width, height, [this](LONG x, LONG y) { return PmQuerySurfacePel(client, x, y); });
    }
    Picture shown() const
    {
        return picture(width, height, [this](LONG x, LONG y) { return PmQueryShownPel(client, x, y); });
    }
    // What the widget paints, rows from the bottom.
    Picture on_screen() const
    {
        process_test_events();
        const QImage grabbed =
            window_slot(client)->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return picture(width, height,
                       [&](LONG x, LONG y) { return ULONG(grabbed.pixel(x, height - 1 - y) & 0xFFFFFFu); });
    }
    void clear() const
    {
        const HPS hps = WinGetPS(client);
        const RECTL all{0, 0, width, height};
        WinFillRect(hps, &all, CLR_BLACK);
        WinReleasePS(hps);
    }
    // A red line, a green one far from it and a white spark.
    void draw_scene() const
    {
        const HPS hps = playfield_ps(client, width, height);
        line(hps, CLR_RED, {200, 300}, {1800, 500});
        line(hps, CLR_GREEN, {300, 1700}, {700, 1100});
        GpiSetColor(hps, CLR_WHITE);
        const POINTL spark{1600, 1600};
        GpiSetPel(hps, &spark);
        WinReleasePS(hps);
    }

    // Whether a lit pel of `lit` lies within `r` pels of (x, y) either way.
    bool near_lit(const Picture& lit, LONG x, LONG y, LONG r, ULONG mask = 0xFFFFFF) const
    {
        for (LONG dy = -r; dy <= r; ++dy)
            for (LONG dx = -r; dx <= r; ++dx) {
                const LONG px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < width && py < height && (lit[size_t(py * width + px)] & mask) != 0)
                    return true;
            }
        return false;
    }

    // Frames of moving lines on a field `field` pels square (the client when 0).
    void follow_frames(LONG field);

    static constexpr LONG width = 200;
    static constexpr LONG height = 150;
    HWND client = NULLHANDLE;
};

TEST_F(GpiGlow, AddsAHaloOnlyNearWhatWasDrawnInItsColour)
{
    draw_scene();
    const Picture plain = surface();
    EXPECT_EQ(shown(), plain);
    EXPECT_EQ(on_screen(), plain);

    clear();
    PmSetGlow(TRUE);
    EXPECT_TRUE(PmQueryGlow());
    draw_scene();
    EXPECT_EQ(surface(), plain) << "the glow changed the surface";
    const Picture glowing = shown();
    EXPECT_EQ(on_screen(), glowing);
    int halo = 0;
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) {
            const size_t i = size_t(y * width + x);
            if (glowing[i] == plain[i]) continue;
            ++halo;
            ASSERT_TRUE(near_lit(plain, x, y, reach)) << x << "," << y << " glows far from anything drawn";
            // Each colour's halo is in its colour: a channel glows only
            // within reach of a pel drawn with it.
            for (ULONG channel : {0xFF0000u, 0x00FF00u, 0x0000FFu})
                if (!near_lit(plain, x, y, reach, channel)) {
                    ASSERT_EQ(glowing[i] & channel, plain[i] & channel) << x << "," << y;
                }
        }
    // The pels beside each line and around the spark glow.
    EXPECT_GT(halo, 4 * 200);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            if (plain[size_t(y * width + x)] != 0 && y + 1 < height && plain[size_t((y + 1) * width + x)] == 0) {
                ASSERT_NE(glowing[size_t((y + 1) * width + x)], 0u) << "nothing glows above " << x << "," << y;
            }
}

// Frame after frame of lines moved by their erase in black, close to one
// another and to the edges, at each line width (a field larger than the
// client gives the wider ones): the picture shown is always the halo of the
// surface as it stands, as if worked out afresh, and black once all is erased.
TEST_F(GpiGlow, FollowsEveryFrameAndGoesWithTheErase)
{
    for (LONG field : {LONG(0), LONG(1300), LONG(2000), LONG(3000)}) {
        SCOPED_TRACE("field " + std::to_string(field));
        follow_frames(field);
    }
}

void GpiGlow::follow_frames(LONG field)
{
    auto playfield_ps = [this, field](HWND, LONG, LONG) {
        const HPS hps = WinGetPS(client);
        const SIZEL page{2000, 2000};
        const RECTL viewport{0, 0, field ? field : width, field ? field : height};
        GpiSetPS(hps, &page, PU_PELS);
        GpiSetPageViewport(hps, &viewport);
        return hps;
    };
    PmSetGlow(TRUE);
    const LONG colours[] = {CLR_RED, CLR_CYAN, CLR_YELLOW, CLR_BLUE, CLR_WHITE, CLR_DARKGRAY};
    struct Segment {
        POINTL from, to;
    };
    std::vector<Segment> last;
    for (int frame = 0; frame < 40; ++frame) {
        const HPS hps = playfield_ps(client, width, height);
        for (const Segment& s : last) line(hps, CLR_BLACK, s.from, s.to);
        last.clear();
        for (int i = 0; i < 6; ++i) {
            // Over the part of the field the client shows.
            const LONG span = field ? 2000 * width / field : 2000;
            const LONG x = (frame * 37 + i * 311) % (span + 100) - 50, y = (frame * 53 + i * 177) % (span + 100) - 50;
            last.push_back({{x, y}, {x + 90 - i * 30, y + 40 + i * 11}});
            line(hps, colours[i], last.back().from, last.back().to);
        }
        GpiSetColor(hps, colours[frame % 6]);
        const LONG span = field ? 2000 * width / field : 2000;
        const POINTL spark{(frame * 97) % span, (frame * 61) % span};
        GpiSetPel(hps, &spark);
        last.push_back({spark, spark});
        WinReleasePS(hps);
        const Picture step = shown();
        PmSetGlow(FALSE);
        PmSetGlow(TRUE);
        ASSERT_EQ(step, shown()) << "frame " << frame;
    }
    const HPS hps = playfield_ps(client, width, height);
    for (const Segment& s : last) line(hps, CLR_BLACK, s.from, s.to);
    WinReleasePS(hps);
    EXPECT_EQ(shown(), Picture(size_t(width * height), 0u));
    EXPECT_EQ(on_screen(), Picture(size_t(width * height), 0u));
    PmSetGlow(FALSE);
}

// Turning the glow on or off shows the picture again at once, without a
// frame of the game's; a resize keeps the halo over the whole client.
TEST_F(GpiGlow, TurnsOnAndOffAtOnceAndKeepsUpWithAResize)
{
    draw_scene();
    process_test_events();
    const Picture plain = surface();
    // The whole client is painted again, here and now.
    auto repainted = [this](auto turn) {
        double before = 0, after = 0;
        const ULONG paints = PmQueryScreenPaints(client, &before);
        turn();
        PmRepaintNow();
        return PmQueryScreenPaints(client, &after) > paints && after - before >= double(width * height);
    };
    EXPECT_TRUE(repainted([] { PmSetGlow(TRUE); }));
    const Picture glowing = shown();
    EXPECT_NE(glowing, plain);
    EXPECT_EQ(on_screen(), glowing);
    EXPECT_TRUE(repainted([] { PmSetGlow(FALSE); }));
    EXPECT_FALSE(PmQueryGlow());
    EXPECT_EQ(shown(), plain);
    EXPECT_EQ(on_screen(), plain);

    PmSetGlow(TRUE);
    const HWND frame = WinQueryWindow(client, QW_PARENT);
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    WinSetWindowPos(frame, HWND_TOP, swp.x, swp.y, swp.cx + 30, swp.cy + 20, SWP_SIZE);
    process_test_events();
    SIZEL size{};
    ASSERT_TRUE(PmQuerySurfaceSize(client, &size));
    ASSERT_EQ(size.cx, width + 30);
    // The old picture stays at the bottom left, with its halo.
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width - reach; ++x)
            ASSERT_EQ(PmQueryShownPel(client, x, y), glowing[size_t(y * width + x)]) << x << "," << y;
}

// A change alters the halo as far as the halo reaches, and as far again as
// a line's width, where it turns the way a neighbour's line is taken to run:
// a frame grows its tiles by at least that much.
TEST(GpiHalo, FramesGrowAsFarAsAChangeReaches)
{
    for (int width = 1; width <= SURFACE_MAX_LINE_WIDTH; ++width) {
        EXPECT_GE(halo_tiles(width) * 8, halo_reach(width) + width) << "width " << width;
        EXPECT_GE(halo_reach(width), 3) << "width " << width;
        if (width > 1) {
            EXPECT_GT(halo_reach(width), halo_reach(width - 1));
        }
    }
}

}  // namespace
