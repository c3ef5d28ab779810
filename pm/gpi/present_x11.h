// Presenting client surfaces straight to their X11 windows: the surface's
// pels live in memory shared with the X server, and each release puts only
// the changed tiles, without the toolkit's repaint and backing store. Used
// only under the toolkit's xcb platform; everywhere else (offscreen, Wayland,
// no shared memory and no X connection of our own, QUARN_PRESENT=toolkit)
// the widget paints from the toolkit's backing store and nothing here runs.
#pragma once

#include <cstddef>

class QImage;
class QRect;
struct SharedPels;  // a segment of memory shared with the X server

// The ways a frame reaches the screen.
enum class PresentPath {
    Toolkit,  // the widget's paint event and the toolkit's backing store
    X11Shm,   // X11 puts from shared memory
    X11Put,   // X11 puts that carry the pels in the request
};

// The path of this process, chosen on the first call (the toolkit
// application must exist by then). With QUARN_PRESENT_REPORT=1 in the
// environment the choice is written once to stderr as
// "quarn: presenting with x11-shm|x11-put|toolkit (why)".
PresentPath present_path();
// present_path() is one of the X11 ones.
bool present_direct();

// `bytes` of pels that the server reads puts from, nullptr when there is no
// such memory (the caller allocates plain memory then, and puts carry the
// pels). `*shared` receives what x11_free_pels needs.
void* x11_alloc_pels(size_t bytes, SharedPels** shared);
void x11_free_pels(void* shared);

// Called before anything writes into a surface: returns once the server has
// read what the last put takes from shared memory. Rarely waits, since the
// server reads a put long before the next frame starts drawing.
void x11_before_drawing();

// Puts `count` rectangles of `pels` (a surface's image or shown picture,
// whose memory shared with the server is `shared`, nullptr for none; device pels, top-left origin,
// inside the image, banded: rows of rectangles top to bottom, each row one
// height and left to right) to the native window `window` at the same place.
// False when that window cannot be presented to directly, and for good once
// the server has refused one of our requests (said once on stderr); the
// caller then falls back to the toolkit's path.
bool x11_put(const QImage& pels, const SharedPels* shared, unsigned long window, const QRect* rects, int count);
// Shows black on `count` rectangles of `window` (device pels).
void x11_fill_black(unsigned long window, const QRect* rects, int count);
