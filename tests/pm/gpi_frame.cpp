// The rectangles a frame reaches the screen as: every changed tile (and
// with the halo every tile next to one) inside them, banded as an X clip
// list must be, never more than FRAME_MAX_RECTS of them, and little more
// than what changed when the changes are few and close.
#include <gtest/gtest.h>

#include <QRegion>
#include <memory>
#include <vector>

#include "pm/gpi/frame_rects.h"
#include "pm/gpi/surface.h"

namespace {

struct SurfaceDeleter {
    void operator()(Surface* surface) const { surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

struct Random {
    uint32_t seed;
    int operator()(int range)
    {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(range));
    }
};

QRegion region_of(const std::vector<QRect>& rects)
{
    QRegion region;
    for (const QRect& r : rects) region += r;
    return region;
}

int64_t area_of(const std::vector<QRect>& rects)
{
    int64_t pels = 0;
    for (const QRect& r : rects) pels += int64_t(r.width()) * r.height();
    return pels;
}

// Banded: rows of rectangles top to bottom, one top and height in a row,
// apart (not even touching) and left to right within it, rows apart.
void expect_banded(const std::vector<QRect>& rects, const QRect& image, const std::string& what)
{
    for (size_t i = 0; i < rects.size(); ++i) {
        ASSERT_TRUE(image.contains(rects[i])) << what << " rect " << i;
        if (i == 0) continue;
        const QRect& a = rects[i - 1];
        const QRect& b = rects[i];
        const bool sameRow = a.top() == b.top() && a.height() == b.height() && a.right() + 1 < b.left();
        ASSERT_TRUE(sameRow || b.top() > a.bottom()) << what << " rect " << i;
    }
}

// The tiles of the changes, and with `grown` their neighbours, in device pels.
QRegion tiles_of(const QRegion& changes, int grown, const QRect& image)
{
    if (grown == 0) return changes;
    QRegion out;
    for (const QRect& r : changes) out += r.adjusted(-8 * grown, -8 * grown, 8 * grown, 8 * grown);
    return out & image;
}

TEST(GpiFrame, CoversEveryChangeInFewBandedRectangles)
{
    for (int grown : {0, 1, 2}) {
        SurfacePtr surface(surface_create());
        surface_resize(surface.get(), 1021, 765, 1.0);  // the top and right tiles cut short
        const QRect image(0, 0, 1021, 765);
        Random next{5u + 4u * unsigned(grown)};
        for (int round = 0; round < 150; ++round) {
            // From a few close marks to thousands scattered everywhere.
            const int marks = round % 3 == 0 ? 1 + next(4000) : 1 + next(40);
            const int spread = round % 2 ? 1021 : 150;
            for (int n = 0; n < marks; ++n)
                surface_touch(*surface, QRect(next(spread), next(765), 1 + next(round % 5 == 0 ? 300 : 3), 1 + next(3)));
            const std::vector<TileRun> runs = surface_take_tile_runs(*surface);
            QRegion changes;
            for (const TileRun& run : runs) changes += surface_tile_rect(*surface, run.row, run.row, run.low, run.high);
            std::vector<QRect> rects;
            std::vector<QRect> changed;
            frame_rects(*surface, runs, grown, rects, &changed);
            const std::string what = "grown by " + std::to_string(grown) + ", round " + std::to_string(round);
            ASSERT_LE(rects.size(), size_t(FRAME_MAX_RECTS)) << what;
            expect_banded(rects, image, what);
            EXPECT_TRUE((tiles_of(changes, grown, image) - region_of(rects)).isEmpty()) << what;
            // The changed tiles, grown, before any joining.
            EXPECT_TRUE((region_of(changed) ^ tiles_of(changes, grown, image)).isEmpty()) << what;
            // Banded rectangles never overlap, so their areas add up to the region's.
            int64_t unionArea = 0;
            for (const QRect& r : region_of(rects)) unionArea += int64_t(r.width()) * r.height();
            EXPECT_EQ(area_of(rects), unionArea) << what;
        }
    }
}

// Tiles too far apart to be worth joining at first, more of them than a
// frame may take: they are gathered until the frame is within the limit.
TEST(GpiFrame, ScatteredTilesAreGatheredWithinTheLimit)
{
    SurfacePtr surface(surface_create());
    surface_resize(surface.get(), 1024, 768, 1.0);
    QRegion changes;
    for (int row = 0; row < 96; row += 2)
        for (int column = (row / 2) % 2 * 9; column < 128; column += 18) {
            surface_touch(*surface, QRect(column * 8 + 3, row * 8 + 3, 1, 1));
            changes += QRect(column * 8, row * 8, 8, 8);
        }
    const std::vector<TileRun> runs = surface_take_tile_runs(*surface);
    ASSERT_GT(runs.size(), size_t(FRAME_MAX_RECTS));
    std::vector<QRect> rects;
    frame_rects(*surface, runs, 0, rects);
    EXPECT_LE(rects.size(), size_t(FRAME_MAX_RECTS));
    expect_banded(rects, QRect(0, 0, 1024, 768), "scattered");
    EXPECT_TRUE((changes - region_of(rects)).isEmpty());
}

// A frame of a few changes close together costs its tiles and little
// more; changes far apart stay apart.
TEST(GpiFrame, FewChangesStayTheirTiles)
{
    SurfacePtr surface(surface_create());
    surface_resize(surface.get(), 800, 600, 1.0);
    std::vector<QRect> rects;

    surface_touch(*surface, QRect(100, 100, 1, 1));
    frame_rects(*surface, surface_take_tile_runs(*surface), 0, rects);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(area_of(rects), 64);

    surface_touch(*surface, QRect(10, 10, 1, 1));
    surface_touch(*surface, QRect(700, 500, 1, 1));
    frame_rects(*surface, surface_take_tile_runs(*surface), 0, rects);
    EXPECT_EQ(rects.size(), 2u);
    EXPECT_EQ(area_of(rects), 128);

    // With the halo, the eight neighbours join the tile.
    surface_touch(*surface, QRect(100, 100, 1, 1));
    frame_rects(*surface, surface_take_tile_runs(*surface), 1, rects);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(area_of(rects), 24 * 24);

    // A steep line's tiles, one per row and a column further every other
    // row: far fewer rectangles than fifty tiles, with the pels between the
    // turns taken in, yet nowhere near the line's box.
    for (int i = 0; i < 50; ++i) surface_touch(*surface, QRect(200 + 4 * i, 100 + 8 * i, 1, 1));
    frame_rects(*surface, surface_take_tile_runs(*surface), 0, rects);
    EXPECT_LE(rects.size(), 15u);
    EXPECT_LE(area_of(rects), 2 * 50 * 64);
    EXPECT_GT(area_of(rects), 50 * 64);
}

}  // namespace
