// The pel-level drawing primitives of the surface, on bare images.
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <utility>

#include "pm/gpi/surface.h"

namespace {

constexpr uint32_t white = surface_pixel(0xFFFFFF);
constexpr uint32_t black = surface_pixel(0x000000);

using Pel = std::pair<int, int>;  // (x, y), y up

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(black);
    return image;
}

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
        QImage reversed = blank(8, 8);
        surface_line(reversed, c.x1, c.y1, c.x0, c.y0, white);
        EXPECT_EQ(lit(reversed), c.expected) << "reversed " << c.x0 << "," << c.y0;
    }
}

// A small image must show exactly the part of a line that a large image,
// big enough for the whole line, shows over the same pels.
TEST(GpiRaster, ClippedLinesMatchTheWholeLine)
{
    constexpr int width = 37, height = 23, margin = 120;
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(range));
    };
    for (int n = 0; n < 300; ++n) {
        const int x0 = next(width + 2 * margin) - margin, y0 = next(height + 2 * margin) - margin;
        const int x1 = next(width + 2 * margin) - margin, y1 = next(height + 2 * margin) - margin;
        QImage whole = blank(width + 2 * margin, height + 2 * margin);
        surface_line(whole, x0 + margin, y0 + margin, x1 + margin, y1 + margin, white);
        std::set<Pel> expected;
        for (auto [x, y] : lit(whole, -margin, -margin))
            if (x >= 0 && y >= 0 && x < width && y < height) expected.insert({x, y});

        QImage clipped = blank(width, height);
        const QRect changed = surface_line(clipped, x0, y0, x1, y1, white);
        const std::set<Pel> got = lit(clipped);
        ASSERT_EQ(got, expected) << x0 << "," << y0 << " to " << x1 << "," << y1;
        EXPECT_EQ(changed, bounds_qt(got, height));
    }
}

TEST(GpiRaster, HugeCoordinatesAreClippedNotWrapped)
{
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
    surface_line(image, INT64_MIN, INT64_MAX, INT64_MAX, INT64_MIN, white);
    EXPECT_EQ(lit(image), (std::set<Pel>{{0, 0}}));

    image = blank(16, 8);
    EXPECT_TRUE(surface_line(image, INT64_MIN, INT64_MAX, INT64_MAX, INT64_MAX, white).isEmpty());
    EXPECT_TRUE(surface_line(image, -far, 9, far, 12, white).isEmpty());
    EXPECT_TRUE(surface_pel(image, -1, 0, white).isEmpty());
    EXPECT_TRUE(lit(image).empty());
}

TEST(GpiRaster, FillCoversLeftBottomUpToRightTopExclusive)
{
    QImage image = blank(10, 10);
    const QRect changed = surface_fill(image, -5, 2, 3, 4, white);
    std::set<Pel> expected;
    for (int y = 2; y < 4; ++y)
        for (int x = 0; x < 3; ++x) expected.insert({x, y});
    EXPECT_EQ(lit(image), expected);
    EXPECT_EQ(changed, bounds_qt(expected, 10));
    EXPECT_TRUE(surface_fill(image, 4, 4, 4, 9, white).isEmpty());
    EXPECT_TRUE(surface_fill(image, 5, 5, 2, 2, white).isEmpty());
}

}  // namespace
