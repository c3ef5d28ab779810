// Device pels and the toolkit's logical pels. Every position and size that a
// Win... call takes or gives is in device pels, as client sizes, WM_SIZE and
// the drawing surface are; these are the one place where they are converted.
#pragma once

#include <QRect>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "pm/os2.h"

class QWidget;

// Device pels per logical pel of `widget` (its screen's), or of the primary
// screen for nullptr.
double device_ratio(const QWidget* widget);

inline LONG device_from_logical(int logical, double ratio)
{
    return static_cast<LONG>(std::lround(logical * ratio));
}

// Positions and sizes are kept within what the toolkit and the window system
// can hold (X11 coordinates are 16-bit), so no sum of them overflows.
constexpr int64_t coordinateLimit = 32767;

inline int logical_from_device(int64_t device, double ratio)
{
    double logical = std::round(static_cast<double>(device) / ratio);
    return static_cast<int>(std::clamp<double>(logical, -coordinateLimit, coordinateLimit));
}

// A window's size in logical pels, kept within one pel and the largest
// window (pm/win/frame.h); every window, top-level dialogs too, is sized through it.
QSize bounded_window_size(int width, int height);

// The device pels covered by a logical rectangle, rounded outwards.
inline QRect device_rect(const QRect& logical, double ratio)
{
    const int left = int(std::floor(logical.x() * ratio));
    const int top = int(std::floor(logical.y() * ratio));
    const int right = int(std::ceil((logical.x() + logical.width()) * ratio));
    const int bottom = int(std::ceil((logical.y() + logical.height()) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

// The logical pels that cover a device rectangle, rounded outwards.
inline QRect logical_rect(const QRect& device, double ratio)
{
    const int left = int(std::floor(device.x() / ratio));
    const int top = int(std::floor(device.y() / ratio));
    const int right = int(std::ceil((device.x() + device.width()) / ratio));
    const int bottom = int(std::ceil((device.y() + device.height()) / ratio));
    return QRect(left, top, right - left, bottom - top);
}
