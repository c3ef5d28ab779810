// The retained surface of a client window: everything the game draws stays
// in this image until drawn over, and the widget's paint event only copies it
// to the screen.
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "pm/gpi/halo.h"
#include "pm/gpi/present_x11.h"
#include "pm/gpi/surface.h"
#include "pm/gpi/testing.h"
#include "pm/win/win.h"

namespace {

constexpr qsizetype cacheLine = 64;  // bytes

// Bytes from one row to the next: whole cache lines, and an odd number of
// them. At a power-of-two width (1024 pels is exactly 4 KiB) every row would
// start in the same cache set, so the rows that a steep line or a column of
// tiles touches would keep evicting one another.
qsizetype row_bytes(int width)
{
    qsizetype lines = (qsizetype(width) * qsizetype(sizeof(uint32_t)) + cacheLine - 1) / cacheLine;
    if (lines % 2 == 0) ++lines;
    return lines * cacheLine;
}

void free_pels(void* pels)
{
    std::free(pels);
}

}  // namespace

// A null image when there is nothing to hold or no memory for it. When the
// surface is put straight to an X11 window, its pels are in memory shared
// with the server (`*shared`, else nullptr).
QImage surface_new_image(int width, int height, SharedPels** shared)
{
    *shared = nullptr;
    if (width <= 0 || height <= 0) return QImage();
    const qsizetype stride = row_bytes(width);
    if (stride > std::numeric_limits<qsizetype>::max() / height) return QImage();
    const size_t bytes = size_t(stride) * size_t(height);
    QImageCleanupFunction release = x11_free_pels;
    void* block = nullptr;
    void* pels = x11_alloc_pels(bytes, shared);  // page-aligned, so cache-line aligned
    if (pels) {
        block = *shared;
    } else {
        pels = std::aligned_alloc(size_t(cacheLine), bytes);
        if (!pels) return QImage();
        release = free_pels;
        block = pels;
    }
    QImage image(static_cast<uchar*>(pels), width, height, stride, QImage::Format_RGB32, release, block);
    if (image.isNull()) {
        release(block);
        *shared = nullptr;
        return image;
    }
    image.fill(surface_pixel(0));
    return image;
}

Surface* surface_create()
{
    return new Surface;
}

void surface_destroy(Surface* surface)
{
    delete surface;
}

Surface* surface_of(HWND hwnd)
{
    WindowSlot* window = window_slot(hwnd);
    return window ? window->surface : nullptr;
}

// The old picture stays anchored at the bottom-left corner, the origin of the
// window's own coordinates; whatever the new size adds is black.
void surface_resize(Surface* surface, int deviceWidth, int deviceHeight, double devicePixelRatio)
{
    if (!surface) return;
    surface->devicePixelRatio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage& old = surface->image;
    if (old.width() != deviceWidth || old.height() != deviceHeight) {
        SharedPels* shared = nullptr;
        QImage resized = surface_new_image(deviceWidth, deviceHeight, &shared);
        const int keepWidth = std::min(old.width(), resized.width());
        const int keepHeight = std::min(old.height(), resized.height());
        for (int row = 0; row < keepHeight; ++row) {
            const uchar* from = old.constScanLine(old.height() - 1 - row);
            uchar* to = resized.scanLine(resized.height() - 1 - row);
            std::memcpy(to, from, size_t(keepWidth) * sizeof(uint32_t));
        }
        surface->image = std::move(resized);
        surface->shared = shared;
    }
    surface->image.setDevicePixelRatio(surface->devicePixelRatio);

    // A resized widget is repainted whole by the toolkit; earlier changes need no telling.
    const int tileWidth = 1 << Surface::tileWidthShift;
    const int tileHeight = 1 << Surface::tileHeightShift;
    surface->tileColumns = (surface->image.width() + tileWidth - 1) / tileWidth;
    surface->tileRows = (surface->image.height() + tileHeight - 1) / tileHeight;
    surface->dirtyTiles.assign(size_t(surface->tileColumns) * size_t(surface->tileRows), 0);
    surface->rowSpans.assign(size_t(surface->tileRows), TileSpan{surface->tileColumns, -1});
    surface->lowRow = surface->tileRows;
    surface->highRow = -1;
    surface->dirty = false;
    surface_take_pels(*surface);
    if (surface->shown.size() != surface->image.size()) {
        surface->shown = QImage();
        surface->shownShared = nullptr;
    }
    surface_match_glow(*surface);
    if (!surface->shown.isNull()) surface->shown.setDevicePixelRatio(surface->devicePixelRatio);
}

