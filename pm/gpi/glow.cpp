// Turning the glow on and off: each client gets or loses its shown picture,
// and shows all of it again.
#include "pm/gpi/glow.h"

#include "pm/gpi/halo.h"
#include "pm/gpi/present.h"
#include "pm/gpi/surface.h"
#include "pm/win/win.h"

namespace {

bool glowing = false;

}  // namespace

bool glow_on()
{
    return glowing;
}

void PmSetGlow(BOOL fGlow)
{
    if (bool(fGlow) == glowing) return;
    glowing = fGlow;
    for (HWND hwnd : window_all()) {
        WindowSlot* window = window_slot(hwnd);
        if (!window || !window->surface || window->surface->image.isNull()) continue;
        Surface& surface = *window->surface;
        surface_match_glow(surface);
        surface_touch(surface, surface.image.rect());
        present_window(*window);
    }
}

BOOL PmQueryGlow()
{
    return glowing;
}
