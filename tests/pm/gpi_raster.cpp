// The pel-level drawing primitives of the surface, on bare images.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <set>
#include <utility>

#include "pm/gpi/surface.h"

namespace {

// Checks the line, fill and single-pel routines by drawing on small black images and comparing the
// set of lit pels with a set worked out another way: a hand-written table, a plain loop, or a
// larger drawing that needs no clipping. Points count y upwards, while QImage and the returned
// change rectangles count rows from the top, so the helpers do the flip between the two.
constexpr uint32_t white = surface_pixel(0xFFFFFF);
constexpr uint32_t black = surface_pixel(0x000000);

using Pel = std::pair<int, int>;  // (x, y), y up

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(black);
    return image;
}

// In an image 8 pels high, y = 5 is read from row 8 - 1 - 5 = 2.
uint32_t pel_at(const QImage& image, int x, int y)
{
    return image.pixel(x, image.height() - 1 - y);
}

// Lit pels, shifted by (dx, dy).
std::set<Pel> lit(const QImage& image, int dx = 0, int dy = 0)
{
    std::set<Pel> pels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pel_at(image, x, y) != black) pels.insert({x + dx, y + dy});
    return pels;
}

QRect bounds_qt(const std::set<Pel>& pels, int height)
{
    // A union ignores this null start value, so an empty set gives back QRect(), and a line that
    // misses the image must report a rectangle equal to that.
    QRect r;
    for (auto [x, y] : pels) r |= QRect(x, height - 1 - y, 1, 1);
    return r;
}

struct LineCase {
    int x0, y0, x1, y1;
    std::set<Pel> expected;
};

TEST(GpiRaster, LinesIncludeBothEndsAndFollowTheirAxis)
{
    // In the shallow case y is 0.5 at x = 1 and 1.5 at x = 3, which become 1 and 2. The steep case
    // steps along y instead: x is 1/3 at y = 1 and 2/3 at y = 2, giving 0 and 1.
    const LineCase cases[] = {
        {3, 3, 3, 3, {{3, 3}}},                                    // a single point
        {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},    // horizontal
        {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},            // vertical
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},            // diagonal up
        {1, 4, 4, 1, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},            // diagonal down
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},    // shallow, halves round up
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},            // steep
    };
    for (const LineCase& c : cases) {
        QImage image = blank(8, 8);
        surface_line(image, c.x0, c.y0, c.x1, c.y1, white);
        EXPECT_EQ(lit(image), c.expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        // Swapping the ends must not move a pel, so a half has to round up in y whichever end the
        // drawing starts from.
        QImage reversed = blank(8, 8);
        surface_line(reversed, c.x1, c.y1, c.x0, c.y0, white);
        EXPECT_EQ(lit(reversed), c.expected) << "reversed " << c.x0 << "," << c.y0;
    }
}

// A small image must show exactly the part of a line that a large image,
// big enough for the whole line, shows over the same pels; at every width,
// and whichever way round the ends are given.
TEST(GpiRaster, ClippedLinesMatchTheWholeLine)
{
    constexpr int width = 37, height = 23, margin = 120;
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(range));
    };
    for (int n = 0; n < 1200; ++n) {
        const int pen = 1 + n % SURFACE_MAX_LINE_WIDTH;
        const int x0 = next(width + 2 * margin) - margin, y0 = next(height + 2 * margin) - margin;
        const int x1 = next(width + 2 * margin) - margin, y1 = next(height + 2 * margin) - margin;
        QImage whole = blank(width + 2 * margin, height + 2 * margin);
        surface_line(whole, x0 + margin, y0 + margin, x1 + margin, y1 + margin, white, pen);
        std::set<Pel> expected;
        for (auto [x, y] : lit(whole, -margin, -margin))
            if (x >= 0 && y >= 0 && x < width && y < height) expected.insert({x, y});

        QImage clipped = blank(width, height);
        const QRect changed = surface_line(clipped, x0, y0, x1, y1, white, pen);
        const std::set<Pel> got = lit(clipped);
        ASSERT_EQ(got, expected) << x0 << "," << y0 << " to " << x1 << "," << y1 << " width " << pen;
        EXPECT_EQ(changed, bounds_qt(got, height)) << "width " << pen;

        QImage reversed = blank(width, height);
        surface_line(reversed, x1, y1, x0, y0, white, pen);
        ASSERT_EQ(lit(reversed), expected) << "reversed, width " << pen;
    }
}

