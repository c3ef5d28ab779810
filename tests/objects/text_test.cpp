/*
 * Checks how text_to_glyphs formats a message and lays it out as glyph objects in effectList, and
 * which outline glyph_shape returns for a character. Each character takes a cell 30 units wide,
 * whether or not it has a glyph. An x of 0 asks for a centred line, which starts at 1000 less 15
 * per character; another x is used as the first centre. The helpers turn the newest-first list
 * round, so that expected values read from left to right.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "objects/lists.h"
#include "objects/text.h"
#include "objects_test_util.h"

namespace {

// Glyphs in creation order (the list holds them newest first).
std::vector<GameObject*> glyphs_left_to_right()
{
    std::vector<GameObject*> glyphs;
    for (ObjectNode* node = effectList.head; node != nullptr; node = node->next) {
        // Inserting at the front reverses the list, whose head is the glyph made last.
        glyphs.insert(glyphs.begin(), node->object);
    }
    return glyphs;
}

std::vector<LONG> glyph_xs()
{
    std::vector<LONG> xs;
    for (GameObject* glyph : glyphs_left_to_right()) {
        xs.push_back(glyph->x);
    }
    return xs;
}

}  // namespace

using Text = ObjectsTest;

TEST_F(Text, GameOverIsCentredWithAGapForTheSpace)
{
    text_to_glyphs(1200, 0, "game over");
    // Nine characters start at 1000 - 9 x 15 = 865. The space is the fifth cell, so 985 is missing
    // from the row.
    EXPECT_EQ(glyph_xs(), (std::vector<LONG>{865, 895, 925, 955, 1015, 1045, 1075, 1105}));
    EXPECT_EQ(nodeCount, 8);
    LONG count = 0;
    const std::vector<GameObject*> glyphs = glyphs_left_to_right();
    const POINTL* g = glyph_shape('g', &count);
    ASSERT_EQ(glyphs[0]->pointCount, count);
    EXPECT_EQ(glyphs[0]->model[5].x, g[5].x);
    EXPECT_EQ(glyphs[0]->model[5].y, g[5].y);
    for (GameObject* glyph : glyphs) {
        EXPECT_EQ(glyph->type, TYPE_GLYPH);
        EXPECT_EQ(glyph->y, 1200);
        EXPECT_EQ(glyph->facing, 0);
        EXPECT_EQ(glyph->speed, 0.0f);
        EXPECT_EQ(glyph->drawMode, DRAW_POLYLINE);
        EXPECT_EQ(glyph->life, 80);
        EXPECT_EQ(glyph->color, CLR_YELLOW);
    }
}

TEST_F(Text, LineLengthsAndStarts)
{
    struct Case {
        std::string text;
        LONG firstX;
        size_t glyphs;
    };
    const Case cases[] = {
        {"score 01234", 835, 10},
        {std::string(57, 'w'), 145, 57},
        {"a", 985, 1},
        {"ab", 970, 2},
        {"Level 07 CLEAR", 790, 12},
        {"a:b.c%d!e-f", 835, 6},   // punctuation takes its cell only
        {"/", 985, 1},
    };
    for (const Case& c : cases) {
        clear_lists();
        // The text is passed as an argument and not as the format, because one row contains %d,
        // which would otherwise be read as a conversion.
        text_to_glyphs(800, 0, "%s", c.text.c_str());
        const std::vector<LONG> xs = glyph_xs();
        ASSERT_EQ(xs.size(), c.glyphs) << c.text;
        EXPECT_EQ(xs.front(), c.firstX) << c.text;
    }
    clear_lists();
    // The padding turns 1234 into 01234, so this line must match the first row of the table: 11
    // characters, first centre at 835.
    text_to_glyphs(800, 0, "score %05d", 1234);
    EXPECT_EQ(glyph_xs().front(), 835);
    EXPECT_EQ(glyph_xs().size(), 10u);
    clear_lists();
    text_to_glyphs(800, 0, "%s", std::string(57, 'x').c_str());
    // The last of 57 cells lies 56 steps after the first: 145 + 56 x 30 = 1825.
    EXPECT_EQ(glyph_xs().back(), 1825);
}

TEST_F(Text, GivenXIsTheFirstCentre)
{
    text_to_glyphs(500, 100, "%d", 42);
    EXPECT_EQ(glyph_xs(), (std::vector<LONG>{100, 130}));
}

// Spaces take cells but make no objects, so a blank line leaves the list as empty as an empty one
// does.
TEST_F(Text, EmptyMessageMakesNothing)
{
    text_to_glyphs(800, 0, "%s", "");
    text_to_glyphs(800, 0, "   ");
    EXPECT_EQ(effectList.head, nullptr);
    EXPECT_EQ(nodeCount, 0);
}

TEST_F(Text, LongMessagesAreNotCut)
{
    std::string name(500, 'q');
    // The last character differs from the rest, so the final glyph's point count can show that the
    // end of the text was reached.
    name[499] = '7';
    text_to_glyphs(800, 0, "%s", name.c_str());
    const std::vector<GameObject*> glyphs = glyphs_left_to_right();
    ASSERT_EQ(glyphs.size(), 500u);
    EXPECT_EQ(glyphs.front()->x, 1000 - 7500);
    LONG count = 0;
    glyph_shape('7', &count);
    EXPECT_EQ(glyphs.back()->pointCount, count);
}

TEST_F(Text, UpperCaseUsesTheLowerCaseGlyph)
{
    for (char c = 'A'; c <= 'Z'; ++c) {
        LONG upper = 0;
        LONG lower = 0;
        EXPECT_EQ(glyph_shape(c, &upper), glyph_shape(static_cast<char>(c - 'A' + 'a'), &lower));
        EXPECT_EQ(upper, lower);
        EXPECT_GT(upper, 0);
    }
    int withGlyph = 0;
    // The counter is an int because an 8-bit char could never reach 256 and the loop would not
    // end.
    for (int c = 0; c < 256; ++c) {
        LONG count = -1;
        const POINTL* shape = glyph_shape(static_cast<char>(c), &count);
        // The count starts at -1, so glyph_shape must write 0 to it even when it returns no shape.
        EXPECT_EQ(shape == nullptr, count == 0);
        if (shape != nullptr && !(c >= 'A' && c <= 'Z')) {
            ++withGlyph;
            for (LONG i = 0; i < count; ++i) {
                // A glyph reaches at most 10 units to each side of its centre. With centres 30
                // apart, neighbours keep at least 10 units between them.
                EXPECT_LE(std::abs(shape[i].x), 10);
                EXPECT_LE(std::abs(shape[i].y), 40);
            }
        }
    }
    // Capitals are left out because they share the lower-case outlines: 26 letters and 11 other
    // characters remain.
    EXPECT_EQ(withGlyph, 37);
}
