// The retained surface itself: resizing and copying to the screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "pm/gpi/surface.h"
#include "pm/win/window_table.h"

namespace {

constexpr uint32_t black = surface_pixel(0x000000);

struct SurfaceDeleter {
    void operator()(Surface* surface) const { surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

TEST(GpiSurface, StartsBlackAndKeepsTheBottomLeftWhenResized)
{
    SurfacePtr surface(surface_create());
    surface_resize(surface.get(), 10, 6, 1.0);
    ASSERT_EQ(surface->image.size(), QSize(10, 6));
    EXPECT_EQ(surface->image.format(), QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(surface->image.pixel(x, y), black);

    const uint32_t red = surface_pixel(0xFF0000);
    surface_pel(surface->image, 2, 1, red);
    surface_pel(surface->image, 9, 5, red);

    surface_resize(surface.get(), 14, 9, 1.0);
    const QImage& image = surface->image;
    ASSERT_EQ(image.size(), QSize(14, 9));
    int lit = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 14; ++x) lit += image.pixel(x, y) != black;
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(image.pixel(2, 9 - 1 - 1), red);
    EXPECT_EQ(image.pixel(9, 9 - 1 - 5), red);

    // Shrinking drops what falls outside; an empty surface stays usable.
    surface_resize(surface.get(), 5, 3, 1.0);
    EXPECT_EQ(surface->image.pixel(2, 3 - 1 - 1), red);
    surface_resize(surface.get(), 0, 0, 1.0);
    EXPECT_TRUE(surface_line(surface->image, 0, 0, 5, 5, red).isEmpty());
}

// On a screen with two device pels per logical pel, every device pel of the
// surface reaches the screen unchanged: no scaling, no smoothing.
TEST(GpiSurface, ShowCopiesDevicePelsOneToOne)
{
    SurfacePtr surface(surface_create());
    surface_resize(surface.get(), 20, 12, 2.0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            if ((x + y) % 3 == 0) surface_pel(surface->image, x, y, surface_pixel(0x00FF00 + x * 7 + y));

    QImage screen(20, 12, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2.0);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        surface_show(surface.get(), painter, QRect(0, 0, 10, 6));
    }
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(screen.pixel(x, y), surface->image.pixel(x, y)) << x << "," << y;
}

TEST(GpiSurface, ShowPaintsBlackWhereTheSurfaceDoesNotReachYet)
{
    SurfacePtr surface(surface_create());
    surface_resize(surface.get(), 4, 4, 1.0);
    surface_fill(surface->image, 0, 0, 4, 4, surface_pixel(0xFFFF00));
    QImage screen(8, 8, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        surface_show(surface.get(), painter, QRect(0, 0, 8, 8));
    }
    EXPECT_EQ(screen.pixel(3, 3), surface_pixel(0xFFFF00));
    EXPECT_EQ(screen.pixel(4, 3), black);
    EXPECT_EQ(screen.pixel(7, 7), black);
}

bool same_pels(const QRegion& a, const QRegion& b)
{
    return (a ^ b).isEmpty();
}

// Changes are reported by the 8 x 8 tiles they fall in, once, and never
// outside the image. Tiles are counted from the bottom-left corner, where
// the window's own coordinates start, so the top row of tiles may be short.
TEST(GpiSurface, ChangesComeBackAsTheirTilesOnce)
{
    SurfacePtr surface(surface_create());
    surface_resize(surface.get(), 1100, 40, 1.0);
    EXPECT_TRUE(surface_take_changes(*surface).isEmpty());

    surface_touch(*surface, QRect(20, 20, 1, 1));
    EXPECT_TRUE(same_pels(surface_take_changes(*surface), QRegion(16, 16, 8, 8)));
    EXPECT_TRUE(surface_take_changes(*surface).isEmpty());

    surface_touch(*surface, QRect(1000, 30, 500, 50));  // past the corner
    surface_touch(*surface, QRect(3, 2, 2, 2));
    const QRegion expected = QRegion(1000, 24, 100, 16) + QRegion(0, 0, 8, 8);
    EXPECT_TRUE(same_pels(surface_take_changes(*surface), expected));

    surface_touch(*surface, QRect(-50, -50, 10, 10));
    EXPECT_TRUE(surface_take_changes(*surface).isEmpty());

    surface_resize(surface.get(), 20, 13, 1.0);
    surface_touch(*surface, QRect(0, 0, 1, 1));
    surface_touch(*surface, QRect(19, 12, 1, 1));
    EXPECT_TRUE(same_pels(surface_take_changes(*surface), QRegion(0, 0, 8, 5) + QRegion(16, 5, 4, 8)));
}

// Runs of marked tiles are found many tiles at a time; whatever the marks,
// the region is exactly their tiles, runs that cross from one group of tiles
// to the next and runs that reach the right edge too.
TEST(GpiSurface, ChangesAreExactlyTheMarkedTilesWhereverTheRunsFall)
{
    SurfacePtr surface(surface_create());
    surface_resize(surface.get(), 1100, 40, 1.0);  // 138 tiles a row, 5 rows
    uint32_t seed = 99;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(range));
    };
    for (int round = 0; round < 200; ++round) {
        QRegion expected;
        for (int n = next(12); n >= 0; --n) {
            const QRect touched(next(1100), next(40), 1 + next(round % 2 ? 600 : 40), 1 + next(9));
            surface_touch(*surface, touched);
            const QRect inside = touched & QRect(0, 0, 1100, 40);
            const QRect tiles(QPoint(inside.left() & ~7, inside.top() & ~7),
                              QPoint(inside.right() | 7, inside.bottom() | 7));
            expected += tiles & QRect(0, 0, 1100, 40);
        }
        ASSERT_TRUE(same_pels(surface_take_changes(*surface), expected)) << "round " << round;
    }
}

// The runs are handed to the X server as a clip list that it must be able to
// take as banded: rows top to bottom, one height per row, left to right and
// apart within a row, all inside the image (whose top row of tiles is cut short).
TEST(GpiSurface, RunsComeInBandedOrderInsideTheImage)
{
    SurfacePtr surface(surface_create());
    surface_resize(surface.get(), 1003, 45, 1.0);
    uint32_t seed = 7;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(range));
    };
    for (int round = 0; round < 200; ++round) {
        for (int n = next(12); n >= 0; --n)
            surface_touch(*surface, QRect(next(1003), next(45), 1 + next(round % 2 ? 600 : 40), 1 + next(9)));
        const std::vector<QRect>& runs = surface_take_runs(*surface);
        ASSERT_FALSE(runs.empty()) << "round " << round;
        for (size_t i = 0; i < runs.size(); ++i) {
            ASSERT_TRUE(QRect(0, 0, 1003, 45).contains(runs[i])) << "round " << round << " run " << i;
            if (i == 0) continue;
            const QRect& a = runs[i - 1];
            const QRect& b = runs[i];
            const bool sameRow = a.top() == b.top() && a.height() == b.height() && a.right() + 1 < b.left();
            ASSERT_TRUE(sameRow || b.top() > a.bottom()) << "round " << round << " run " << i;
        }
    }
}

