// Presenting a client's surface on its window, and falling back to the
// toolkit's paint when the window cannot be put to directly.
#include "pm/gpi/present.h"

#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pm/gpi/frame_rects.h"
#include "pm/gpi/halo.h"
#include "pm/gpi/present_x11.h"
#include "pm/gpi/surface.h"
#include "pm/win/win.h"

namespace {

// From now on the widget paints through the toolkit, starting with all of it.
void fall_back(QWidget* widget)
{
    widget->setAttribute(Qt::WA_PaintOnScreen, false);
    widget->update();
}

void count_put(WindowSlot& window, const QRect* rects, int count)
{
    double pels = 0;
    for (int i = 0; i < count; ++i) pels += double(rects[i].width()) * rects[i].height();
    ++window.screenPaints;
    window.screenPaintedPels += pels;
}

// With QUARN_PRESENT_REPORT=1 in the environment, what the frames put
// straight to the X server came to is written to stderr as the process ends:
// "quarn: N frames, rectangles per frame: mean M, most K; pels per frame: mean P".
struct FrameReport {
    unsigned long frames = 0;
    unsigned long rects = 0;
    unsigned long mostRects = 0;
    double pels = 0;

    ~FrameReport()
    {
        const char* report = std::getenv("QUARN_PRESENT_REPORT");
        if (!report || std::strcmp(report, "1") != 0 || frames == 0) return;
        std::fprintf(stderr, "quarn: %lu frames, rectangles per frame: mean %.1f, most %lu; pels per frame: mean %.0f\n",
                     frames, double(rects) / double(frames), mostRects, pels / double(frames));
    }
};
FrameReport frameReport;

void report_frame(int count, ULONG pels)
{
    ++frameReport.frames;
    frameReport.rects += unsigned(count);
    frameReport.mostRects = std::max(frameReport.mostRects, static_cast<unsigned long>(count));
    frameReport.pels += pels;
}

ULONG area_of(const std::vector<QRect>& rects)
{
    double pels = 0;
    for (const QRect& r : rects) pels += double(r.width()) * r.height();
    return ULONG(std::min(pels, double(0xFFFFFFFFu)));
}

}  // namespace

void present_prepare_widget(QWidget* widget)
{
    if (!present_direct()) return;
    // A window of its own that the toolkit leaves alone: no backing store,
    // no background, its parents stay as they are.
    widget->setAttribute(Qt::WA_DontCreateNativeAncestors);
    widget->setAttribute(Qt::WA_NativeWindow);
    widget->setAttribute(Qt::WA_PaintOnScreen);
}

bool present_is_direct(const QWidget* widget)
{
    return widget->testAttribute(Qt::WA_PaintOnScreen);
}

void present_window(WindowSlot& window)
{
    Surface* surface = window.surface;
    if (!surface) return;
    std::vector<QRect>& rects = surface->frame;
    const bool glowing = !surface->shown.isNull();
    std::vector<QRect>& grown = surface->haloTiles;
    frame_rects(*surface, surface_take_tile_runs(*surface), glowing ? halo_tiles(surface->lineWidth) : 0, rects,
                glowing ? &grown : nullptr);
    surface->presentedArea = area_of(rects);
    surface->presentedRects = ULONG(rects.size());
    if (rects.empty()) return;
    if (glowing) {
        // The server may still be reading the last frame from the shown pels.
        if (surface->shownShared) x11_before_drawing();
        halo_apply(*surface, grown.data(), int(grown.size()));
    }
    QWidget* widget = window.widget;
    if (!widget) return;
    if (present_is_direct(widget)) {
        const WId id = widget->internalWinId();
        if (!id) return;  // not shown yet: its first exposure shows the surface
        const QImage& shown = surface_shown_image(*surface);
        if (!x11_put(shown, surface_shown_shared(*surface), id, rects.data(), int(rects.size()))) {
            fall_back(widget);
            return;
        }
        count_put(window, rects.data(), int(rects.size()));
        report_frame(int(rects.size()), surface->presentedArea);
        return;
    }
    const double ratio = surface->devicePixelRatio;
    QRegion region;
    if (ratio == 1.0) {
        region.setRects(rects.data(), int(rects.size()));
    } else {
        // Rounded outwards, the logical rectangles may overlap; a union sorts that out.
        for (const QRect& r : rects) region += logical_rect(r, ratio);
    }
    widget->update(region);
}

void present_exposed(WindowSlot& window, const QPaintEvent& event)
{
    QWidget* widget = window.widget;
    const WId id = widget->internalWinId();
    if (!id || !window.surface) return;
    const Surface& surface = *window.surface;
    const double ratio = surface.devicePixelRatio;
    QRegion device;
    for (const QRect& r : event.region()) device += ratio == 1.0 ? r : device_rect(r, ratio);
    const QRegion inside = device & surface.image.rect();
    const QRegion outside = device - surface.image.rect();
    std::vector<QRect> rects(inside.begin(), inside.end());
    if (!x11_put(surface_shown_image(surface), surface_shown_shared(surface), id, rects.data(), int(rects.size()))) {
        fall_back(widget);
        return;
    }
    count_put(window, rects.data(), int(rects.size()));
    if (!outside.isEmpty()) {
        rects.assign(outside.begin(), outside.end());
        x11_fill_black(id, rects.data(), int(rects.size()));
    }
}
