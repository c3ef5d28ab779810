// Vector text: printf-style messages made of glyph objects in effectList.
#pragma once

#include "pm/os2.h"

// Formats the message and adds one type-900 glyph per printable character on
// a 30-unit grid at height y; x is the first glyph's centre, 0 to centre the
// line. Any length is accepted.
void text_to_glyphs(LONG y, LONG x, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// The glyph template of `c` (upper case as lower case) and its point count
// in `*count`; nullptr and 0 for characters without a glyph.
const POINTL* glyph_shape(char c, LONG* count);
