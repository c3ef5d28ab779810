// The retained drawing surface of a client window and the pixel operations
// on it. Shared by the drawing files of the layer (surface, presentation
// spaces, graphics); nothing outside pm/ sees it.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "pm/os2.h"

// What a client has drawn so far, at device pixels. Rows are stored top
// first, as Qt wants them; every operation below takes y counted upwards from
// the bottom row, as the window's callers do.
struct Surface {
    QImage image;                  // Format_RGB32, black where nothing was drawn
    double devicePixelRatio = 1.0; // device pels per logical pel of the widget
    ULONG presentedArea = 0;       // pels the last release or end of paint asked to repaint

    // Tiles changed since the screen was last told, one bit per tile, rows of
    // words. Coarse enough to stay cheap, fine enough that a busy tick with
    // objects all over the client still repaints only around them.
    static constexpr int tileShift = 4;  // 16 x 16 device pels
    int tileColumns = 0;
    int tileRows = 0;
    int wordsPerRow = 0;
    std::vector<uint64_t> dirtyTiles;
    bool dirty = false;
};

// Records that `rect` (device pels, Qt orientation) changed.
void surface_touch(Surface& surface, const QRect& rect);
// The changed tiles as a device region inside the image; forgets them.
QRegion surface_take_changes(Surface& surface);

// The surface of `hwnd`, nullptr for a stale handle or a window without one.
Surface* surface_of(HWND hwnd);

// Opaque pixel value of an RGB colour (0xRRGGBB) in the surface's format.
constexpr uint32_t surface_pixel(uint32_t rgb)
{
    return 0xFF000000u | (rgb & 0x00FFFFFFu);
}

// Each of these draws with y upwards, clips to the image and returns the
// device rectangle it changed in Qt orientation (top-left origin), empty when
// nothing was inside.
QRect surface_line(QImage& image, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t pixel);
QRect surface_pel(QImage& image, int64_t x, int64_t y, uint32_t pixel);
// The rectangle runs from (left, bottom) up to, but not including, (right, top).
QRect surface_fill(QImage& image, int64_t left, int64_t bottom, int64_t right, int64_t top, uint32_t pixel);
