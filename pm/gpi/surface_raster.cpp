// Aliased lines of a given width, single pels (squares of that width) and
// filled rectangles on a surface image.
//
// A line is defined by its two end points and its width alone. Its centre
// steps along the major axis from the end with the smaller major coordinate,
// the minor offset at step i being i * minor / major rounded half up; a wider
// line sets, at each centre pel, the pels across the major axis that its width
// covers, and a square of its width at each end, so that the lines of an
// outline meet without a notch. The same two points and width therefore
// always give the same pels, whichever way round they are passed and however
// much of the line lies outside the image, which is what lets a redraw in
// black remove an outline exactly. Clipping computes the first and last
// visible step directly, so a line reaching far outside costs no more than
// its visible part.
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

// What a line of some width covers around each centre pel, along either
// axis: `low` pels before it and `high` after it.
struct Pen {
    int low;
    int high;
};

Pen pen_of(int width)
{
    width = std::clamp(width, 1, SURFACE_MAX_LINE_WIDTH);
    return Pen{(width - 1) / 2, width / 2};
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
    Surface* surface = nullptr;     // whose marks these are

    bool inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t* at(int64_t x, int64_t y) const
    {
        assert(inside(x, y));
        return bottomRow + y * rowStep + x;
    }
    uint8_t* tile_row(int64_t y) const { return tiles + (y >> Surface::tileHeightShift) * tileColumns; }
    void mark(int64_t x, int64_t y) const { tile_row(y)[x >> Surface::tileWidthShift] = 1; }
    // Where the marks of pels with x in [x0, x1] and y in [y0, y1] (inside) are.
    void note(int64_t x0, int64_t x1, int64_t y0, int64_t y1) const
    {
        surface_note(*surface, int(x0), int(x1), int(y0), int(y1));
    }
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
    canvas.surface = &surface;
    return canvas;
}

// Visible end pels of a line, as (major, minor) coordinates.
struct Step {
    int64_t a, b;
};

bool same_tile_row(int y0, int y1)
{
    return (y0 >> Surface::tileHeightShift) == (y1 >> Surface::tileHeightShift);
}

// A one-pel line with both ends inside, so every step is: the common case
// of short outlines, in 32 bits and by pointer steps. The major axis (x when
// `XMajor`) runs upwards from (x, y); the minor one moves by `minorSign` on
// the steps that the error term says. The tile marks follow the pels through
// a pointer to the current row of tiles, worked out again only when a step
// leaves it, rather than by a multiply for every pel; each row of tiles the
// line leaves is noted with the columns it crossed there.
template <bool Mark, bool XMajor>
void inside_line(const Canvas& canvas, int x, int y, int major, int minor, int minorSign, uint32_t pixel)
{
    constexpr int tileHeightMask = (1 << Surface::tileHeightShift) - 1;
    const ptrdiff_t majorStep = XMajor ? 1 : canvas.rowStep;
    const ptrdiff_t minorStep = XMajor ? minorSign * canvas.rowStep : minorSign;
    uint32_t* p = canvas.at(x, y);
    uint8_t* tileRow = Mark ? canvas.tile_row(y) : nullptr;
    int entered = x;  // x where the line came into this row of tiles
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
                if ((y & tileHeightMask) == 0) {
                    tileRow += canvas.tileColumns;
                    canvas.note(std::min(entered, x), std::max(entered, x), y - 1, y - 1);
                    entered = x;
                }
        }
        error += twiceMinor;
        if (error >= twiceMajor) {
            error -= twiceMajor;
            p += minorStep;
            if constexpr (XMajor) {
                const int before = y;
                y += minorSign;
                if constexpr (Mark)
                    if (!same_tile_row(before, y)) {
                        canvas.note(entered, x - 1, before, before);
                        entered = x;
                        tileRow = canvas.tile_row(y);
                    }
            } else {
                x += minorSign;
            }
        }
    }
    if constexpr (Mark) canvas.note(std::min(entered, x), std::max(entered, x), y, y);
}

