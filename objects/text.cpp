// Vector text: a formatted message becomes one glyph object per character
// on a 30-unit grid, left to right, in effectList.
#include "objects/text.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "objects/lists.h"
#include "objects/object.h"

namespace {

constexpr LONG cellWidth = 30;
constexpr LONG fieldCentre = 1000;
constexpr LONG glyphLife = 80;

// Formats into a string sized by a first measuring pass, so names and scores
// of any length fit.
std::string format_message(const char* format, va_list args)
{
    if (format == nullptr) {
        return std::string();
    }
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) {
        return std::string();
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

std::vector<GameObject*> line_glyphs(LONG y, LONG x, const std::string& text, LONG life, LONG color)
{
    const LONG n = static_cast<LONG>(text.size());
    if (x == 0) {
        // Glyph centres then run from x to x + 30 (n - 1), so a centred line
        // sits 15 units left of the middle of the field.
        x = fieldCentre - (n * cellWidth) / 2;
    }
    std::vector<GameObject*> glyphs;
    for (LONG i = 0; i < n; ++i) {
        LONG count = 0;
        const POINTL* shape = glyph_shape(text[static_cast<std::size_t>(i)], &count);
        if (shape == nullptr) {
            continue;  // an empty cell
        }
        glyphs.push_back(create_object(TYPE_GLYPH, x + cellWidth * i, y, 0, 0.0f, DRAW_POLYLINE, life, color, shape,
                                       count));
    }
    return glyphs;
}

void text_to_glyphs(LONG y, LONG x, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = format_message(format, args);
    va_end(args);

    for (GameObject* glyph : line_glyphs(y, x, text, glyphLife, CLR_YELLOW)) {
        add_list(glyph, &effectList);
    }
}