void surface_match_glow(Surface& surface)
{
    if (!glow_on() || surface.image.isNull()) {
        surface.shown = QImage();
        surface.shownShared = nullptr;
        return;
    }
    if (!surface.shown.isNull()) return;
    surface.shown = surface_new_image(surface.image.width(), surface.image.height(), &surface.shownShared);
    const QRect all = surface.image.rect();
    halo_apply(surface, &all, 1);
}

const QImage& surface_shown_image(const Surface& surface)
{
    return surface.shown.isNull() ? surface.image : surface.shown;
}

const SharedPels* surface_shown_shared(const Surface& surface)
{
    return surface.shown.isNull() ? surface.shared : surface.shownShared;
}

void surface_touch(Surface& surface, const QRect& rect)
{
    const int width = surface.image.width();
    const int height = surface.image.height();
    const int left = std::max(rect.left(), 0);
    const int right = std::min(rect.right(), width - 1);
    const int top = std::max(rect.top(), 0);
    const int bottom = std::min(rect.bottom(), height - 1);
    if (rect.isEmpty() || left > right || top > bottom) return;
    // Tile rows count from the bottom of the image.
    const int firstRow = (height - 1 - bottom) >> Surface::tileHeightShift;
    const int lastRow = (height - 1 - top) >> Surface::tileHeightShift;
    const int firstColumn = left >> Surface::tileWidthShift;
    const int columns = (right >> Surface::tileWidthShift) - firstColumn + 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        uint8_t* tiles = surface.dirtyTiles.data() + size_t(row) * size_t(surface.tileColumns) + firstColumn;
        std::fill(tiles, tiles + columns, uint8_t{1});
    }
    surface_note(surface, left, right, height - 1 - bottom, height - 1 - top);
    surface.dirty = true;
}

namespace {

// The first tile from `at` on that is (`set`) or is not (!`set`) marked, or
// `end`; eight at a time, since a row is mostly clean. Marks are 0 or 1.
const uint8_t* find_tile(const uint8_t* at, const uint8_t* end, bool set)
{
    const uint64_t flip = set ? 0 : ~uint64_t{0} / 255;  // turns the wanted bytes nonzero
    while (end - at >= 8) {
        uint64_t word;
        std::memcpy(&word, at, sizeof word);
        word ^= flip;
        if (word != 0) {
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(word) : std::countl_zero(word);
            return at + (bit >> 3);
        }
        at += 8;
    }
    while (at != end && (*at != 0) != set) ++at;
    return at;
}

}  // namespace

const std::vector<TileRun>& surface_take_tile_runs(Surface& surface)
{
    std::vector<TileRun>& runs = surface.tileRuns;
    runs.clear();
    if (!surface.dirty) return runs;
    // Rows of tiles count from the bottom of the image; runs go out from the top.
    for (int row = surface.highRow; row >= surface.lowRow; --row) {
        TileSpan& span = surface.rowSpans[size_t(row)];
        if (span.low > span.high) continue;
        uint8_t* const tiles = surface.dirtyTiles.data() + size_t(row) * size_t(surface.tileColumns);
        const uint8_t* const end = tiles + span.high + 1;
        const int fromTop = surface.tileRows - 1 - row;
        const uint8_t* run = find_tile(tiles + span.low, end, true);
        while (run != end) {
            const uint8_t* const runEnd = find_tile(run, end, false);
            runs.push_back(TileRun{fromTop, int(run - tiles), int(runEnd - tiles) - 1});
            run = find_tile(runEnd, end, true);
        }
        std::memset(tiles + span.low, 0, size_t(span.high - span.low + 1));
        span = TileSpan{surface.tileColumns, -1};
    }
    surface.lowRow = surface.tileRows;
    surface.highRow = -1;
    surface.dirty = false;
    return runs;
}

