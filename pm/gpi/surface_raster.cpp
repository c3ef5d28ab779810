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
#include <cstdlib>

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

bool same_tile_row(int64_t y0, int64_t y1)
{
    return (y0 >> Surface::tileHeightShift) == (y1 >> Surface::tileHeightShift);
}

// The centre of a line as steps along its major axis a: step i (0 .. da) is
// at a0 + i, with minor coordinate b0 + sb * offset(i), where offset(i) =
// (2 i db + da) div 2 da and the error term is the remainder.
struct Walk {
    int64_t a0, b0, da, db;
    int sb;
};

// Where a walk stands at step i.
struct StepAt {
    int64_t a, b, error;
};

// Below this, the products of the step arithmetic fit in 64 bits: any line
// that reaches the image with ends a window's size or so away.
constexpr int64_t narrowLimit = int64_t{1} << 30;

bool narrow(const Walk& w)
{
    return w.da < narrowLimit && std::abs(w.a0) < narrowLimit && std::abs(w.b0) < narrowLimit;
}

StepAt step_at(const Walk& w, int64_t i)
{
    if (w.da == 0) return {w.a0, w.b0, 0};
    if (narrow(w)) {
        const int64_t numerator = 2 * i * w.db + w.da;
        return {w.a0 + i, w.b0 + w.sb * (numerator / (2 * w.da)), numerator % (2 * w.da)};
    }
    const Wide numerator = 2 * Wide{i} * w.db + w.da;
    return {w.a0 + i, w.b0 + w.sb * int64_t(numerator / (2 * Wide{w.da})), int64_t(numerator % (2 * Wide{w.da}))};
}

// Smallest integer >= n / d for d > 0, in 64 bits.
int64_t ceil_div64(int64_t n, int64_t d)
{
    int64_t q = n / d;
    if (q * d < n) ++q;
    return q;
}

// The steps [first, last] whose centre lies in a in [aLow, aHigh] and b in
// [bLow, bHigh]; false when there are none. They follow one another, since
// the centre moves one way along each axis.
bool clip_steps(const Walk& w, int64_t aLow, int64_t aHigh, int64_t bLow, int64_t bHigh, int64_t& first,
                int64_t& last)
{
    if (aLow > aHigh || bLow > bHigh) return false;
    if (narrow(w) && std::abs(aLow) < narrowLimit && std::abs(aHigh) < narrowLimit && std::abs(bLow) < narrowLimit &&
        std::abs(bHigh) < narrowLimit) {
        // The same in 64 bits.
        int64_t i0 = std::max<int64_t>(0, aLow - w.a0);
        int64_t i1 = std::min<int64_t>(w.da, aHigh - w.a0);
        const int64_t m0 = w.sb > 0 ? bLow - w.b0 : w.b0 - bHigh;
        const int64_t m1 = w.sb > 0 ? bHigh - w.b0 : w.b0 - bLow;
        if (m1 < 0) return false;
        if (w.db == 0) {
            if (m0 > 0) return false;
        } else {
            if (m0 > 0) i0 = std::max(i0, ceil_div64(2 * w.da * m0 - w.da, 2 * w.db));
            i1 = std::min(i1, ceil_div64(2 * w.da * (m1 + 1) - w.da, 2 * w.db) - 1);
        }
        if (i0 > i1) return false;
        first = i0;
        last = i1;
        return true;
    }
    Wide iFirst = std::max<Wide>(0, Wide{aLow} - w.a0);
    Wide iLast = std::min<Wide>(w.da, Wide{aHigh} - w.a0);
    // Minor offsets that are inside.
    const Wide mLow = w.sb > 0 ? Wide{bLow} - w.b0 : Wide{w.b0} - bHigh;
    const Wide mHigh = w.sb > 0 ? Wide{bHigh} - w.b0 : Wide{w.b0} - bLow;
    if (mHigh < 0) return false;
    if (w.db == 0) {
        if (mLow > 0) return false;
    } else {
        // offset(i) >= k  <=>  2*i*db + da >= 2*da*k
        if (mLow > 0) iFirst = std::max(iFirst, ceil_div(2 * Wide{w.da} * mLow - w.da, 2 * Wide{w.db}));
        // offset(i) <= k  <=>  2*i*db + da < 2*da*(k + 1)
        iLast = std::min(iLast, ceil_div(2 * Wide{w.da} * (mHigh + 1) - w.da, 2 * Wide{w.db}) - 1);
    }
    if (iFirst > iLast) return false;
    first = int64_t(iFirst);
    last = int64_t(iLast);
    return true;
}

