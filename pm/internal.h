// Shared between the files of the layer only; Qt types are allowed here and
// nowhere outside pm/.
#pragma once

#include <QRegion>

#include "pm/os2.h"

class QWidget;
class QPainter;
class QRect;
struct Surface;  // pm/surface.cpp: the retained drawing surface of a client

// The record behind an HWND. Core window code (pm/windows.cpp and friends)
// owns the table; the drawing code reads `widget`, `surface`, `invalid`.
struct WindowRecord {
    HWND hwnd = 0;
    ULONG classStyle = 0;      // CS_* of the window's class
    PFNWP proc = nullptr;
    USHORT id = 0;
    HWND parent = 0;
    HWND owner = 0;
    ULONG style = 0;
    QWidget* widget = nullptr;
    Surface* surface = nullptr;  // client windows of registered classes only
    QRegion invalid;             // device pels, top-left origin (Qt orientation)
    ULONG paintsBegun = 0;       // WinBeginPaint calls so far, to tell whether a WM_PAINT painted
    ULONG screenPaints = 0;      // paint events of the widget, and the device pels they covered
    double screenPaintedPels = 0;
};

// The record of `hwnd`, nullptr for a handle that is not (or no longer) a window.
WindowRecord* pm_window(HWND hwnd);

// ---- drawing side, pm/surface.cpp ----
Surface* surface_create();
void surface_destroy(Surface* surface);
// New size in device pels (logical size x device pixel ratio); what is kept is
// the toolkit's choice, new area is black.
void surface_resize(Surface* surface, int deviceWidth, int deviceHeight, double devicePixelRatio);
// Copies the surface to the screen inside the widget's paint event; never
// calls a window procedure.
void surface_show(Surface* surface, QPainter& painter, const QRect& logicalRect);

// ---- presentation spaces, pm/presspace.cpp ----
// Closes every presentation space of `hwnd` (the window is going away) or of
// every window (the layer ends); their handles are refused from then on.
void presspaces_close_window(HWND hwnd);
void presspaces_close_all();
