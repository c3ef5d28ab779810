// A client of the game at a given size on the large offscreen screen of
// this suite, drawn on through the game's own page mapping.
#pragma once

#include "pm/os2.h"

// Opens a shown client of exactly `width` x `height` device pels (checked),
// makes it the game's client, with its size in clientWidth and clientHeight,
// and builds the trig tables.
HWND open_field(LONG width, LONG height);
void close_field(HWND client);

// A presentation space of `client` mapped as every tick maps it.
HPS field_ps(HWND client);

// Runs `draw` on such a space and releases it.
template <typename Draw>
void on_field(HWND client, Draw draw)
{
    const HPS hps = field_ps(client);
    draw(hps);
    WinReleasePS(hps);
}