// A wider line sets, at each pel of its centre line, the pels across its
// major axis that its width covers (below and left of the centre first), and
// a square of its width at each end; a pel of a width is such a square.
TEST(GpiRaster, WideLinesCoverTheirWidthAcrossTheMajorAxis)
{
    auto square = [](int x, int y, int low, int high) {
        std::set<Pel> pels;
        for (int dy = -low; dy <= high; ++dy)
            for (int dx = -low; dx <= high; ++dx) pels.insert({x + dx, y + dy});
        return pels;
    };
    for (int pen = 1; pen <= SURFACE_MAX_LINE_WIDTH; ++pen) {
        const int low = (pen - 1) / 2, high = pen / 2;
        struct Case {
            int x0, y0, x1, y1;
        };
        for (const Case& c : {Case{4, 10, 20, 10}, Case{10, 3, 10, 17}, Case{4, 4, 16, 16}, Case{3, 5, 19, 9},
                              Case{8, 2, 12, 18}, Case{9, 9, 9, 9}}) {
            QImage centre = blank(24, 24);
            surface_line(centre, c.x0, c.y0, c.x1, c.y1, white);
            const bool xMajor = std::abs(c.x1 - c.x0) >= std::abs(c.y1 - c.y0);
            std::set<Pel> expected = square(c.x0, c.y0, low, high);
            expected.merge(square(c.x1, c.y1, low, high));
            for (auto [x, y] : lit(centre))
                for (int k = -low; k <= high; ++k) expected.insert(xMajor ? Pel{x, y + k} : Pel{x + k, y});
            QImage image = blank(24, 24);
            surface_line(image, c.x0, c.y0, c.x1, c.y1, white, pen);
            EXPECT_EQ(lit(image), expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1 << " width " << pen;
        }
        QImage image = blank(24, 24);
        const QRect changed = surface_pel(image, 7, 11, white, pen);
        EXPECT_EQ(lit(image), square(7, 11, low, high)) << "pel of width " << pen;
        EXPECT_EQ(changed, bounds_qt(square(7, 11, low, high), 24));
        // At the corner only what is inside.
        image = blank(24, 24);
        surface_pel(image, 0, 23, white, pen);
        std::set<Pel> inside;
        for (auto [x, y] : square(0, 23, low, high))
            if (x >= 0 && y <= 23) inside.insert({x, y});
        EXPECT_EQ(lit(image), inside) << "corner pel of width " << pen;
    }
}

TEST(GpiRaster, HugeCoordinatesAreClippedNotWrapped)
{
    // Cut down to 32 bits this value would be 0, and both ends of the first line would land on the
    // same pel instead of spanning the row.
    constexpr int64_t far = int64_t{1} << 40;
    QImage image = blank(16, 8);
    surface_line(image, -far, 5, far, 5, white);
    std::set<Pel> row;
    for (int x = 0; x < 16; ++x) row.insert({x, 5});
    EXPECT_EQ(lit(image), row);

    image = blank(16, 8);
    surface_line(image, -far, -far, far, far, white);
    std::set<Pel> diagonal;
    for (int i = 0; i < 8; ++i) diagonal.insert({i, i});
    EXPECT_EQ(lit(image), diagonal);

    // The extremes of the type: the line x + y = 0 grazes the corner pel only.
    image = blank(16, 8);
    // The distance between the ends is 2^64 - 1 on both axes, which does not fit in int64_t.
    surface_line(image, INT64_MIN, INT64_MAX, INT64_MAX, INT64_MIN, white);
    EXPECT_EQ(lit(image), (std::set<Pel>{{0, 0}}));

    image = blank(16, 8);
    // These calls share one image, so the last check shows that none of them left a pel behind.
    EXPECT_TRUE(surface_line(image, INT64_MIN, INT64_MAX, INT64_MAX, INT64_MAX, white).isEmpty());
    EXPECT_TRUE(surface_line(image, -far, 9, far, 12, white).isEmpty());
    EXPECT_TRUE(surface_pel(image, -1, 0, white).isEmpty());
    EXPECT_TRUE(lit(image).empty());
}

TEST(GpiRaster, FillCoversLeftBottomUpToRightTopExclusive)
{
    QImage image = blank(10, 10);
    // Of columns -5 to 2 only 0 to 2 exist, and rows 2 and 3 are filled, so six pels are lit.
    const QRect changed = surface_fill(image, -5, 2, 3, 4, white);
    std::set<Pel> expected;
    for (int y = 2; y < 4; ++y)
        for (int x = 0; x < 3; ++x) expected.insert({x, y});
    EXPECT_EQ(lit(image), expected);
    EXPECT_EQ(changed, bounds_qt(expected, 10));
    EXPECT_TRUE(surface_fill(image, 4, 4, 4, 9, white).isEmpty());
    // Corners given the wrong way round make an empty fill; they are not swapped.
    EXPECT_TRUE(surface_fill(image, 5, 5, 2, 2, white).isEmpty());
}

}  // namespace