// The same for a wider line whose pen stays inside the image at every step:
// a run of pels across the major axis at each centre pel. The pen is at most
// SURFACE_MAX_LINE_WIDTH pels, fewer than a tile, so a run's marks are its
// two ends.
template <bool Mark, bool XMajor>
void inside_wide_line(const Canvas& canvas, int x, int y, int major, int minor, int minorSign, uint32_t pixel,
                      Pen pen)
{
    constexpr int tileHeightMask = (1 << Surface::tileHeightShift) - 1;
    static_assert(SURFACE_MAX_LINE_WIDTH <= (1 << Surface::tileHeightShift));
    const ptrdiff_t majorStep = XMajor ? 1 : canvas.rowStep;
    const ptrdiff_t minorStep = XMajor ? minorSign * canvas.rowStep : minorSign;
    const ptrdiff_t acrossStep = XMajor ? canvas.rowStep : 1;
    const int across = pen.low + pen.high + 1;
    uint32_t* p = canvas.at(x, y) - pen.low * acrossStep;  // the first pel of the run
    // Across an x-major line the run's ends may lie in two rows of tiles.
    uint8_t* lowTiles = Mark ? canvas.tile_row(XMajor ? y - pen.low : y) : nullptr;
    uint8_t* highTiles = Mark ? canvas.tile_row(XMajor ? y + pen.high : y) : nullptr;
    int entered = x;
    int enteredY = y;
    const int twiceMajor = 2 * major;
    const int twiceMinor = 2 * minor;
    int error = major;
    for (int i = 0;; ++i) {
        uint32_t* q = p;
        for (int k = 0; k < across; ++k, q += acrossStep) *q = pixel;
        if constexpr (Mark) {
            if constexpr (XMajor) {
                lowTiles[x >> Surface::tileWidthShift] = 1;
                highTiles[x >> Surface::tileWidthShift] = 1;
            } else {
                lowTiles[(x - pen.low) >> Surface::tileWidthShift] = 1;
                lowTiles[(x + pen.high) >> Surface::tileWidthShift] = 1;
            }
        }
        if (i == major) break;
        p += majorStep;
        if constexpr (XMajor) {
            ++x;
        } else {
            ++y;
            if constexpr (Mark)
                if ((y & tileHeightMask) == 0) {
                    lowTiles += canvas.tileColumns;
                    canvas.note(std::min(entered, x) - pen.low, std::max(entered, x) + pen.high, y - 1, y - 1);
                    entered = x;
                }
        }
        error += twiceMinor;
        if (error >= twiceMajor) {
            error -= twiceMajor;
            p += minorStep;
            if constexpr (XMajor) {
                const int before = y;
                y += minorSign;
                if constexpr (Mark) {
                    lowTiles = canvas.tile_row(y - pen.low);
                    highTiles = canvas.tile_row(y + pen.high);
                    if (!same_tile_row(before, y)) {
                        canvas.note(entered, x - 1, std::min(enteredY, before) - pen.low,
                                    std::max(enteredY, before) + pen.high);
                        entered = x;
                        enteredY = y;
                    }
                }
            } else {
                x += minorSign;
            }
        }
    }
    if constexpr (Mark) {
        if constexpr (XMajor)
            canvas.note(entered, x, std::min(enteredY, y) - pen.low, std::max(enteredY, y) + pen.high);
        else
            canvas.note(std::min(entered, x) - pen.low, std::max(entered, x) + pen.high, y, y);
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

// The square of the pen around (x, y), clipped; the Qt rectangle it set.
template <bool Mark>
QRect square(const Canvas& canvas, int64_t x, int64_t y, Pen pen, uint32_t pixel)
{
    int64_t left = x - pen.low, bottom = y - pen.low, right = x + pen.high + 1, top = y + pen.high + 1;
    if (!clip_fill(canvas, left, bottom, right, top)) return {};
    fill_rows(canvas, left, bottom, right, top, pixel);
    if constexpr (Mark) {
        // A square is smaller than a tile: its corners hold all its marks.
        canvas.mark(left, bottom);
        canvas.mark(right - 1, bottom);
        canvas.mark(left, top - 1);
        canvas.mark(right - 1, top - 1);
        canvas.note(left, right - 1, bottom, top - 1);
    }
    return canvas.rect(left, bottom, right - 1, top - 1);
}

// The centre of a line of width 1 with at least one end outside: walked
// with the visible steps worked out first.
template <bool Mark>
QRect clipped_thin_line(const Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t dx,
                        int64_t dy, bool xMajor, uint32_t pixel)
{
    Step first{}, last{};
    auto set = [&](int64_t x, int64_t y) {
        *canvas.at(x, y) = pixel;
        if constexpr (Mark) canvas.mark(x, y);
    };
    QRect changed;
    if (xMajor) {
        const int sy = y1 >= y0 ? 1 : -1;
        if (!clipped_walk(x0, y0, dx, dy, sy, canvas.width, canvas.height, first, last,
                          [&](int64_t x, int64_t y) { set(x, y); }))
            return {};
        changed = canvas.rect(first.a, std::min(first.b, last.b), last.a, std::max(first.b, last.b));
    } else {
        const int sx = x1 >= x0 ? 1 : -1;
        if (!clipped_walk(y0, x0, dy, dx, sx, canvas.height, canvas.width, first, last,
                          [&](int64_t y, int64_t x) { set(x, y); }))
            return {};
        changed = canvas.rect(std::min(first.b, last.b), first.a, std::max(first.b, last.b), last.a);
    }
    if constexpr (Mark)
        canvas.note(changed.left(), changed.right(), canvas.height - 1 - changed.bottom(),
                    canvas.height - 1 - changed.top());
    return changed;
}

// The same for a wider line: a centre step counts while any pel of its run
// is inside, so the walk takes the minor axis as reaching past the image by
// the pen on either side.
template <bool Mark>
QRect clipped_wide_line(const Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t dx,
                        int64_t dy, bool xMajor, uint32_t pixel, Pen pen)
{
    Step first{}, last{};
    int64_t low = 0, high = 0;  // minor extent of the runs set, clipped
    auto run = [&](int64_t a, int64_t b, int64_t bSize, bool acrossY) {
        const int64_t from = std::max<int64_t>(b - pen.low, 0);
        const int64_t to = std::min<int64_t>(b + pen.high, bSize - 1);
        for (int64_t c = from; c <= to; ++c) {
            const int64_t x = acrossY ? a : c;
            const int64_t y = acrossY ? c : a;
            *canvas.at(x, y) = pixel;
            if constexpr (Mark) canvas.mark(x, y);
        }
        low = std::min(low, from);
        high = std::max(high, to);
    };
    QRect changed;
    if (xMajor) {
        const int sy = y1 >= y0 ? 1 : -1;
        low = canvas.height;
        high = -1;
        // Minor coordinates shifted by the pen's high side, so that the image
        // with its margins starts at 0.
        if (clipped_walk(x0, y0 + pen.high, dx, dy, sy, canvas.width, canvas.height + pen.low + pen.high, first,
                         last, [&](int64_t x, int64_t b) { run(x, b - pen.high, canvas.height, true); }))
            changed = canvas.rect(first.a, low, last.a, high);
    } else {
        const int sx = x1 >= x0 ? 1 : -1;
        low = canvas.width;
        high = -1;
        if (clipped_walk(y0, x0 + pen.high, dy, dx, sx, canvas.height, canvas.width + pen.low + pen.high, first,
                         last, [&](int64_t y, int64_t b) { run(y, b - pen.high, canvas.width, false); }))
            changed = canvas.rect(low, first.a, high, last.a);
    }
    if constexpr (Mark)
        if (!changed.isEmpty())
            canvas.note(changed.left(), changed.right(), canvas.height - 1 - changed.bottom(),
                        canvas.height - 1 - changed.top());
    changed |= square<Mark>(canvas, x0, y0, pen, pixel);
    changed |= square<Mark>(canvas, x1, y1, pen, pixel);
    return changed;
}

// Draws the line and returns the Qt rectangle of the pels it set.
template <bool Mark>
QRect line(const Canvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t pixel, int width)
{
    if (canvas.width <= 0 || canvas.height <= 0) return {};
    const Pen pen = pen_of(width);
    const bool wide = pen.low + pen.high > 0;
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
    // Both ends with their pens inside.
    auto inside = [&](int64_t x, int64_t y) {
        return canvas.inside(x - pen.low, y - pen.low) && canvas.inside(x + pen.high, y + pen.high);
    };
    if (!inside(x0, y0) || !inside(x1, y1)) {
        if (wide) return clipped_wide_line<Mark>(canvas, x0, y0, x1, y1, dx, dy, xMajor, pixel, pen);
        return clipped_thin_line<Mark>(canvas, x0, y0, x1, y1, dx, dy, xMajor, pixel);
    }
    const int sx = x1 >= x0 ? 1 : -1;
    const int sy = y1 >= y0 ? 1 : -1;
    if (!wide) {
        if (xMajor)
            inside_line<Mark, true>(canvas, int(x0), int(y0), int(dx), int(dy), sy, pixel);
        else
            inside_line<Mark, false>(canvas, int(x0), int(y0), int(dy), int(dx), sx, pixel);
        return canvas.rect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    }
    if (xMajor)
        inside_wide_line<Mark, true>(canvas, int(x0), int(y0), int(dx), int(dy), sy, pixel, pen);
    else
        inside_wide_line<Mark, false>(canvas, int(x0), int(y0), int(dy), int(dx), sx, pixel, pen);
    square<Mark>(canvas, x0, y0, pen, pixel);
    square<Mark>(canvas, x1, y1, pen, pixel);
    return canvas.rect(std::min(x0, x1) - pen.low, std::min(y0, y1) - pen.low, std::max(x0, x1) + pen.high,
                       std::max(y0, y1) + pen.high);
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

void surface_draw_line(Surface& surface, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t pixel, int width)
{
    if (!line<true>(surface_canvas(surface), x0, y0, x1, y1, pixel, width).isEmpty()) surface.dirty = true;
}

void surface_draw_polyline(Surface& surface, const SurfacePoint* points, size_t count, uint32_t pixel, int width)
{
    const Canvas canvas = surface_canvas(surface);
    bool drew = false;
    for (size_t i = 1; i < count; ++i)
        drew |= !line<true>(canvas, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, pixel, width)
                     .isEmpty();
    if (drew) surface.dirty = true;
}

void surface_draw_pel(Surface& surface, int64_t x, int64_t y, uint32_t pixel, int width)
{
    const Canvas canvas = surface_canvas(surface);
    if (canvas.width <= 0 || canvas.height <= 0) return;
    const Pen pen = pen_of(width);
    if (pen.low + pen.high == 0) {
        if (!canvas.inside(x, y)) return;
        *canvas.at(x, y) = pixel;
        canvas.mark(x, y);
        canvas.note(x, x, y, y);
        surface.dirty = true;
        return;
    }
    if (!square<true>(canvas, limit(x), limit(y), pen, pixel).isEmpty()) surface.dirty = true;
}

void surface_draw_fill(Surface& surface, int64_t left, int64_t bottom, int64_t right, int64_t top, uint32_t pixel)
{
    const Canvas canvas = surface_canvas(surface);
    if (!clip_fill(canvas, left, bottom, right, top)) return;
    fill_rows(canvas, left, bottom, right, top, pixel);
    surface_touch(surface, canvas.rect(left, bottom, right - 1, top - 1));
}

QRect surface_line(QImage& image, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t pixel, int width)
{
    if (image.isNull()) return {};
    return line<false>(image_canvas(image), x0, y0, x1, y1, pixel, width);
}

QRect surface_pel(QImage& image, int64_t x, int64_t y, uint32_t pixel, int width)
{
    if (image.isNull()) return {};
    const Canvas canvas = image_canvas(image);
    return square<false>(canvas, limit(x), limit(y), pen_of(width), pixel);
}

QRect surface_fill(QImage& image, int64_t left, int64_t bottom, int64_t right, int64_t top, uint32_t pixel)
{
    if (image.isNull()) return {};
    const Canvas canvas = image_canvas(image);
    if (!clip_fill(canvas, left, bottom, right, top)) return {};
    fill_rows(canvas, left, bottom, right, top, pixel);
    return canvas.rect(left, bottom, right - 1, top - 1);
}