QRect surface_tile_rect(const Surface& surface, int topRow, int bottomRow, int low, int high)
{
    const int tileWidth = 1 << Surface::tileWidthShift;
    const int tileHeight = 1 << Surface::tileHeightShift;
    const int height = surface.image.height();
    // Tile rows from the top: the first may be cut short.
    const int top = std::max(height - (surface.tileRows - topRow) * tileHeight, 0);
    const int bottom = height - (surface.tileRows - 1 - bottomRow) * tileHeight;
    const int left = low * tileWidth;
    const int right = std::min((high + 1) * tileWidth, surface.image.width());
    return QRect(left, top, right - left, bottom - top);
}

const std::vector<QRect>& surface_take_runs(Surface& surface)
{
    // Runs of changed tiles, row by row from the top: already the banded
    // order a region is made of.
    std::vector<QRect>& runs = surface.runs;
    runs.clear();
    for (const TileRun& run : surface_take_tile_runs(surface))
        runs.push_back(surface_tile_rect(surface, run.row, run.row, run.low, run.high));
    return runs;
}

QRegion surface_take_changes(Surface& surface)
{
    const std::vector<QRect>& runs = surface_take_runs(surface);
    QRegion region;
    if (!runs.empty()) region.setRects(runs.data(), int(runs.size()));
    return region;
}

namespace {

// Where a paint copies from and to: the surface's pels and the target's,
// each with its row step, taken once per paint.
struct CopyEnds {
    const uint32_t* from;
    qsizetype fromStride;  // pels
    uint32_t* to;
    qsizetype toStride;
    QPoint offset;  // of the target's pels from the surface's
};

// The rows of `source` (surface device pels) copied into the target at the
// same size. Regions are mostly runs of a few tiles, so short rows are copied
// in place eight pels at a time rather than by a call each.
void copy_pels(const CopyEnds& ends, const QRect& source)
{
    constexpr int chunk = 8;  // pels
    const int width = source.width();
    const uint32_t* from = ends.from + source.y() * ends.fromStride + source.x();
    uint32_t* to = ends.to + (source.y() + ends.offset.y()) * ends.toStride + (source.x() + ends.offset.x());
    for (int row = 0; row < source.height(); ++row, from += ends.fromStride, to += ends.toStride) {
        if (width > 8 * chunk) {
            std::memcpy(to, from, size_t(width) * sizeof(uint32_t));
            continue;
        }
        int x = 0;
        for (; x + chunk <= width; x += chunk) std::memcpy(to + x, from + x, chunk * sizeof(uint32_t));
        for (; x < width; ++x) to[x] = from[x];
    }
}

// The common case of a paint event: the painter draws straight into a
// 32-bit image at whole device pels (the window's back buffer). There the
// rectangles of the paint's clip region are copied row by row; handing a
// many-rectangle region to the painter instead costs far more than the
// copy itself. False when the painter is anything else.
bool show_by_copy(const Surface& surface, QPainter& painter, const QRect& wanted)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping()) return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return false;
    auto* target = static_cast<QImage*>(device);
    const QImage::Format format = target->format();
    // The surface's pels are opaque, so they are the same value in all three.
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    if (!target->isDetached()) return false;  // writing would unshare it under the painter

    // Logical pels of the widget to device pels of the target: the surface's
    // scale and a whole number of device pels of offset, or nothing doing.
    const QTransform transform = painter.deviceTransform();
    const double ratio = surface.devicePixelRatio;
    if (transform.type() > QTransform::TxScale || transform.m11() != ratio || transform.m22() != ratio) return false;
    const double dx = transform.dx();
    const double dy = transform.dy();
    if (dx != std::floor(dx) || dy != std::floor(dy) || std::abs(dx) > 1e6 || std::abs(dy) > 1e6) return false;
    const QPoint offset{int(dx), int(dy)};

    const QRect area = wanted.translated(offset) & target->rect();
    if (area.isEmpty()) return true;
    const QImage& shown = surface_shown_image(surface);
    const CopyEnds ends{reinterpret_cast<const uint32_t*>(shown.constBits()),
                        shown.bytesPerLine() / qsizetype(sizeof(uint32_t)),
                        reinterpret_cast<uint32_t*>(target->bits()),
                        target->bytesPerLine() / qsizetype(sizeof(uint32_t)), offset};
    const QRegion clip = engine->systemClip();  // device pels of the target; empty when there is none
    if (clip.isEmpty()) {
        copy_pels(ends, area.translated(-offset));
        return true;
    }
    for (const QRect& r : clip) {
        const QRect part = r & area;
        if (!part.isEmpty()) copy_pels(ends, part.translated(-offset));
    }
    return true;
}

}  // namespace

