// Presenting a client's surface on its window, and falling back to the
// toolkit's paint when the window cannot be put to directly.
#include "pm/gpi/present.h"

#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <cmath>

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

void present_runs(WindowSlot& window, const std::vector<QRect>& runs)
{
    if (runs.empty() || !window.surface) return;
    const WId id = window.widget->internalWinId();
    if (!id) return;  // not shown yet: its first exposure shows the surface
    if (!x11_put(*window.surface, id, runs.data(), int(runs.size()))) {
        fall_back(window.widget);
        return;
    }
    count_put(window, runs.data(), int(runs.size()));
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
    if (!x11_put(surface, id, rects.data(), int(rects.size()))) {
        fall_back(widget);
        return;
    }
    count_put(window, rects.data(), int(rects.size()));
    if (!outside.isEmpty()) {
        rects.assign(outside.begin(), outside.end());
        x11_fill_black(id, rects.data(), int(rects.size()));
    }
}
