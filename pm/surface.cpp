// The retained surface of a client window: everything the game draws stays
// in this image until drawn over, and the widget's paint event only copies it
// to the screen.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "pm/internal.h"
#include "pm/surface.h"
#include "pm/testing.h"

namespace {

QImage black_image(int width, int height)
{
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.fill(surface_pixel(0));
    return image;
}

// The device pels covered by a logical rectangle, rounded outwards.
QRect device_rect(const QRect& logical, double ratio)
{
    const int left = int(std::floor(logical.x() * ratio));
    const int top = int(std::floor(logical.y() * ratio));
    const int right = int(std::ceil((logical.x() + logical.width()) * ratio));
    const int bottom = int(std::ceil((logical.y() + logical.height()) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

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
    WindowRecord* window = pm_window(hwnd);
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
            QImage resized = black_image(deviceWidth, deviceHeight);
        const int keepWidth = std::min(old.width(), resized.width());
        const int keepHeight = std::min(old.height(), resized.height());
        for (int row = 0; row < keepHeight; ++row) {
            const uchar* from = old.constScanLine(old.height() - 1 - row);
            uchar* to = resized.scanLine(resized.height() - 1 - row);
            std::memcpy(to, from, size_t(keepWidth) * sizeof(uint32_t));
        }
        surface->image = std::move(resized);
    }
    surface->image.setDevicePixelRatio(surface->devicePixelRatio);
}

// Pel for pel at device resolution: the image carries the widget's pixel
// ratio, so the painter copies without scaling or smoothing.
void surface_show(Surface* surface, QPainter& painter, const QRect& logicalRect)
{
    if (!surface || logicalRect.isEmpty()) return;
    const double ratio = surface->devicePixelRatio;
    const QImage& image = surface->image;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);

    const QRect wanted = device_rect(logicalRect, ratio);
    const QRect source = wanted & image.rect();
    if (source != wanted) painter.fillRect(logicalRect, Qt::black);  // widget larger than the surface so far
    if (source.isEmpty()) return;
    const QRectF target(source.x() / ratio, source.y() / ratio, source.width() / ratio, source.height() / ratio);
    painter.drawImage(target, image, source);
}

ULONG PmQuerySurfacePel(HWND hwnd, LONG x, LONG y)
{
    const Surface* surface = surface_of(hwnd);
    if (!surface) return 0xFFFFFFFFu;
    const QImage& image = surface->image;
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0xFFFFFFFFu;
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(image.height() - 1 - y));
    return row[x] & 0x00FFFFFFu;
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
