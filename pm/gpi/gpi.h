// Graphics: presentation spaces on the retained surface of a client, the
// line raster, presenting what changed on the screen (straight to X11, or
// through the toolkit), and code page 850 text. The game draws through
// pm/os2.h; the window manager and the dialogs of the layer reach the
// graphics only through this header.
#pragma once

#include <string>
#include <string_view>

#include "pm/os2.h"

class QPaintEvent;
class QPainter;
class QRect;
class QString;
class QWidget;
struct Surface;
struct WindowSlot;

// ------------------------------------------------ surfaces of clients ---

Surface* surface_create();
void surface_destroy(Surface* surface);
// New size in device pels (logical size x device pixel ratio); what is kept is
// the toolkit's choice, new area is black.
void surface_resize(Surface* surface, int deviceWidth, int deviceHeight, double devicePixelRatio);
// Copies the surface to the screen inside the widget's paint event; never
// calls a window procedure.
void surface_show(Surface* surface, QPainter& painter, const QRect& logicalRect);

// Closes every presentation space of `hwnd` (the window is going away) or of
// every window (the layer ends); their handles are refused from then on.
void presspaces_close_window(HWND hwnd);
void presspaces_close_all();

// ---------------------------------------------------------- presenting ---

// Sets up a new client widget for the process's path: presenting directly,
// it gets a native window that the toolkit never paints.
void present_prepare_widget(QWidget* widget);
// Whether this client's frames go straight to its window.
bool present_is_direct(const QWidget* widget);
// A paint event of a client presented directly (an exposure, a resize, an
// update of the toolkit's): the area is shown from the surface, black where
// the surface does not reach.
void present_exposed(WindowSlot& window, const QPaintEvent& event);

// --------------------------------------------------- code page 850 text ---

// The text of `bytes` (code page 850) in Unicode.
QString cp850_to_unicode(std::string_view bytes);
// The code page 850 byte of `c`, or 0 when the code page has no such
// character (NUL itself included).
unsigned char cp850_from_unicode(char16_t c);
// `text` in code page 850; characters without a form there are left out.
std::string unicode_to_cp850(const QString& text);
// Whether every character of `text` has a code page 850 form.
bool cp850_can_encode(const QString& text);
