// The score display at line widths 1 to 4: after every change the surface
// holds exactly the new line and bar, as drawn afresh on a black client, and
// when the display ends every pel of the client is black again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/language.h"
#include "app/score_display.h"
#include "app/shell.h"
#include "pm/gpi/testing.h"
#include "play/state.h"
#include "tests/large_screen/field_fixture.h"

namespace {

struct Values {
    LONG score, lives, level, shield;
};

std::string line_of(const Values& v)
{
    char line[64];
    std::snprintf(line, sizeof line, "score %05d  lives %d  level %02d", static_cast<int>(v.score),
                  static_cast<int>(v.lives), static_cast<int>(v.level));
    return line;
}

void put(const Values& v)
{
    score = v.score;
    lives = v.lives;
    level = v.level;
    shield = v.shield;
}

// `reference` black, then the line and, with a shield of 3 or more, the bar.
void draw_reference(HWND reference, LONG width, LONG height, const Values& v)
{
    const HPS hps = WinGetPS(reference);
    const RECTL all{0, 0, width, height};
    WinFillRect(hps, &all, CLR_BLACK);
    WinReleasePS(hps);
    on_field(reference, [&](HPS field) {
        GpiSetColor(field, SCORE_DISPLAY_COLOR);
        draw_small_text(field, line_of(v), SCORE_LINE_X, SCORE_LINE_Y);
        if (v.shield < 3) return;
        const POINTL ends[2] = {{SCORE_BAR_X, SCORE_BAR_Y},
                                {SCORE_BAR_X + v.shield * SCORE_BAR_LENGTH / 4000, SCORE_BAR_Y}};
        GpiMove(field, &ends[0]);
        GpiPolyLine(field, 2, ends);
    });
}

// Pels of the top tenth of the field that differ between the two clients.
LONG differing_pels(HWND a, HWND b, LONG width, LONG height)
{
    LONG count = 0;
    for (LONG y = height * 9 / 10; y < height; ++y)
        for (LONG x = 0; x < width; ++x) count += PmQuerySurfacePel(a, x, y) != PmQuerySurfacePel(b, x, y);
    return count;
}

struct Size {
    LONG width, height;
};

class ScoreDisplayAtWidth : public testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        forget_score_display();
        showScore = 1;
        gameState = STATE_PLAYING;
        gameOver = 0;
        language = 0;
    }
    void TearDown() override
    {
        showScore = 0;
        gameState = STATE_TITLE;
        forget_score_display();
    }
};

}  // namespace

TEST_P(ScoreDisplayAtWidth, ChangesExactlyAndLeavesNoPelWhenItEnds)
{
    const Size size = GetParam();
    const HWND reference = open_field(size.width, size.height);
    const HWND client = open_field(size.width, size.height);
    const Values steps[] = {
        {0, 3, 1, 0},         {15, 3, 1, 4000},   {1234567, 3, 1, 3999}, {1234567, 2, 1, 1200},
        {1234567, 2, 10, 2},  {90, 1, 7, 300},    {90, 1, 7, 3},
    };
    // The ways the display ends.
    const auto ends = {+[] { gameOver = 1; }, +[] { gameState = STATE_TITLE; }, +[] { showScore = 0; }};
    for (auto end : ends) {
        for (const Values& v : steps) {
            put(v);
            on_field(client, update_score_display);
            draw_reference(reference, size.width, size.height, v);
            RECTL lit{};
            ASSERT_GT(PmQuerySurfaceLit(client, &lit), 0u);
            EXPECT_GE(lit.yBottom, size.height * 9 / 10) << "all of it at the top";
            EXPECT_EQ(differing_pels(client, reference, size.width, size.height), 0) << line_of(v);
        }
        end();
        on_field(client, update_score_display);
        EXPECT_EQ(PmQuerySurfaceLit(client, nullptr), 0u) << "a pel is left";
        SetUp();
    }
    close_field(client);
    close_field(reference);
}

INSTANTIATE_TEST_SUITE_P(LineWidths, ScoreDisplayAtWidth,
                         testing::Values(Size{1024, 768}, Size{2560, 1440}, Size{3840, 2160}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
