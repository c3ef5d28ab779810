// Aliased one-pel lines, single pels and filled rectangles on a surface image.
//
// A line is defined by its two end points alone: stepping along the major axis
// from the end with the smaller major coordinate, the minor offset at step i
// is i * minor / major rounded half up. The same two points therefore always
// give the same pels, whichever way round they are passed and however much of
// the line lies outside the image, which is what lets a redraw in black remove
// an outline exactly. Clipping computes the first and last visible step
// directly, so a line reaching far outside costs no more than its visible part.
#include <algorithm>
#include <cassert>

#include "pm/surface.h"

namespace {

using Wide = __int128;

// Device coordinates beyond this are pulled in; no visible pel changes, and
// the products below stay far inside the wide type.
constexpr int64_t coordinateLimit = int64_t{1} << 60;

int64_t limit(int64_t v)
{
    return std::clamp(v, -coordinateLimit, coordinateLimit);
}

// Smallest integer >= n / d for d > 0.
Wide ceil_div(Wide n, Wide d)
{
    Wide q = n / d;
    if (q * d < n) ++q;
    return q;
}

// Pels of one image, addressed with y upwards.
struct Pels {
    uchar* bits;
    qsizetype bytesPerLine;
    int64_t width;
    int64_t height;

    explicit Pels(QImage& image)
        : bits(image.bits()), bytesPerLine(image.bytesPerLine()), width(image.width()), height(image.height())
    {
    }
    bool inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void set(int64_t x, int64_t y, uint32_t pixel) const
    {
        assert(inside(x, y));
        reinterpret_cast<uint32_t*>(bits + (height - 1 - y) * bytesPerLine)[x] = pixel;
    }
    // Qt rectangle of the pels with x in [x0, x1] and y in [y0, y1] (y up).
    QRect rect(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const
    {
        return QRect(QPoint(int(x0), int(height - 1 - y1)), QPoint(int(x1), int(height - 1 - y0)));
    }
};

// Walks a line along its major axis a (a0 .. a0 + da, increasing) with minor
// coordinate b0 + sb * offset(i), calling plot(a, b) for the visible steps.
// aSize and bSize are the image's extents along the two axes. Returns false
// when no step is visible; otherwise first/last hold the visible end pels.
struct Step {
    int64_t a, b;
};

template <typename Plot>
bool walk(int64_t a0, int64_t b0, int64_t da, int64_t db, int sb, int64_t aSize, int64_t bSize, Step& first,
          Step& last, Plot plot)
{
    const int64_t twiceMajor = 2 * da;  // 0 for a single point
    const int64_t twiceMinor = 2 * db;
    const int64_t b1 = b0 + sb * db;
    if (a0 >= 0 && a0 + da < aSize && b0 >= 0 && b0 < bSize && b1 >= 0 && b1 < bSize) {
        // Both ends inside, so every step is: the common case of short outlines.
        int64_t offset = 0;
        int64_t error = da;
        for (int64_t a = a0; a <= a0 + da; ++a) {
            plot(a, b0 + sb * offset);
            error += twiceMinor;
            if (error >= twiceMajor) {
                error -= twiceMajor;
                ++offset;
            }
        }
        first = {a0, b0};
        last = {a0 + da, b1};
        return true;
    }

    // Steps whose major coordinate is inside.
    Wide iFirst = std::max<Wide>(0, -Wide{a0});
    Wide iLast = std::min<Wide>(da, Wide{aSize} - 1 - a0);
    // Minor offsets that are inside.
    Wide mLow = sb > 0 ? -Wide{b0} : Wide{b0} - bSize + 1;
    Wide mHigh = sb > 0 ? Wide{bSize} - 1 - b0 : Wide{b0};
    if (db == 0) {
        if (mLow > 0 || mHigh < 0) return false;
    } else {
        // offset(i) >= k  <=>  2*i*db + da >= 2*da*k
        if (mLow > 0) iFirst = std::max(iFirst, ceil_div(2 * Wide{da} * mLow - da, 2 * Wide{db}));
        // offset(i) <= k  <=>  2*i*db + da < 2*da*(k + 1)
        if (mHigh < 0) return false;
        iLast = std::min(iLast, ceil_div(2 * Wide{da} * (mHigh + 1) - da, 2 * Wide{db}) - 1);
    }
    if (iFirst > iLast) return false;

    int64_t offset = 0;
    int64_t error = 0;
    if (da > 0) {
        Wide numerator = 2 * iFirst * db + da;
        offset = int64_t(numerator / twiceMajor);
        error = int64_t(numerator % twiceMajor);
    }
    int64_t a = a0 + int64_t(iFirst);
    const int64_t aEnd = a0 + int64_t(iLast);
    first = {a, b0 + sb * offset};
    for (;;) {
        plot(a, b0 + sb * offset);
        if (a == aEnd) break;
        ++a;
        error += twiceMinor;
        if (error >= twiceMajor) {
            error -= twiceMajor;
            ++offset;
        }
    }
    last = {a, b0 + sb * offset};
    return true;
}

}  // namespace

QRect surface_line(QImage& image, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t pixel)
{
    if (image.isNull()) return {};
    x0 = limit(x0);
    y0 = limit(y0);
    x1 = limit(x1);
    y1 = limit(y1);
    const Pels pels(image);
    const int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int64_t dy = y1 > y0 ? y1 - y0 : y0 - y1;
    Step first{}, last{};
    if (dx >= dy) {
        if (x1 < x0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const int sy = y1 >= y0 ? 1 : -1;
        if (!walk(x0, y0, dx, dy, sy, pels.width, pels.height, first, last,
                  [&](int64_t x, int64_t y) { pels.set(x, y, pixel); }))
            return {};
        return pels.rect(first.a, std::min(first.b, last.b), last.a, std::max(first.b, last.b));
    }
    if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int sx = x1 >= x0 ? 1 : -1;
    if (!walk(y0, x0, dy, dx, sx, pels.height, pels.width, first, last,
              [&](int64_t y, int64_t x) { pels.set(x, y, pixel); }))
        return {};
    return pels.rect(std::min(first.b, last.b), first.a, std::max(first.b, last.b), last.a);
}

QRect surface_pel(QImage& image, int64_t x, int64_t y, uint32_t pixel)
{
    if (image.isNull()) return {};
    const Pels pels(image);
    if (!pels.inside(x, y)) return {};
    pels.set(x, y, pixel);
    return pels.rect(x, y, x, y);
}

QRect surface_fill(QImage& image, int64_t left, int64_t bottom, int64_t right, int64_t top, uint32_t pixel)
{
    if (image.isNull()) return {};
    const Pels pels(image);
    left = std::max<int64_t>(left, 0);
    bottom = std::max<int64_t>(bottom, 0);
    right = std::min(right, pels.width);
    top = std::min(top, pels.height);
    if (left >= right || bottom >= top) return {};
    for (int64_t y = bottom; y < top; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pels.bits + (pels.height - 1 - y) * pels.bytesPerLine);
        std::fill(row + left, row + right, pixel);
    }
    return pels.rect(left, bottom, right - 1, top - 1);
}
