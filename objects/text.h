// Vector text: printf-style messages made of glyph objects in effectList.
#pragma once

#include <string>
#include <vector>

#include "objects/object.h"

// Formats the message and adds one type-900 glyph per printable character on
// a 30-unit grid at height y; x is the first glyph's centre, 0 to centre the
// line. Any length is accepted.
void text_to_glyphs(LONG y, LONG x, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// The glyphs of one line of `text` on the same grid, with `life` and `color`,
// left to right; they belong to the caller and are in no list.
std::vector<GameObject*> line_glyphs(LONG y, LONG x, const std::string& text, LONG life, LONG color);

// The glyph template of `c` (upper case as lower case) and its point count
// in `*count`; nullptr and 0 for characters without a glyph.
const POINTL* glyph_shape(char c, LONG* count);
