#include "app/score_display.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/language.h"
#include "app/mainwindow.h"
#include "app/shell.h"
#include "objects/text.h"
#include "play/state.h"

namespace {

// Two thirds of the font's size: a glyph 13 units wide and 53 tall.
constexpr LONG fontNumerator = 2;
constexpr LONG fontDenominator = 3;
constexpr LONG cellWidth = 20;
constexpr int largestGlyph = 9;  // points of the longest glyph outline

// Language entries of the level messages, which the display shares.
constexpr int textLevel = 20;
constexpr int textScore = 22;

// The lives left, a text the language table has no entry for.
constexpr const char* livesTexts[LANGUAGE_COUNT] = {
    "lives %d",   // English
    "vidas %d",   // Spanish
    "levens %d",  // Dutch
    "Leben %d",   // German
    "vies %d",    // French
    "vite %d",    // Italian
};

// The charge of a full shield, and the least that still protects the ship.
constexpr LONG fullShield = 4000;
constexpr LONG shieldUp = 3;
constexpr LONG noBar = -1;

// What the display shows, or is to show: the line (empty for none) and the
// bar's length (noBar for none).
struct Display {
    std::string line;
    LONG bar = noBar;
};
Display shown;

bool showing()
{
    return showScore != 0 && gameState == STATE_PLAYING && gameOver == 0;
}

std::string formatted(const char* format, LONG value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    return text;
}

// What the game's state asks the display to show now.
Display wanted()
{
    Display display;
    if (!showing()) return display;
    const LONG l = language >= 0 && language < LANGUAGE_COUNT ? language : 0;
    display.line = formatted(language_text(textScore), score) + "  " + formatted(livesTexts[l], lives) + "  " +
                   formatted(language_text(textLevel), level);
    if (shield >= shieldUp) display.bar = std::min(shield, fullShield) * SCORE_BAR_LENGTH / fullShield;
    return display;
}

void draw_bar(HPS hps, LONG length)
{
    const POINTL ends[2] = {{SCORE_BAR_X, SCORE_BAR_Y}, {SCORE_BAR_X + length, SCORE_BAR_Y}};
    GpiMove(hps, &ends[0]);
    GpiPolyLine(hps, 2, ends);
}

// Erases in black what changed, then draws in colour what is new and, when
// `again`, what stands as well.
void show(HPS hps, const Display& next, bool again)
{
    const bool lineChanged = next.line != shown.line;
    const bool barChanged = next.bar != shown.bar;
    if ((lineChanged && !shown.line.empty()) || (barChanged && shown.bar != noBar)) {
        GpiSetColor(hps, CLR_BLACK);
        if (lineChanged && !shown.line.empty()) draw_small_text(hps, shown.line, SCORE_LINE_X, SCORE_LINE_Y);
        if (barChanged && shown.bar != noBar) draw_bar(hps, shown.bar);
    }
    const bool drawLine = !next.line.empty() && (lineChanged || again);
    const bool drawBar = next.bar != noBar && (barChanged || again);
    if (drawLine || drawBar) {
        GpiSetColor(hps, SCORE_DISPLAY_COLOR);
        if (drawLine) draw_small_text(hps, next.line, SCORE_LINE_X, SCORE_LINE_Y);
        if (drawBar) draw_bar(hps, next.bar);
    }
    shown = next;
}

}  // namespace

void update_score_display(HPS hps)
{
    show(hps, wanted(), true);
}

void redraw_score_display(HPS hps)
{
    show(hps, shown, true);
}

void refresh_score_display()
{
    const Display next = wanted();
    if (next.line == shown.line && next.bar == shown.bar) return;
    const HPS hps = WinGetPS(clientWindow);
    show(prepare_surface(hps), next, false);
    WinReleasePS(hps);
}

void forget_score_display()
{
    shown = Display{};
}

const std::string& shown_score_line()
{
    return shown.line;
}

void draw_small_text(HPS hps, const std::string& text, LONG x, LONG y)
{
    std::array<POINTL, largestGlyph> points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        LONG count = 0;
        const POINTL* shape = glyph_shape(text[i], &count);
        if (shape == nullptr) continue;  // an empty cell
        count = std::min<LONG>(count, largestGlyph);
        const LONG centre = x + cellWidth * static_cast<LONG>(i);
        for (LONG k = 0; k < count; ++k) {
            points[k].x = centre + shape[k].x * fontNumerator / fontDenominator;
            points[k].y = y + shape[k].y * fontNumerator / fontDenominator;
        }
        GpiMove(hps, &points[0]);
        GpiPolyLine(hps, count, points.data());
    }
}
