// Gathering a frame's changed tiles into rectangles. The X server's work
// on a frame grows with the pels it copies and, less, with the rectangles
// of its clip list (each has a price of its own, about what copying a few
// hundred pels costs), so neighbours join where the pels between them cost
// less than the rectangle saved. Everything here is in tiles.
#include "pm/gpi/frame_rects.h"

#include <algorithm>

namespace {

// What a rectangle is worth in tiles of pels, to begin with (4 tiles are 256
// pels: measured on the X server, this joins the tiles of a line's turns
// and of a cluster of sparks, not tiles a line's length apart); raised
// fourfold as long as a frame has too many rectangles.
constexpr long rectCostTiles = 4;

// A rectangle of tiles: rows `top` to `bottom` counted from the top of the
// image, columns `low` to `high`. A band is a run of them with the same rows.
struct TileRect {
    int top, bottom, low, high;
};

struct Scratch {
    std::vector<TileRect> a, b;          // the passes take turns
    std::vector<TileSpan> current, next, joined;
};
Scratch scratch;  // kept between frames: gathering allocates nothing

long columns(const std::vector<TileSpan>& spans)
{
    long n = 0;
    for (const TileSpan& s : spans) n += s.high - s.low + 1;
    return n;
}

// Joins neighbours of a band `rows` high where the gap costs no more than a rectangle.
void close_gaps(std::vector<TileSpan>& spans, long rows, long cost)
{
    size_t kept = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (kept > 0 && long(spans[i].low - spans[kept - 1].high - 1) * rows <= cost) {
            spans[kept - 1].high = std::max(spans[kept - 1].high, spans[i].high);
            continue;
        }
        spans[kept++] = spans[i];
    }
    spans.resize(kept);
}

// The union of two sorted lists of spans, touching ones joined.
void unite(const std::vector<TileSpan>& a, const std::vector<TileSpan>& b, std::vector<TileSpan>& out)
{
    out.clear();
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const TileSpan s = j == b.size() || (i < a.size() && a[i].low <= b[j].low) ? a[i++] : b[j++];
        if (!out.empty() && s.low <= out.back().high + 1)
            out.back().high = std::max(out.back().high, s.high);
        else
            out.push_back(s);
    }
}

// The band of `in` that starts at `at`, as spans; returns where the next starts.
size_t take_band(const std::vector<TileRect>& in, size_t at, std::vector<TileSpan>& spans, int& top, int& bottom)
{
    spans.clear();
    top = in[at].top;
    bottom = in[at].bottom;
    for (; at < in.size() && in[at].top == top && in[at].bottom == bottom; ++at)
        spans.push_back(TileSpan{in[at].low, in[at].high});
    return at;
}

void put_band(const std::vector<TileSpan>& spans, int top, int bottom, std::vector<TileRect>& out)
{
    for (const TileSpan& s : spans) out.push_back(TileRect{top, bottom, s.low, s.high});
}

// One pass over the bands, top to bottom: each band joins the one being
// gathered when the pels that adds cost less than the rectangles it saves.
void gather(const std::vector<TileRect>& in, long cost, std::vector<TileRect>& out)
{
    out.clear();
    if (in.empty()) return;
    std::vector<TileSpan>& current = scratch.current;
    std::vector<TileSpan>& next = scratch.next;
    std::vector<TileSpan>& joined = scratch.joined;
    int top = 0, bottom = 0;
    size_t at = take_band(in, 0, current, top, bottom);
    close_gaps(current, bottom - top + 1, cost);
    while (at < in.size()) {
        int nextTop = 0, nextBottom = 0;
        at = take_band(in, at, next, nextTop, nextBottom);
        const long rows = nextBottom - top + 1;
        unite(current, next, joined);
        close_gaps(joined, rows, cost);
        const long added =
            columns(joined) * rows - columns(current) * (bottom - top + 1) - columns(next) * (nextBottom - nextTop + 1);
        const long saved = long(current.size() + next.size()) - long(joined.size());
        if (saved > 0 && added <= cost * saved) {
            current.swap(joined);
            bottom = nextBottom;
            continue;
        }
        put_band(current, top, bottom, out);
        current.swap(next);
        top = nextTop;
        bottom = nextBottom;
        close_gaps(current, bottom - top + 1, cost);
    }
    put_band(current, top, bottom, out);
}

// Every tile within `by` tiles of a run too: each row takes the runs of the
// rows that near it and its own, that much wider on either side.
void grow(const std::vector<TileRun>& runs, int by, int tileRows, int tileColumns, std::vector<TileRect>& out)
{
    out.clear();
    std::vector<TileSpan>& spans = scratch.current;
    std::vector<TileSpan>& joined = scratch.joined;
    size_t first = 0;  // the first run of a row at or after row - 1
    int row = -1;      // the last row given out
    while (true) {
        // The next row with a run within `by` rows of it.
        int next = row + 1;
        while (first < runs.size() && runs[first].row < next - by) ++first;
        if (first == runs.size()) break;
        next = std::max({next, runs[first].row - by, 0});
        if (next >= tileRows) break;
        row = next;
        spans.clear();
        for (size_t i = first; i < runs.size() && runs[i].row <= row + by; ++i)
            spans.push_back(TileSpan{std::max(runs[i].low - by, 0), std::min(runs[i].high + by, tileColumns - 1)});
        std::sort(spans.begin(), spans.end(), [](const TileSpan& a, const TileSpan& b) { return a.low < b.low; });
        joined.clear();
        for (const TileSpan& s : spans) {
            if (!joined.empty() && s.low <= joined.back().high + 1)
                joined.back().high = std::max(joined.back().high, s.high);
            else
                joined.push_back(s);
        }
        for (const TileSpan& s : joined) out.push_back(TileRect{row, row, s.low, s.high});
    }
}

}  // namespace

void frame_rects(const Surface& surface, const std::vector<TileRun>& runs, int grown, std::vector<QRect>& rects,
                 std::vector<QRect>* changed)
{
    rects.clear();
    if (changed) changed->clear();
    if (runs.empty()) return;
    std::vector<TileRect>* in = &scratch.a;
    std::vector<TileRect>* out = &scratch.b;
    if (grown > 0) {
        grow(runs, grown, surface.tileRows, surface.tileColumns, *in);
    } else {
        in->clear();
        for (const TileRun& run : runs) in->push_back(TileRect{run.row, run.row, run.low, run.high});
    }
    if (changed)
        for (const TileRect& r : *in) changed->push_back(surface_tile_rect(surface, r.top, r.bottom, r.low, r.high));
    long cost = rectCostTiles;
    gather(*in, cost, *out);
    while (out->size() > size_t(FRAME_MAX_RECTS)) {
        cost *= 4;
        std::swap(in, out);
        gather(*in, cost, *out);
    }
    for (const TileRect& r : *out) rects.push_back(surface_tile_rect(surface, r.top, r.bottom, r.low, r.high));
}
