// Graphics calls on a presentation space: the page, its mapping onto the
// device, the colour, and lines and pels drawn through that mapping.
#include <algorithm>
#include <array>
#include <vector>

#include "pm/gpi/presspace.h"
#include "pm/gpi/surface.h"

namespace {

using Wide = __int128;

// The page-unit bits of GpiSetPS's options; only pels are provided.
constexpr ULONG pageUnitMask = 0x001C;
// What GpiQueryColor answers for a handle that is not a presentation space.
constexpr LONG colorError = -255;

// The width of lines and pels by the size of the field the page is mapped
// onto: they grow with it, so that a large screen shows the game as boldly
// as a small one does with single pels.
struct WidthStep {
    LONG upTo;  // the viewport's shorter side, device pels, up to and including
    int width;  // device pels
};

constexpr WidthStep lineWidths[] = {
    // shorter side   width
    {1199,              1},
    {1800,              2},
    {2700,              3},
    {LONG(0x7FFFFFFF),  4},
};
static_assert(std::size(lineWidths) == SURFACE_MAX_LINE_WIDTH);

int line_width_for(const RECTL& viewport)
{
    const LONG shorter = std::min(viewport.xRight - viewport.xLeft, viewport.yTop - viewport.yBottom);
    for (const WidthStep& step : lineWidths)
        if (shorter <= step.upTo) return step.width;
    return 1;
}

// Mapped coordinates are held well inside 64 bits; nothing that far out is
// visible anyway.
constexpr Wide deviceLimit = Wide{1} << 60;

// Smallest integer <= n / d for d > 0.
Wide floor_div(Wide n, Wide d)
{
    Wide q = n / d;
    if (q * d > n) --q;
    return q;
}

// Page units 0 .. page span the viewport's pels low .. high - 1, so both the
// first and the last page unit land on a pel of the viewport; in between the
// position is rounded half up. Exact in integers, so a point always gives
// the same pel, and points outside the page land outside the viewport.
int64_t map_axis(LONG p, LONG low, LONG high, LONG page)
{
    const int64_t span = int64_t{high} - low - 1;
    if (span < (int64_t{1} << 31)) {
        // Any viewport a window can have: the product fits in 64 bits.
        const int64_t numerator = int64_t{p} * span;
        int64_t q = numerator / page;
        if (q * page > numerator) --q;
        if (2 * (numerator - q * page) >= page) ++q;
        return low + q;
    }
    const Wide numerator = Wide{p} * span;
    Wide q = floor_div(numerator, page);
    if (2 * (numerator - q * page) >= page) ++q;
    return int64_t(std::clamp(Wide{low} + q, -deviceLimit, deviceLimit));
}

// map_axis for one axis of one mapping, looked up for the page units
// 0 .. page and worked out for any other. The game sets the same mapping on
// every tick's presentation space, so the table is kept by its mapping and
// only built again when that changes.
struct AxisTable {
    LONG low = 0;
    LONG high = 0;
    LONG page = 0;
    std::vector<LONG> device;  // page + 1 entries; none for a very large page

    int64_t map(LONG p) const
    {
        if (p >= 0 && size_t(p) < device.size()) return device[size_t(p)];
        return map_axis(p, low, high, page);
    }
};

// Pages larger than this go without a table.
constexpr LONG tablePageLimit = 1 << 16;

const AxisTable& axis_table(AxisTable& table, LONG low, LONG high, LONG page)
{
    if (table.low == low && table.high == high && table.page == page && !table.device.empty()) return table;
    table.low = low;
    table.high = high;
    table.page = page;
    table.device.clear();
    if (page <= tablePageLimit) {
        // Every entry lies inside the viewport, so a LONG holds it.
        table.device.resize(size_t(page) + 1);
        for (LONG p = 0; p <= page; ++p) table.device[size_t(p)] = LONG(map_axis(p, low, high, page));
    }
    return table;
}

AxisTable xTable;
AxisTable yTable;

// Page units to device pels for one presentation space, set up once per call.
struct Mapping {
    const AxisTable* x = nullptr;  // nullptr: page units are device pels
    const AxisTable* y = nullptr;

