// Presentation spaces: what an HPS stands for, shared by the painting calls
// (pm/gpi/presspace.cpp) and the graphics calls (pm/gpi/drawing.cpp).
#pragma once

#include <cstdint>

#include "pm/gpi/gpi.h"
#include "pm/os2.h"

struct Surface;

struct PresSpace {
    HWND hwnd = 0;
    // The window's surface, its pels taken when the space opened (a resize
    // takes them again); nullptr for a window without one. Destroying the
    // window closes its spaces first.
    Surface* surface = nullptr;
    bool forPaint = false;        // from WinBeginPaint, ended by WinEndPaint
    LONG color = CLR_NEUTRAL;
    uint32_t pixel = 0xFFFFFFFFu; // surface pixel of `color`
    bool pageSet = false;         // without a page, page units are device pels
    bool viewportSet = false;
    SIZEL page{};
    RECTL viewport{};             // device pels, y up, right and top exclusive
    int lineWidth = 1;            // device pels, from the size of the viewport
    POINTL position{};            // current position, page units
};

// The presentation space of `hps`, nullptr for a stale or unknown handle.
PresSpace* presspace(HPS hps);

// Surface pixel of a colour index; false for an index outside the palette.
bool palette_pixel(LONG color, uint32_t& pixel);
