// The score, the lives left and the level, drawn small at the top left of
// the field while a game is played with Show Score on (showScore,
// app/shell.h), and the shield's charge as a short bar under them while the
// shield is up. The display only reads the game: it draws on the surface and
// nowhere else, and it erases what it drew by drawing the same points again
// in black, as every other text of the game is erased.
#pragma once

#include <string>

#include "pm/os2.h"

// The line of the display, one text with two empty cells between its parts
// ("score 00420  lives 3  level 01" in English): the centre of its first
// glyph, in page units. It stands above the replay's label and left of it.
constexpr LONG SCORE_LINE_X = 40;
constexpr LONG SCORE_LINE_Y = 1968;
// The shield's bar starts under the left edge of the line's first glyph and
// is this long at the largest charge.
constexpr LONG SCORE_BAR_X = SCORE_LINE_X - 6;
constexpr LONG SCORE_BAR_Y = 1915;
constexpr LONG SCORE_BAR_LENGTH = 300;
constexpr LONG SCORE_DISPLAY_COLOR = CLR_DARKCYAN;

// After every tick's state step, on the tick's presentation space: erases
// what no longer holds, draws what changed, and draws again what stands, so
// that the erases of objects that flew across it leave no gaps.
void update_score_display(HPS hps);
// The repaint of a paused game: draws the display again as it stands.
void redraw_score_display(HPS hps);
// After a command (a game started or ended, the choice or the language
// switched): erases and draws what changed, at once, on a presentation
// space of its own. Nothing when nothing changed.
void refresh_score_display();
// Shows nothing and remembers nothing drawn: a main window created afresh.
// (After a change of size the repaint turns the whole client black and the
// next tick draws the display again where the page now lies.)
void forget_score_display();

// The line the display shows now, empty when it shows none (for tests).
const std::string& shown_score_line();
// Draws `text` in the display's font, the game's glyphs at two thirds of
// their size on a grid of 20 units, with its first glyph centred at (x, y),
// in the presentation space's current colour.
void draw_small_text(HPS hps, const std::string& text, LONG x, LONG y);