    explicit Mapping(const PresSpace& space)
    {
        if (!space.pageSet || !space.viewportSet) return;
        const RECTL& vp = space.viewport;
        x = &axis_table(xTable, vp.xLeft, vp.xRight, space.page.cx);
        y = &axis_table(yTable, vp.yBottom, vp.yTop, space.page.cy);
    }
    SurfacePoint operator()(const POINTL& p) const
    {
        if (!x) return {p.x, p.y};
        return {x->map(p.x), y->map(p.y)};
    }
};

}  // namespace

BOOL GpiSetPS(HPS hps, const SIZEL* psizlSize, ULONG flOptions)
{
    PresSpace* space = presspace(hps);
    if (!space || !psizlSize || psizlSize->cx <= 0 || psizlSize->cy <= 0) return FALSE;
    const ULONG units = flOptions & pageUnitMask;
    if (units != 0 && units != PU_PELS) return FALSE;
    space->page = *psizlSize;
    space->pageSet = true;
    space->viewportSet = false;
    space->lineWidth = 1;
    return TRUE;
}

BOOL GpiSetPageViewport(HPS hps, const RECTL* prclViewport)
{
    PresSpace* space = presspace(hps);
    if (!space || !prclViewport) return FALSE;
    if (prclViewport->xRight <= prclViewport->xLeft || prclViewport->yTop <= prclViewport->yBottom) return FALSE;
    space->viewport = *prclViewport;
    space->viewportSet = true;
    // Without a page, page units stay device pels and lines one pel.
    space->lineWidth = space->pageSet ? line_width_for(*prclViewport) : 1;
    return TRUE;
}

// Until a viewport is set it is the page itself at one pel per unit, or the
// surface when no page is set either.
BOOL GpiQueryPageViewport(HPS hps, PRECTL prclViewport)
{
    const PresSpace* space = presspace(hps);
    if (!space || !prclViewport) return FALSE;
    if (space->viewportSet) {
        *prclViewport = space->viewport;
    } else if (space->pageSet) {
        *prclViewport = RECTL{0, 0, space->page.cx, space->page.cy};
    } else {
        const Surface* surface = space->surface;
        *prclViewport = RECTL{0, 0, surface ? surface->image.width() : 0, surface ? surface->image.height() : 0};
    }
    return TRUE;
}

BOOL GpiSetColor(HPS hps, LONG lColor)
{
    PresSpace* space = presspace(hps);
    uint32_t pixel = 0;
    if (!space || !palette_pixel(lColor, pixel)) return FALSE;
    space->color = lColor;
    space->pixel = pixel;
    return TRUE;
}

LONG GpiQueryColor(HPS hps)
{
    const PresSpace* space = presspace(hps);
    return space ? space->color : colorError;
}

BOOL GpiMove(HPS hps, const POINTL* pptlPoint)
{
    PresSpace* space = presspace(hps);
    if (!space || !pptlPoint) return FALSE;
    space->position = *pptlPoint;
    return TRUE;
}

LONG GpiPolyLine(HPS hps, LONG lCount, const POINTL* aptlPoints)
{
    PresSpace* space = presspace(hps);
    if (!space || lCount < 0 || (lCount > 0 && !aptlPoints)) return GPI_ERROR;
    if (lCount == 0) return GPI_OK;
    if (Surface* surface = space->surface) {
        surface->lineWidth = space->lineWidth;
        const Mapping to_device(*space);
        // Mapped a batch at a time, each batch starting where the last ended.
        std::array<SurfacePoint, 64> batch;
        batch[0] = to_device(space->position);
        size_t filled = 1;
        for (LONG i = 0; i < lCount; ++i) {
            batch[filled++] = to_device(aptlPoints[i]);
            if (filled == batch.size() || i == lCount - 1) {
                surface_draw_polyline(*surface, batch.data(), filled, space->pixel, space->lineWidth);
                batch[0] = batch[filled - 1];
                filled = 1;
            }
        }
    }
    space->position = aptlPoints[lCount - 1];
    return GPI_OK;
}

LONG GpiSetPel(HPS hps, const POINTL* pptlPoint)
{
    PresSpace* space = presspace(hps);
    if (!space || !pptlPoint) return GPI_ERROR;
    if (Surface* surface = space->surface) {
        surface->lineWidth = space->lineWidth;
        const SurfacePoint at = Mapping(*space)(*pptlPoint);
        surface_draw_pel(*surface, at.x, at.y, space->pixel, space->lineWidth);
    }
    return GPI_OK;
}