// A line marks the tiles its pels fall in, not every tile of its box, and
// the marks cover every pel it set, clipped or not, at every width.
TEST(GpiSurface, LinesMarkTheTilesOfTheirPels)
{
    SurfacePtr surface(surface_create());
    surface_resize(surface.get(), 64, 40, 1.0);
    struct Line {
        int64_t x0, y0, x1, y1;
    };
    const Line lines[] = {{0, 0, 63, 39}, {5, 38, 60, 2}, {-30, 10, 90, 25}, {30, -100, 33, 200}, {7, 7, 7, 7},
                          {3, 7, 60, 8}, {15, 1, 17, 38}, {2, 2, 61, 37}};
    for (int width = 1; width <= SURFACE_MAX_LINE_WIDTH; ++width)
        for (const Line& l : lines) {
            QImage reference(64, 40, QImage::Format_RGB32);
            reference.fill(black);
            surface_line(reference, l.x0, l.y0, l.x1, l.y1, surface_pixel(0xFFFFFF), width);
            surface_take_pels(*surface);
            surface_draw_line(*surface, l.x0, l.y0, l.x1, l.y1, surface_pixel(0xFFFFFF), width);
            const QRegion changed = surface_take_changes(*surface);
            QRegion tilesOfPels;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 64; ++x) {
                    ASSERT_EQ(surface->image.pixel(x, y), reference.pixel(x, y)) << x << "," << y;
                    if (reference.pixel(x, y) != black) {
                        // Tiles from the bottom: the image is five tiles high.
                        tilesOfPels += QRect(x & ~7, 39 - ((39 - y) | 7), 8, 8);
                    }
                }
            EXPECT_TRUE(same_pels(changed, tilesOfPels))
                << l.x0 << "," << l.y0 << " to " << l.x1 << "," << l.y1 << " width " << width;
            surface_draw_fill(*surface, 0, 0, 64, 40, black);
            surface_take_changes(*surface);
        }
}

