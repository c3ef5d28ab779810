// The retained drawing surface of a client window and the pixel operations
// on it. Shared by the drawing files of the layer (surface, presentation
// spaces, graphics); nothing outside pm/ sees it.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "pm/gpi/gpi.h"
#include "pm/os2.h"

class QPainter;

// Columns `low` to `high` of a row of tiles, both included.
struct TileSpan {
    int low;
    int high;
};
// Changed tiles next to one another in a row: `row` counted from the top of
// the image, columns `low` to `high`.
struct TileRun {
    int row;
    int low;
    int high;
};

// What a client has drawn so far, at device pixels. Rows are stored top
// first, as Qt wants them; every operation below takes y counted upwards from
// the bottom row, as the window's callers do.
struct SharedPels;  // pm/gpi/present_x11.h

struct Surface {
    QImage image;                  // Format_RGB32, black where nothing was drawn
    // The segment of memory shared with the X server that holds the image's
    // pels, when there is one.
    SharedPels* shared = nullptr;
    double devicePixelRatio = 1.0; // device pels per logical pel of the widget
    ULONG presentedArea = 0;       // pels the last release or end of paint asked to repaint
    ULONG presentedRects = 0;      // and the rectangles they came in

    // While the glow is on, the picture the screen shows: the image with the
    // halo added, as large, in memory shared with the X server when the
    // image is (`shownShared`); null while the glow is off.
    QImage shown;
    SharedPels* shownShared = nullptr;
    int lineWidth = 1;             // device pels, of the lines drawn last: how far the halo reaches
    std::vector<QRect> frame;      // the rectangles of the last frame, kept to allocate nothing
    std::vector<QRect> haloTiles;  // and the tiles whose halo it worked out again

    // The image's pels as the drawing calls write them, taken once after a
    // resize (and again should the image ever be shared or replaced) so that
    // a line costs no toolkit calls.
    const uchar* pels = nullptr;   // the image's bits when taken
    uint32_t* bottomRow = nullptr; // the pel at x 0, y 0
    ptrdiff_t rowStep = 0;         // pels from a row to the one above it
    int width = 0;
    int height = 0;

    // Tiles changed since the screen was last told, a byte each, rows of
    // tiles from the bottom of the image up (the top row of tiles may be cut
    // short). Fine enough that a busy tick repaints little more than the
    // pels it changed, small enough to stay in the nearest cache.
    static constexpr int tileWidthShift = 3;   // 8 device pels wide
    static constexpr int tileHeightShift = 3;  // by 8 high
    int tileColumns = 0;
    int tileRows = 0;
    std::vector<uint8_t> dirtyTiles;
    bool dirty = false;
    // Where marks may be, so that taking the changes looks only there: per
    // row of tiles the columns (low > high: none), and the rows between
    // lowRow and highRow. Every drawing call widens them as it marks.
    std::vector<TileSpan> rowSpans;
    int lowRow = 0;
    int highRow = -1;
    std::vector<TileRun> tileRuns;  // kept between ticks so that taking changes allocates nothing
    std::vector<QRect> runs;
};


// A black image of the surface's kind at that size (null when there is no
// memory for it), its pels shared with the X server when presenting puts
// from there (`*shared`, else nullptr).
QImage surface_new_image(int width, int height, SharedPels** shared);
// Gives the surface a shown picture while the glow is on (the halo worked
// out over all of it), and takes it away while it is off.
void surface_match_glow(Surface& surface);
// The picture a frame shows, and the shared memory of its pels (nullptr
// when there is none): the shown picture while the glow is on, else the
// image itself.
const QImage& surface_shown_image(const Surface& surface);
const SharedPels* surface_shown_shared(const Surface& surface);

// Makes the cached pels above valid for the surface's image.
void surface_take_pels(Surface& surface);

// Records that `rect` (device pels, Qt orientation) changed.
void surface_touch(Surface& surface, const QRect& rect);
// Widens where marks may be by the tiles of the pels with x in [x0, x1] and
// y in [y0, y1] (y up, inside the image), for code that marks tiles itself.
inline void surface_note(Surface& surface, int x0, int x1, int y0, int y1)
{
    const int low = x0 >> Surface::tileWidthShift;
    const int high = x1 >> Surface::tileWidthShift;
    const int firstRow = y0 >> Surface::tileHeightShift;
    const int lastRow = y1 >> Surface::tileHeightShift;
    for (int row = firstRow; row <= lastRow; ++row) {
        TileSpan& span = surface.rowSpans[size_t(row)];
        span.low = std::min(span.low, low);
        span.high = std::max(span.high, high);
    }
    surface.lowRow = std::min(surface.lowRow, firstRow);
    surface.highRow = std::max(surface.highRow, lastRow);
}
// The changed tiles as runs, rows from the top and left to right in a row;
// forgets them. The list stays valid until the next call. Costs what the
// changed rows hold, not what the image does.
const std::vector<TileRun>& surface_take_tile_runs(Surface& surface);
// The changed tiles as runs of tiles in a row, rows from the top, runs left
// to right (the banded order of a region), inside the image; forgets them.
// The list stays valid until the next call.
const std::vector<QRect>& surface_take_runs(Surface& surface);
// The same as a device region.
QRegion surface_take_changes(Surface& surface);
// The device rectangle (Qt orientation, inside the image) of the tiles in
// rows `topRow` to `bottomRow` counted from the top and columns `low` to
// `high`.
QRect surface_tile_rect(const Surface& surface, int topRow, int bottomRow, int low, int high);

// The surface of `hwnd`, nullptr for a stale handle or a window without one.
Surface* surface_of(HWND hwnd);

// Opaque pixel value of an RGB colour (0xRRGGBB) in the surface's format.
constexpr uint32_t surface_pixel(uint32_t rgb)
{
    return 0xFF000000u | (rgb & 0x00FFFFFFu);
}

// A point in device pels, y upwards, anywhere: what is outside is clipped.
struct SurfacePoint {
    int64_t x, y;
};

// The widest line the raster draws, in device pels; narrower than a tile.
constexpr int SURFACE_MAX_LINE_WIDTH = 4;

// Lines, pels and fills on the surface itself (surface_take_pels first, as
// opening a presentation space and resizing do):
// the same pels as the image functions below, marking the tiles of the
// pels they set. `width` is the line's width in device pels (1 to
// SURFACE_MAX_LINE_WIDTH, others are taken as the nearest); a pel of a
// width is a square of it.
void surface_draw_line(Surface& surface, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t pixel,
                       int width = 1);
// The lines from each of `count` points to the next, as surface_draw_line
// would draw them one by one.
void surface_draw_polyline(Surface& surface, const SurfacePoint* points, size_t count, uint32_t pixel,
                           int width = 1);
void surface_draw_pel(Surface& surface, int64_t x, int64_t y, uint32_t pixel, int width = 1);
void surface_draw_fill(Surface& surface, int64_t left, int64_t bottom, int64_t right, int64_t top, uint32_t pixel);

// Each of these draws with y upwards, clips to the image and returns the
// device rectangle it changed in Qt orientation (top-left origin), empty when
// nothing was inside.
QRect surface_line(QImage& image, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t pixel, int width = 1);
QRect surface_pel(QImage& image, int64_t x, int64_t y, uint32_t pixel, int width = 1);
// The rectangle runs from (left, bottom) up to, but not including, (right, top).
QRect surface_fill(QImage& image, int64_t left, int64_t bottom, int64_t right, int64_t top, uint32_t pixel);
