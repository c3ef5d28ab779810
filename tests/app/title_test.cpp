// The title letters: how they are made, zoom, turn and are drawn.
#include <gtest/gtest.h>

#include <cstring>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/title.h"
#include "objects/text.h"
#include "pm/gpi/testing.h"
#include "tests/app/shell_fixture.h"

namespace {

// Drives the title screen tick by tick through the shell fixture and checks the letters in two
// ways: by the fields of the objects in titleLetters, and by counting pels of exactly this blue on
// the client's surface. Scale and screen changes hang on stateTimer, so some tests set it by hand
// just before a tick, while others let the ticks run through whole screens.
constexpr ULONG BLUE = 0x0000FF;

// Blue pels of the client's surface inside and outside the page rectangle
// left..right x bottom..top.
struct BlueCount {
    int inside = 0;
    int outside = 0;
};

// Walks the surface in pels but compares in page units, where the client is 2000 wide and 2000
// high whatever its size. On a client 500 pels wide, pel 95 maps to 95 * 2000 / 500 = 380 and is
// inside a left edge of 380, while pel 94 maps to 376 and is outside. The edges themselves count
// as inside.
BlueCount blue_pels(LONG left, LONG bottom, LONG right, LONG top)
{
    BlueCount count;
    for (LONG py = 0; py < clientHeight; ++py) {
        for (LONG px = 0; px < clientWidth; ++px) {
            if (PmQuerySurfacePel(clientWindow, px, py) != BLUE) continue;
            const LONG x = px * 2000 / clientWidth;
            const LONG y = py * 2000 / clientHeight;
            const bool in = x >= left && x <= right && y >= bottom && y <= top;
            (in ? count.inside : count.outside) += 1;
        }
    }
    return count;
}

// Degrees from one facing to another, as 0 to 359; whole turns are lost. The remainder of a
// negative number is negative in C++, hence the added 360: from 355 to 5 gives -350, then 10.
LONG turned(LONG from, LONG to)
{
    return ((to - from) % 360 + 360) % 360;
}

}  // namespace

TEST_F(ShellTest, TitleLettersAreTheBlueGlyphsOfQuarnInARow)
{
    const char word[] = "quarn";
    for (int i = 0; i < TITLE_LETTER_COUNT; ++i) {
        const GameObject* letter = titleLetters[i];
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->type, 999);
        EXPECT_EQ(letter->x, 600 + 200 * i);
        EXPECT_EQ(letter->y, 1000);
        EXPECT_EQ(letter->color, 1);
        EXPECT_EQ(letter->facing, 0);
        EXPECT_EQ(letter->speed, 0.0f);
        EXPECT_EQ(letter->drawMode, 0);
        EXPECT_EQ(letter->life, 0);
        LONG count = 0;
        const POINTL* shape = glyph_shape(word[i], &count);
        // Stops here on a wrong count, since the comparison below reads count points from the
        // letter's model.
        ASSERT_EQ(letter->pointCount, count) << word[i];
        EXPECT_EQ(std::memcmp(letter->model, shape, sizeof(POINTL) * static_cast<size_t>(count)), 0) << word[i];
    }
}

TEST_F(ShellTest, TitleLettersShrinkEveryThirdTickToFive)
{
    struct Step {
        LONG timerBefore;  // stateTimer when the tick starts
        LONG scale;
    };
    // The scales fit (timerBefore - 1) / 3 - 33 in whole numbers, but never under 5: 198 gives 65
    // - 33 = 32, 117 gives 38 - 33 = 5, and 101 would give 0 and stays at 5.
    const Step steps[] = {{200, 33}, {199, 33}, {198, 32}, {197, 32}, {196, 32}, {195, 31},
                          {119, 6},  {118, 6},  {117, 5},  {101, 5},  {100, 5},  {99, 5},  {2, 5}};
    for (const Step& step : steps) {
        stateTimer = step.timerBefore;
        tick();
        for (const GameObject* letter : titleLetters) EXPECT_EQ(letter->scale, step.scale) << step.timerBefore;
    }
}

TEST_F(ShellTest, TitleLettersTurn2000DegreesAScreenAndGoOnFromThere)
{
    const LONG start = titleLetters[2]->facing;
    tick();
    EXPECT_EQ(turned(start, titleLetters[2]->facing), 10);
    // With the tick above this makes 200 ticks of 10 degrees. The one that switches to the
    // information screen must turn the letters too, or the sum would be 190.
    tick(199);
    ASSERT_EQ(gameState, STATE_INFO);
    EXPECT_EQ(turned(start, titleLetters[2]->facing), 200);  // five turns and 200 degrees
    tick(200);
    ASSERT_EQ(gameState, STATE_TITLE);
    // Not turned during the information screen; the next screen goes on.
    EXPECT_EQ(turned(start, titleLetters[2]->facing), 200);
    tick();
    EXPECT_EQ(turned(start, titleLetters[2]->facing), 210);
    // One start value serves for all the letters because they begin with the same facing.
    for (const GameObject* letter : titleLetters) EXPECT_EQ(turned(start, letter->facing), 210);
}

TEST_F(ShellTest, SettledTitleIsDrawnInBlueAroundTheMiddleOnly)
{
    ASSERT_GT(clientWidth, 0);
    // The outer letters are centred at 600 and 1400, so with a reach of 205 they span 395 to 1605,
    // and 795 to 1205 in height. The rectangle leaves 15 units more on each side.
    tick(120);
    // Each letter turns within 5 x 41 units of its centre.
    const BlueCount count = blue_pels(380, 780, 1620, 1220);
    EXPECT_GT(count.inside, 200);
    EXPECT_EQ(count.outside, 0);
}

TEST_F(ShellTest, LastTitleTickDoesNotDrawTheLetters)
{
    // With the timer at 1, the next tick ends the title screen.
    stateTimer = 1;
    const LONG drawnBefore = titleLetters[0]->drawn;
    tick();
    EXPECT_EQ(gameState, STATE_INFO);
    EXPECT_EQ(titleLetters[0]->drawn, drawnBefore);
}