// Frame after frame of lines, pels and fills of every width, anywhere: the
// changes of each frame are the tiles of the pels that frame set, no more
// (nothing left over from an earlier frame) and no less.
TEST(GpiSurface, EachFrameGivesTheTilesOfWhatItDrew)
{
    constexpr int width = 203, height = 117;  // the top row and the right column of tiles are cut short
    SurfacePtr surface(surface_create());
    surface_resize(surface.get(), width, height, 1.0);
    uint32_t seed = 2024;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(range));
    };
    const uint32_t colours[] = {black, surface_pixel(0xFF0000), surface_pixel(0x00FFFF)};
    const uint32_t seen = surface_pixel(0xFFFFFF);
    for (int frame = 0; frame < 300; ++frame) {
        QImage reference(width, height, QImage::Format_RGB32);
        reference.fill(black);
        surface_take_pels(*surface);
        for (int n = next(6); n >= 0; --n) {
            const int pen = 1 + next(SURFACE_MAX_LINE_WIDTH);
            const uint32_t colour = colours[next(3)];
            const int x0 = next(width + 60) - 30, y0 = next(height + 60) - 30;
            const int reach = frame % 3 == 0 ? 300 : 30;
            const int x1 = x0 + next(reach) - reach / 2, y1 = y0 + next(reach) - reach / 2;
            switch (next(4)) {
            case 0:
                surface_pel(reference, x0, y0, seen, pen);
                surface_draw_pel(*surface, x0, y0, colour, pen);
                break;
            case 1: {
                const int right = x0 + next(20), top = y0 + next(20);
                surface_fill(reference, x0, y0, right, top, seen);
                surface_draw_fill(*surface, x0, y0, right, top, colour);
                break;
            }
            default: {
                const SurfacePoint points[] = {{x0, y0}, {x1, y1}, {x1 + next(40) - 20, y1 + next(40) - 20}};
                surface_line(reference, points[0].x, points[0].y, points[1].x, points[1].y, seen, pen);
                surface_line(reference, points[1].x, points[1].y, points[2].x, points[2].y, seen, pen);
                surface_draw_polyline(*surface, points, 3, colour, pen);
                break;
            }
            }
        }
        QRegion tilesOfPels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (reference.pixel(x, y) != black) {
                    const int fromBottom = height - 1 - y;
                    const int top = height - 1 - (fromBottom | 7);
                    tilesOfPels += QRect(x & ~7, top, 8, 8) & QRect(0, 0, width, height);
                }
        ASSERT_TRUE(same_pels(surface_take_changes(*surface), tilesOfPels)) << "frame " << frame;
    }
}

}  // namespace
