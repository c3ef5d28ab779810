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

#include "pm/gpi/surface.h"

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

// Pels of one image, addressed with y upwards, and optionally the tile map
// that records which of them were set.
struct Canvas {
    uint32_t* bottomRow = nullptr;  // the pel at x 0, y 0
    ptrdiff_t rowStep = 0;          // pels from a row to the one above it
    int64_t width = 0;
    int64_t height = 0;
    uint8_t* tiles = nullptr;       // nullptr: nothing is marked
    int tileColumns = 0;

    bool inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t* at(int64_t x, int64_t y) const
    {
        assert(inside(x, y));
        return bottomRow + y * rowStep + x;
    }
    uint8_t* tile_row(int64_t y) const { return tiles + (y >> Surface::tileHeightShift) * tileColumns; }
    void mark(int64_t x, int64_t y) const { tile_row(y)[x >> Surface::tileWidthShift] = 1; }
    // Qt rectangle of the pels with x in [x0, x1] and y in [y0, y1] (y up).
    QRect rect(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const
    {
        return QRect(QPoint(int(x0), int(height - 1 - y1)), QPoint(int(x1), int(height - 1 - y0)));
    }
};

Canvas image_canvas(QImage& image)
{
    Canvas canvas;
    canvas.width = image.width();
    canvas.height = image.height();
    if (canvas.width > 0 && canvas.height > 0) {
        const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(uint32_t));
        canvas.bottomRow = reinterpret_cast<uint32_t*>(image.bits()) + (canvas.height - 1) * stride;
        canvas.rowStep = -stride;
    }
    return canvas;
}

Canvas surface_canvas(Surface& surface)
{
    Canvas canvas;
    canvas.bottomRow = surface.bottomRow;
    canvas.rowStep = surface.rowStep;
    canvas.width = surface.width;
    canvas.height = surface.height;
    canvas.tiles = surface.dirtyTiles.data();
    canvas.tileColumns = surface.tileColumns;
    return canvas;
}

// Visible end pels of a line, as (major, minor) coordinates.
struct Step {
    int64_t a, b;
};

// A line with both ends inside, so every step is: the common case of short
// outlines, in 32 bits and by pointer steps. The major axis (x when
// `XMajor`) runs upwards from (x, y); the minor one moves by `minorSign` on
// the steps that the error term says. The tile marks follow the pels through
// a pointer to the current row of tiles, worked out again only when a step
// leaves it, rather than by a multiply for every pel.
template <bool Mark, bool XMajor>
void inside_line(const Canvas& canvas, int x, int y, int major, int minor, int minorSign, uint32_t pixel)
{
    constexpr int tileHeightMask = (1 << Surface::tileHeightShift) - 1;
    const ptrdiff_t majorStep = XMajor ? 1 : canvas.rowStep;
    const ptrdiff_t minorStep = XMajor ? minorSign * canvas.rowStep : minorSign;
    uint32_t* p = canvas.at(x, y);
    uint8_t* tileRow = Mark ? canvas.tile_row(y) : nullptr;
    const int twiceMajor = 2 * major;
    const int twiceMinor = 2 * minor;
    int error = major;
    for (int i = 0;; ++i) {
        *p = pixel;
        if constexpr (Mark) tileRow[x >> Surface::tileWidthShift] = 1;
        if (i == major) break;
        p += majorStep;
        if constexpr (XMajor) {
            ++x;
        } else {
            ++y;
            if constexpr (Mark)
                if ((y & tileHeightMask) == 0) tileRow += canvas.tileColumns;
        }
        error += twiceMinor;
        if (error >= twiceMajor) {
            error -= twiceMajor;
            p += minorStep;
            if constexpr (XMajor) {
                y += minorSign;
                if constexpr (Mark) tileRow = canvas.tile_row(y);
            } else {
                x += minorSign;
            }
        }
    }
}

