// The score display as the surface holds it: pels of its colour, and the
// line it shows compared with the same line drawn afresh in its font.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pm/os2.h"

// Pels of the display's colour in the client's surface, in the rows at and
// above page height `pageBottom` (where the display draws: the line and the
// shield's bar).
ULONG display_pels(LONG pageBottom = 1880);
// The box around the pels of `colour` in the rows from page height
// `pageBottom` up to `pageTop`, device pels, right and top exclusive; all 0
// when there are none.
RECTL colour_box(ULONG colour, LONG pageBottom, LONG pageTop = 2000);

// Success when the pels of the display's colour in the band of its line are
// exactly those of `line` drawn there in the display's font. To find those,
// the band is turned black and `line` drawn into it: the band then holds
// what the display shows, if it passed, without the objects that crossed it.
testing::AssertionResult display_shows(const std::string& line);
