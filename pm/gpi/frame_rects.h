// The rectangles a frame reaches the screen as: the changed tiles of a
// surface gathered into a few banded rectangles, cheap for the X server to
// take as one clip list (and for the toolkit as one region).
#pragma once

#include <QRect>
#include <vector>

#include "pm/gpi/surface.h"

// No frame reaches the screen as more rectangles than this.
constexpr int FRAME_MAX_RECTS = 200;

// The changed tiles `runs` (surface_take_tile_runs) of `surface` as device
// rectangles in `rects`: banded (rows of rectangles top to bottom, one
// height in a row, apart and left to right), inside the image, covering
// every changed tile, and every tile within `grown` tiles of one too (as
// far as a halo reaches). Tiles that did not change join them where that saves
// the screen more than the extra pels cost, and as many more as it takes to
// stay within FRAME_MAX_RECTS. `changed`, when given, receives those tiles
// (grown or not) before any join, a rectangle per run of them: where the
// frame's picture may differ from the last one's. Costs what the runs
// number, not the window.
void frame_rects(const Surface& surface, const std::vector<TileRun>& runs, int grown, std::vector<QRect>& rects,
                 std::vector<QRect>* changed = nullptr);