// Pel for pel at device resolution: the image carries the widget's pixel
// ratio, so the painter copies without scaling or smoothing.
void surface_show(Surface* surface, QPainter& painter, const QRect& logicalRect)
{
    if (!surface || logicalRect.isEmpty()) return;
    const double ratio = surface->devicePixelRatio;
    const QImage& image = surface_shown_image(*surface);

    const QRect wanted = device_rect(logicalRect, ratio);
    const QRect source = wanted & image.rect();
    if (source == wanted && show_by_copy(*surface, painter, wanted)) return;

    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (source != wanted) painter.fillRect(logicalRect, Qt::black);  // widget larger than the surface so far
    if (source.isEmpty()) return;
    const QRectF target(source.x() / ratio, source.y() / ratio, source.width() / ratio, source.height() / ratio);
    painter.drawImage(target, image, source);
}

namespace {

ULONG pel_of(const QImage& image, LONG x, LONG y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0xFFFFFFFFu;
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(image.height() - 1 - y));
    return row[x] & 0x00FFFFFFu;
}

}  // namespace

ULONG PmQuerySurfacePel(HWND hwnd, LONG x, LONG y)
{
    const Surface* surface = surface_of(hwnd);
    return surface ? pel_of(surface->image, x, y) : 0xFFFFFFFFu;
}

ULONG PmQueryShownPel(HWND hwnd, LONG x, LONG y)
{
    const Surface* surface = surface_of(hwnd);
    return surface ? pel_of(surface_shown_image(*surface), x, y) : 0xFFFFFFFFu;
}

ULONG PmQuerySurfaceLit(HWND hwnd, RECTL* bounds)
{
    if (bounds) *bounds = RECTL{0, 0, 0, 0};
    const Surface* surface = surface_of(hwnd);
    if (!surface) return 0;
    const QImage& image = surface->image;
    ULONG lit = 0;
    RECTL box{image.width(), image.height(), 0, 0};
    for (int row = 0; row < image.height(); ++row) {
        const auto* pels = reinterpret_cast<const uint32_t*>(image.constScanLine(row));
        const LONG y = image.height() - 1 - row;
        for (int x = 0; x < image.width(); ++x) {
            if ((pels[x] & 0x00FFFFFFu) == 0) continue;
            ++lit;
            box = RECTL{std::min<LONG>(box.xLeft, x), std::min(box.yBottom, y), std::max<LONG>(box.xRight, x + 1),
                        std::max(box.yTop, y + 1)};
        }
    }
    if (bounds && lit > 0) *bounds = box;
    return lit;
}

BOOL PmQuerySurfaceSize(HWND hwnd, SIZEL* size)
{
    const Surface* surface = surface_of(hwnd);
    if (!surface || !size) return FALSE;
    size->cx = surface->image.width();
    size->cy = surface->image.height();
    return TRUE;
}

ULONG PmQueryPresentedArea(HWND hwnd)
{
    const Surface* surface = surface_of(hwnd);
    return surface ? surface->presentedArea : 0;
}

ULONG PmQueryPresentedRects(HWND hwnd)
{
    const Surface* surface = surface_of(hwnd);
    return surface ? surface->presentedRects : 0;
}