// Walks a clipped line along its major axis a (a0 .. a0 + da, increasing)
// with minor coordinate b0 + sb * offset(i), calling plot(a, b) for the
// visible steps. aSize and bSize are the image's extents along the two axes.
// Returns false when no step is visible; otherwise first/last hold the
// visible end pels.
template <typename Plot>
bool clipped_walk(int64_t a0, int64_t b0, int64_t da, int64_t db, int sb, int64_t aSize, int64_t bSize,
                  Step& first, Step& last, Plot plot)
{
    const int64_t twiceMajor = 2 * da;  // 0 for a single point
    const int64_t twiceMinor = 2 * db;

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

// Draws the line and returns the Qt rectangle of the pels it set.
template <bool Mark>
QRect line(const Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t pixel)
{
    if (canvas.width <= 0 || canvas.height <= 0) return {};
    x0 = limit(x0);
    y0 = limit(y0);
    x1 = limit(x1);
    y1 = limit(y1);
    const int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int64_t dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const bool xMajor = dx >= dy;
    // From the end with the smaller major coordinate.
    if (xMajor ? x1 < x0 : y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (canvas.inside(x0, y0) && canvas.inside(x1, y1)) {
        const int sx = x1 >= x0 ? 1 : -1;
        const int sy = y1 >= y0 ? 1 : -1;
        if (xMajor)
            inside_line<Mark, true>(canvas, int(x0), int(y0), int(dx), int(dy), sy, pixel);
        else
            inside_line<Mark, false>(canvas, int(x0), int(y0), int(dy), int(dx), sx, pixel);
        return canvas.rect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    }

    Step first{}, last{};
    auto set = [&](int64_t x, int64_t y) {
        *canvas.at(x, y) = pixel;
        if constexpr (Mark) canvas.mark(x, y);
    };
    if (xMajor) {
        const int sy = y1 >= y0 ? 1 : -1;
        if (!clipped_walk(x0, y0, dx, dy, sy, canvas.width, canvas.height, first, last,
                          [&](int64_t x, int64_t y) { set(x, y); }))
            return {};
        return canvas.rect(first.a, std::min(first.b, last.b), last.a, std::max(first.b, last.b));
    }
    const int sx = x1 >= x0 ? 1 : -1;
    if (!clipped_walk(y0, x0, dy, dx, sx, canvas.height, canvas.width, first, last,
                      [&](int64_t y, int64_t x) { set(x, y); }))
        return {};
    return canvas.rect(std::min(first.b, last.b), first.a, std::max(first.b, last.b), last.a);
}

// Clips the rectangle to the canvas; false when nothing is left.
bool clip_fill(const Canvas& canvas, int64_t& left, int64_t& bottom, int64_t& right, int64_t& top)
{
    left = std::max<int64_t>(left, 0);
    bottom = std::max<int64_t>(bottom, 0);
    right = std::min(right, canvas.width);
    top = std::min(top, canvas.height);
    return left < right && bottom < top;
}

void fill_rows(const Canvas& canvas, int64_t left, int64_t bottom, int64_t right, int64_t top, uint32_t pixel)
{
    for (int64_t y = bottom; y < top; ++y) {
        uint32_t* row = canvas.at(left, y);
        std::fill(row, row + (right - left), pixel);
    }
}

}  // namespace

void surface_take_pels(Surface& surface)
{
    QImage& image = surface.image;
    if (surface.pels && surface.pels == image.constBits() && image.isDetached()) return;
    surface.width = image.width();
    surface.height = image.height();
    if (surface.width <= 0 || surface.height <= 0) {
        surface.pels = nullptr;
        surface.bottomRow = nullptr;
        surface.rowStep = 0;
        surface.width = surface.height = 0;
        return;
    }
    const Canvas canvas = image_canvas(image);  // unshares the image
    surface.pels = image.constBits();
    surface.bottomRow = canvas.bottomRow;
    surface.rowStep = canvas.rowStep;
}

void surface_draw_line(Surface& surface, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t pixel)
{
    if (!line<true>(surface_canvas(surface), x0, y0, x1, y1, pixel).isEmpty()) surface.dirty = true;
}

void surface_draw_polyline(Surface& surface, const SurfacePoint* points, size_t count, uint32_t pixel)
{
    const Canvas canvas = surface_canvas(surface);
    bool drew = false;
    for (size_t i = 1; i < count; ++i)
        drew |= !line<true>(canvas, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, pixel).isEmpty();
    if (drew) surface.dirty = true;
}

void surface_draw_pel(Surface& surface, int64_t x, int64_t y, uint32_t pixel)
{
    const Canvas canvas = surface_canvas(surface);
    if (!canvas.inside(x, y)) return;
    *canvas.at(x, y) = pixel;
    canvas.mark(x, y);
    surface.dirty = true;
}

void surface_draw_fill(Surface& surface, int64_t left, int64_t bottom, int64_t right, int64_t top, uint32_t pixel)
{
    const Canvas canvas = surface_canvas(surface);
    if (!clip_fill(canvas, left, bottom, right, top)) return;
    fill_rows(canvas, left, bottom, right, top, pixel);
    surface_touch(surface, canvas.rect(left, bottom, right - 1, top - 1));
}

QRect surface_line(QImage& image, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t pixel)
{
    if (image.isNull()) return {};
    return line<false>(image_canvas(image), x0, y0, x1, y1, pixel);
}

QRect surface_pel(QImage& image, int64_t x, int64_t y, uint32_t pixel)
{
    if (image.isNull()) return {};
    const Canvas canvas = image_canvas(image);
    if (!canvas.inside(x, y)) return {};
    *canvas.at(x, y) = pixel;
    return canvas.rect(x, y, x, y);
}

QRect surface_fill(QImage& image, int64_t left, int64_t bottom, int64_t right, int64_t top, uint32_t pixel)
{
    if (image.isNull()) return {};
    const Canvas canvas = image_canvas(image);
    if (!clip_fill(canvas, left, bottom, right, top)) return {};
    fill_rows(canvas, left, bottom, right, top, pixel);
    return canvas.rect(left, bottom, right - 1, top - 1);
}