// The part of a one-pel line from step `at` on, `steps` more steps, all
// inside: by pointer steps. The major axis (x when `XMajor`) runs upwards;
// the minor one moves by `minorSign` on the steps that the error term says.
// The tile marks follow the pels through a pointer to the current row of
// tiles, worked out again only when a step leaves it, rather than by a
// multiply for every pel; each row of tiles the line leaves is noted with
// the columns it crossed there.
template <bool Mark, bool XMajor>
void inside_line(const Canvas& canvas, const Walk& w, StepAt at, int64_t steps, uint32_t pixel)
{
    constexpr int tileHeightMask = (1 << Surface::tileHeightShift) - 1;
    const int minorSign = w.sb;
    int x = int(XMajor ? at.a : at.b);
    int y = int(XMajor ? at.b : at.a);
    const ptrdiff_t majorStep = XMajor ? 1 : canvas.rowStep;
    const ptrdiff_t minorStep = XMajor ? minorSign * canvas.rowStep : minorSign;
    uint32_t* p = canvas.at(x, y);
    uint8_t* tileRow = Mark ? canvas.tile_row(y) : nullptr;
    int entered = x;  // x where the line came into this row of tiles
    const int64_t twiceMajor = 2 * w.da;
    const int64_t twiceMinor = 2 * w.db;
    int64_t error = at.error;
    for (int64_t i = 0;; ++i) {
        *p = pixel;
        if constexpr (Mark) tileRow[x >> Surface::tileWidthShift] = 1;
        if (i == steps) break;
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

// The same for the steps of a wider line whose runs across the major axis
// lie inside the image whole. The pen is at most SURFACE_MAX_LINE_WIDTH
// pels, fewer than a tile, so a run's marks are its two ends.
template <bool Mark, bool XMajor>
void inside_wide_line(const Canvas& canvas, const Walk& w, StepAt at, int64_t steps, uint32_t pixel, Pen pen)
{
    constexpr int tileHeightMask = (1 << Surface::tileHeightShift) - 1;
    static_assert(SURFACE_MAX_LINE_WIDTH <= (1 << Surface::tileHeightShift));
    static_assert(SURFACE_MAX_LINE_WIDTH <= (1 << Surface::tileWidthShift));
    const int minorSign = w.sb;
    int x = int(XMajor ? at.a : at.b);
    int y = int(XMajor ? at.b : at.a);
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
    const int64_t twiceMajor = 2 * w.da;
    const int64_t twiceMinor = 2 * w.db;
    int64_t error = at.error;
    for (int64_t i = 0;; ++i) {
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
        if (i == steps) break;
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

// The Qt rectangle of the centre pels of steps `first` to `last`, each
// widened across the major axis by the pen and clipped to the image.
QRect steps_rect(const Canvas& canvas, const Walk& w, bool xMajor, int64_t first, int64_t last, Pen pen)
{
    const StepAt from = step_at(w, first), to = step_at(w, last);
    const int64_t bSize = xMajor ? canvas.height : canvas.width;
    const int64_t bLow = std::max<int64_t>(std::min(from.b, to.b) - pen.low, 0);
    const int64_t bHigh = std::min<int64_t>(std::max(from.b, to.b) + pen.high, bSize - 1);
    return xMajor ? canvas.rect(from.a, bLow, to.a, bHigh) : canvas.rect(bLow, from.a, bHigh, to.a);
}

// Steps `first` to `last` of a wider line, each run across the major axis
// clipped pel by pel: the few steps at an edge whose runs are partly out.
template <bool Mark>
void clipped_runs(const Canvas& canvas, const Walk& w, bool xMajor, int64_t first, int64_t last, uint32_t pixel,
                  Pen pen)
{
    const int64_t bSize = xMajor ? canvas.height : canvas.width;
    StepAt at = step_at(w, first);
    for (int64_t i = first;; ++i) {
        const int64_t from = std::max<int64_t>(at.b - pen.low, 0);
        const int64_t to = std::min<int64_t>(at.b + pen.high, bSize - 1);
        for (int64_t c = from; c <= to; ++c) {
            const int64_t x = xMajor ? at.a : c;
            const int64_t y = xMajor ? c : at.a;
            *canvas.at(x, y) = pixel;
            if constexpr (Mark) canvas.mark(x, y);
        }
        if (i == last) break;
        ++at.a;
        at.error += 2 * w.db;
        if (at.error >= 2 * w.da) {
            at.error -= 2 * w.da;
            at.b += w.sb;
        }
    }
    if constexpr (Mark) {
        const QRect r = steps_rect(canvas, w, xMajor, first, last, pen);
        canvas.note(r.left(), r.right(), canvas.height - 1 - r.bottom(), canvas.height - 1 - r.top());
    }
}

template <bool Mark>
void inside_steps(const Canvas& canvas, const Walk& w, bool xMajor, int64_t first, int64_t last, uint32_t pixel,
                  Pen pen)
{
    const StepAt at = step_at(w, first);
    const bool wide = pen.low + pen.high > 0;
    if (xMajor) {
        if (wide)
            inside_wide_line<Mark, true>(canvas, w, at, last - first, pixel, pen);
        else
            inside_line<Mark, true>(canvas, w, at, last - first, pixel);
    } else {
        if (wide)
            inside_wide_line<Mark, false>(canvas, w, at, last - first, pixel, pen);
        else
            inside_line<Mark, false>(canvas, w, at, last - first, pixel);
    }
}

// Draws the line and returns the Qt rectangle of the pels it set. The steps
// whose pels lie inside the image whole go by the fast loops; a wider line's
// steps at an edge, partly out, are clipped pel by pel.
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
    const Walk w = xMajor ? Walk{x0, y0, dx, dy, y1 >= y0 ? 1 : -1} : Walk{y0, x0, dy, dx, x1 >= x0 ? 1 : -1};
    const int64_t aSize = xMajor ? canvas.width : canvas.height;
    const int64_t bSize = xMajor ? canvas.height : canvas.width;

    // Both ends with their pens inside, as most lines are: every step is.
    auto inside = [&](int64_t x, int64_t y) {
        return canvas.inside(x - pen.low, y - pen.low) && canvas.inside(x + pen.high, y + pen.high);
    };
    if (inside(x0, y0) && inside(x1, y1)) {
        inside_steps<Mark>(canvas, w, xMajor, 0, w.da, pixel, pen);
        if (wide) {
            square<Mark>(canvas, x0, y0, pen, pixel);
            square<Mark>(canvas, x1, y1, pen, pixel);
        }
        return canvas.rect(std::min(x0, x1) - pen.low, std::min(y0, y1) - pen.low, std::max(x0, x1) + pen.high,
                           std::max(y0, y1) + pen.high);
    }
    QRect changed;
    int64_t first = 0, last = 0;
    if (clip_steps(w, 0, aSize - 1, -int64_t{pen.high}, bSize - 1 + pen.low, first, last)) {
        int64_t inFirst = 0, inLast = -1;
        if (!clip_steps(w, w.a0 + first, w.a0 + last, pen.low, bSize - 1 - pen.high, inFirst, inLast)) {
            inFirst = last + 1;
            inLast = last;
        }
        if (first < inFirst) clipped_runs<Mark>(canvas, w, xMajor, first, inFirst - 1, pixel, pen);
        if (inFirst <= inLast) inside_steps<Mark>(canvas, w, xMajor, inFirst, inLast, pixel, pen);
        if (inLast < last) clipped_runs<Mark>(canvas, w, xMajor, inLast + 1, last, pixel, pen);
        changed = steps_rect(canvas, w, xMajor, first, last, pen);
    }
    if (wide) {
        changed |= square<Mark>(canvas, x0, y0, pen, pixel);
        changed |= square<Mark>(canvas, x1, y1, pen, pixel);
    }
    return changed;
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
