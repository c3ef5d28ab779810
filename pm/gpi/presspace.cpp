// Presentation spaces on a client's retained surface, the paint bracket, the
// colour palette and WinFillRect. Drawing goes into the surface at once; the
// screen learns of it when a presentation space is released or a paint ends,
// and then only for the tiles that the drawing changed.
#include <algorithm>
#include <array>

#include "pm/gpi/present.h"
#include "pm/gpi/present_x11.h"
#include "pm/gpi/presspace.h"
#include "pm/gpi/surface.h"
#include "pm/win/win.h"

namespace {

// The default colour table, indexed by colour index + 2.
constexpr uint32_t paletteRgb[] = {
    // rgb          index
    0xFFFFFF,  // -2 white
    0x000000,  // -1 black
    0x000000,  //  0 background: the client is black
    0x0000FF,  //  1 blue
    0xFF0000,  //  2 red
    0xFF00FF,  //  3 pink
    0x00FF00,  //  4 green
    0x00FFFF,  //  5 cyan
    0xFFFF00,  //  6 yellow
    0xFFFFFF,  //  7 neutral: the contrast of the black background
    0x808080,  //  8 dark grey
    0x000080,  //  9 dark blue
    0x800000,  // 10 dark red
    0x800080,  // 11 dark pink
    0x008000,  // 12 dark green
    0x008080,  // 13 dark cyan
    0x808000,  // 14 brown
    0xCCCCCC,  // 15 pale grey
};
static_assert(std::size(paletteRgb) == 18);

// A handful of presentation spaces are open at a time (one per tick or paint).
// A handle is (generation << 16) | slot with the slot 1..15: the low half of
// a window handle is 16 or more, so neither kind can pass for the other, and
// the generation refuses a released handle.
constexpr int slotCount = 15;
constexpr ULONG slotMask = 0xFFFFu;
constexpr ULONG generationShift = 16;

struct Slot {
    bool used = false;
    ULONG generation = 0;
    PresSpace space;
};
std::array<Slot, slotCount> spaceTable;

HPS open_space(HWND hwnd, bool forPaint)
{
    for (int i = 0; i < slotCount; ++i) {
        Slot& slot = spaceTable[i];
        if (slot.used) continue;
        slot.used = true;
        slot.generation = (slot.generation + 1) & 0xFFFFu;
        if (slot.generation == 0) slot.generation = 1;
        slot.space = PresSpace{};
        slot.space.hwnd = hwnd;
        slot.space.surface = surface_of(hwnd);
        if (slot.space.surface) {
            // The server may still be reading the last frame from these pels.
            if (slot.space.surface->shared) x11_before_drawing();
            surface_take_pels(*slot.space.surface);
        }
        slot.space.forPaint = forPaint;
        palette_pixel(slot.space.color, slot.space.pixel);
        return (slot.generation << generationShift) | ULONG(i + 1);
    }
    return NULLHANDLE;
}

void close_space(HPS hps)
{
    spaceTable[(hps & slotMask) - 1].used = false;
}

// Asks the screen to show what has changed on the window's surface since it
// was last told: what this presentation space drew, and what any other one
// still open on the window drew so far.
void present(const PresSpace& space)
{
    if (WindowSlot* window = window_slot(space.hwnd)) present_window(*window);
}

}  // namespace

PresSpace* presspace(HPS hps)
{
    const ULONG index = hps & slotMask;
    if (index == 0 || index > ULONG(slotCount)) return nullptr;
    Slot& slot = spaceTable[index - 1];
    if (!slot.used || slot.generation != (hps >> generationShift)) return nullptr;
    return &slot.space;
}

void presspaces_close_window(HWND hwnd)
{
    for (Slot& slot : spaceTable)
        if (slot.used && slot.space.hwnd == hwnd) slot.used = false;
}

void presspaces_close_all()
{
    for (Slot& slot : spaceTable) slot.used = false;
}

bool palette_pixel(LONG color, uint32_t& pixel)
{
    if (color < CLR_WHITE || color > CLR_PALEGRAY) return false;
    pixel = surface_pixel(paletteRgb[color - CLR_WHITE]);
    return true;
}

HPS WinGetPS(HWND hwnd)
{
    if (!window_slot(hwnd)) return NULLHANDLE;
    return open_space(hwnd, false);
}

BOOL WinReleasePS(HPS hps)
{
    PresSpace* space = presspace(hps);
    if (!space || space->forPaint) return FALSE;
    present(*space);
    close_space(hps);
    return TRUE;
}

// The whole invalid area becomes valid at once; the drawing of the paint is
// not clipped to it, so a step drawn during a paint reaches the whole client.
HPS WinBeginPaint(HWND hwnd, HPS, PRECTL prclPaint)
{
    WindowSlot* window = window_slot(hwnd);
    if (!window) return NULLHANDLE;
    const HPS hps = open_space(hwnd, true);
    if (!hps) return NULLHANDLE;
    QRect bounds = window->invalid.boundingRect();
    window->invalid = QRegion();
    ++window->paintsBegun;
    const int height = window->surface ? window->surface->image.height() : 0;
    if (window->surface) bounds &= window->surface->image.rect();
    if (prclPaint) {
        if (bounds.isEmpty()) {
            *prclPaint = RECTL{0, 0, 0, 0};
        } else {
            prclPaint->xLeft = bounds.left();
            prclPaint->xRight = bounds.right() + 1;
            prclPaint->yTop = height - bounds.top();
            prclPaint->yBottom = height - (bounds.bottom() + 1);
        }
    }
    return hps;
}

BOOL WinEndPaint(HPS hps)
{
    PresSpace* space = presspace(hps);
    if (!space || !space->forPaint) return FALSE;
    present(*space);
    close_space(hps);
    return TRUE;
}

BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor)
{
    PresSpace* space = presspace(hps);
    uint32_t pixel = 0;
    if (!space || !prcl || !palette_pixel(lColor, pixel)) return FALSE;
    Surface* surface = space->surface;
    if (!surface) return FALSE;
    surface_draw_fill(*surface, prcl->xLeft, prcl->yBottom, prcl->xRight, prcl->yTop, pixel);
    return TRUE;
}
