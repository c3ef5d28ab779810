// The glow: a soft halo around everything drawn, in its own colour, added
// to the picture a frame shows, never to the surface the game draws on and
// erases. Private to the graphics; the game turns it on and off through
// pm/gpi/glow.h.
#pragma once

#include <QRect>

struct Surface;

// Whether frames are shown with the halo.
bool glow_on();

// How far the halo reaches from a pel, by the width of the lines drawn.
int halo_reach(int lineWidth);
// How many tiles on every side a change may alter the halo: a frame grows
// its changed tiles by as many.
int halo_tiles(int lineWidth);

// Makes `surface.shown` the surface with its halo over the `count`
// rectangles (device pels, Qt orientation, inside the image); the halo of a
// pel there is worked out from every pel within reach, inside them or not.
void halo_apply(Surface& surface, const QRect* rects, int count);
