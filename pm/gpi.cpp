// Graphics calls on a presentation space: the page, its mapping onto the
// device, the colour, and lines and pels drawn through that mapping.
#include <algorithm>

#include "pm/presspace.h"
#include "pm/surface.h"

namespace {

using Wide = __int128;

// The page-unit bits of GpiSetPS's options; only pels are provided.
constexpr ULONG pageUnitMask = 0x001C;
// What GpiQueryColor answers for a handle that is not a presentation space.
constexpr LONG colorError = -255;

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

struct DevicePoint {
    int64_t x, y;
};

DevicePoint to_device(const PresSpace& space, const POINTL& p)
{
    if (!space.pageSet || !space.viewportSet) return {p.x, p.y};
    const RECTL& vp = space.viewport;
    return {map_axis(p.x, vp.xLeft, vp.xRight, space.page.cx), map_axis(p.y, vp.yBottom, vp.yTop, space.page.cy)};
}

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
    return TRUE;
}

BOOL GpiSetPageViewport(HPS hps, const RECTL* prclViewport)
{
    PresSpace* space = presspace(hps);
    if (!space || !prclViewport) return FALSE;
    if (prclViewport->xRight <= prclViewport->xLeft || prclViewport->yTop <= prclViewport->yBottom) return FALSE;
    space->viewport = *prclViewport;
    space->viewportSet = true;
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
        const Surface* surface = surface_of(space->hwnd);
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
    Surface* surface = surface_of(space->hwnd);
    if (surface) {
        DevicePoint from = to_device(*space, space->position);
        for (LONG i = 0; i < lCount; ++i) {
            const DevicePoint to = to_device(*space, aptlPoints[i]);
            surface_touch(*surface, surface_line(surface->image, from.x, from.y, to.x, to.y, space->pixel));
            from = to;
        }
    }
    space->position = aptlPoints[lCount - 1];
    return GPI_OK;
}

LONG GpiSetPel(HPS hps, const POINTL* pptlPoint)
{
    PresSpace* space = presspace(hps);
    if (!space || !pptlPoint) return GPI_ERROR;
    if (Surface* surface = surface_of(space->hwnd)) {
        const DevicePoint at = to_device(*space, *pptlPoint);
        surface_touch(*surface, surface_pel(surface->image, at.x, at.y, space->pixel));
    }
    return GPI_OK;
}
