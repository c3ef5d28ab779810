// Level set-up: kinds, targets, counts, flags, messages and the shield outline.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "app/language.h"

#include "objects/lists.h"
#include "objects/shapes.h"
#include "play/level.h"
#include "play/state.h"
#include "play_fixture.h"

namespace {

// Starts levels on a clock value picked so that the first random numbers give a wanted kind and
// satellite draw, then checks what setup_level leaves in the lists, counters, flags and message
// glyphs. start_level rebuilds the world on each call, so one test can run a table of levels.
// Where exact values matter, Draws replays the numbers of the same seed and expected_target turns
// them into a target's fields. The clock must be set before setup_level runs, since the level's
// seed comes from it.
class LevelSetup : public PlayTest {
protected:
    // Starts level `number` on a clock whose kind is `kind` and whose
    // satellite draw (rand() % 7) is `satelliteDraw`, -1 for any.
    void start_level(LONG number, LONG kind, LONG satelliteDraw = -1, LONG shipFacing = 0)
    {
        testClockSeconds = clock_for_kind(kind, 7, satelliteDraw);
        release_play_state();
        // The ship is put in no list here: setup_level adds it to worldList, where the tests count
        // one ship. Until then only playerShip leads to it.
        playerShip = create_object(TYPE_SHIP, 1000, 1000, shipFacing, 0.0f, DRAW_POLYLINE, 0, CLR_RED, shipShape, 5);
        level = number;
        setup_level();
    }
};

}  // namespace

// The satellite counts in these tests fit level + draw - 5, held between 0 and 4: at level 1 a
// draw of 4 still gives 0, 5 gives 1 and 6 gives 2.
TEST_F(LevelSetup, PlainRockLevelOneHasTwoRocksAndSatellitesByItsDraw)
{
    struct Case {
        LONG satelliteDraw;
        int satellites;
    };
    for (const Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{6, 2}}) {
        start_level(1, 7, c.satelliteDraw);
        EXPECT_EQ(count_type(worldList, TYPE_ROCK_LARGE), 2);
        EXPECT_EQ(count_type(worldList, TYPE_SATELLITE), c.satellites) << "draw " << c.satelliteDraw;
        EXPECT_EQ(targetsLeft, 2 + c.satellites);
        EXPECT_EQ(count_type(worldList, TYPE_SHIP), 1);
        EXPECT_EQ(blackHoleZone, 0);
        EXPECT_EQ(bigSpace, 0);
        // A plain level shows only its number.
        EXPECT_EQ(text_at(1600), "");
        EXPECT_EQ(text_at(800), as_glyphs("level 01"));
    }
}

// A kind without a message must leave no glyph at 1600. Where a level has rocks they number level
// + 1, so level 100 gives 101. Level numbers are padded to two digits, but 100 keeps all three.
TEST_F(LevelSetup, KindsGiveTheirTargetsFlagsAndMessages)
{
    struct Case {
        LONG level;
        LONG kind;
        LONG satelliteDraw;
        int satellites;
        int rocks;
        int fighters;
        int gunships;
        LONG blackHole;
        LONG big;
        const char* kindText;
        const char* levelText;
    };
    const Case cases[] = {
        // level kind draw sats rocks fight gun  hole big  kind text             level text
        {10,    0,   -1,  10,   0,    0,   0,   0,   0,   "sattelite madness", "level 10"},
        {12,    2,   -1,   4,   0,    4,   4,   0,   0,   "go polygunzz",      "level 12"},
        {9,     1,   -1,   4,  10,    0,   0,   1,   0,   "black hole zone",   "level 09"},
        {9,     4,   -1,   4,  10,    0,   0,   0,   1,   "wow bigspace",      "level 09"},
        {7,    12,    6,   4,   8,    0,   0,   0,   0,   "",                  "level 07"},
        {7,    19,    1,   3,   8,    0,   0,   0,   0,   "",                  "level 07"},
        {100,  11,   -1,   4, 101,    0,   0,   0,   0,   "",                  "level 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        start_level(c.level, c.kind, c.satelliteDraw);
        EXPECT_EQ(count_type(worldList, TYPE_SATELLITE), c.satellites);
        EXPECT_EQ(count_type(worldList, TYPE_ROCK_LARGE), c.rocks);
        EXPECT_EQ(count_type(worldList, TYPE_FIGHTER), c.fighters);
        EXPECT_EQ(count_type(worldList, TYPE_GUNSHIP), c.gunships);
        EXPECT_EQ(count_type(worldList, TYPE_FACTORY), 0);
        EXPECT_EQ(targetsLeft, c.satellites + c.rocks + c.fighters + c.gunships);
        EXPECT_EQ(blackHoleZone, c.blackHole);
        EXPECT_EQ(bigSpace, c.big);
        EXPECT_EQ(text_at(1600), as_glyphs(c.kindText));
        EXPECT_EQ(text_at(800), as_glyphs(c.levelText));
        EXPECT_EQ(levelActive, 1);
        EXPECT_EQ(gameOver, 0);
        EXPECT_EQ(gameOverTimer, 150);
    }
}

// Runs through all seven values of the satellite draw. At level 3, draws 0 to 2 give no satellite,
// 3 gives 1 and 6 gives 4, which makes 8 targets.
TEST_F(LevelSetup, FactoryLevelHasFourFactoriesAndNoRocks)
{
    for (LONG draw = 0; draw < 7; ++draw) {
        start_level(3, 3, draw);
        const int satellites = draw >= 3 ? draw - 2 : 0;
        EXPECT_EQ(count_type(worldList, TYPE_FACTORY), 4);
        EXPECT_EQ(count_type(worldList, TYPE_ROCK_LARGE), 0);
        EXPECT_EQ(count_type(worldList, TYPE_SATELLITE), satellites);
        EXPECT_EQ(targetsLeft, 4 + satellites);
        EXPECT_EQ(text_at(1600), as_glyphs("asteroid factory"));
        for (const GameObject* object : objects_of(worldList)) {
            if (object->type == TYPE_FACTORY) {
                EXPECT_TRUE(object->x == 0 || object->x == 2000);
                // The speed is a draw of 0 to 7 plus 2, so both 2 and 9 can occur.
                EXPECT_GE(object->speed, 2.0f);
                EXPECT_LE(object->speed, 9.0f);
                EXPECT_EQ(object->color, CLR_BROWN);
                EXPECT_EQ(object->spin, 5);
            }
        }
    }
}

// Satellites are kept away in y only and may share the ship's x; rocks are kept away on both axes.
// The bounds come from a draw of 0 to 1199 less 600, so the highest start is 599, 401 below the
// ship's 1000.
TEST_F(LevelSetup, TargetsStartAwayFromTheShip)
{
    // Coordinates off the field wrap at the first move: satellites and rocks
    // start at least 400 units from the ship's start along their axes.
    for (LONG kind : {0, 7}) {
        // Level 6 has a satellite at every draw: even draw 0 gives 6 + 0 - 5 = 1. Kind 7 adds the
        // rocks.
        start_level(6, kind);
        for (const GameObject* object : objects_of(worldList)) {
            if (object->type == TYPE_SATELLITE) {
                EXPECT_GE(object->y, -600);
                EXPECT_LT(object->y, 600);
                EXPECT_GE(object->x, 0);
                EXPECT_LT(object->x, 2000);
            }
            if (object->type == TYPE_ROCK_LARGE) {
                EXPECT_GE(object->x, -600);
                EXPECT_LT(object->x, 600);
                EXPECT_GE(object->y, -600);
                EXPECT_LT(object->y, 600);
                EXPECT_EQ(object->color, CLR_GREEN);
                EXPECT_EQ(object->pointCount, 10);
            }
        }
    }
}

namespace {

// What a new target must look like when its numbers come from `draws` in the
// order the set-up draws them; -1 where a field is not drawn.
struct Expected {
    LONG x, y, facing;
    float speed;
    LONG spin;
    LONG firstOutlineX;
};

// The order of the statements is the order of the draws. y is drawn before x although x comes
// first in Expected, hence the locals; draws inside the braces follow, left to right. Constant
// fields, such as a satellite's speed of 3, use up no number.
Expected expected_target(LONG type, Draws& draws)
{
    switch (type) {
    case TYPE_SATELLITE: {
        const LONG facing = draws.next(360);
        const LONG y = draws.next(1200) - 600;
        return {draws.next(2000), y, facing, 3.0f, -1, -1};
    }
    case TYPE_ROCK_LARGE: {
        // The outline first: two numbers per point, x's radius before y's.
        const LONG firstX = draws.next(100) + 50;
        // The first x took one of the 20 outline numbers, so 19 are passed over. The tenth point
        // uses up its two as well, though it ends with the x of the first.
        draws.skip(2 * 10 - 1);
        const float speed = static_cast<float>(draws.next(8) + 2);
        const LONG facing = draws.next(360);
        const LONG y = draws.next(1200) - 600;
        const LONG x = draws.next(1200) - 600;
        return {x, y, facing, speed, draws.next(8) + 1, firstX};
    }
    case TYPE_FACTORY: {
        const float speed = static_cast<float>(draws.next(8) + 2);
        const LONG facing = draws.next(360);
        const LONG y = draws.next(2000);
        return {draws.edge(), y, facing, speed, -1, -1};
    }
    case TYPE_FIGHTER: {
        const LONG y = draws.next(2000);
        return {draws.edge(), y, 0, 3.0f, -1, -1};
    }
    case TYPE_GUNSHIP: {
        const LONG y = draws.edge();
        return {draws.next(2000), y, 0, 4.0f, -1, -1};
    }
    }
    // A type without a case comes back as zeros, not -1, so its spin and outline would be compared
    // with 0. A new type in the table needs a case above.
    return {};
}

}  // namespace

// `before` must count every number drawn ahead of the checked target. A satellite uses 3, so the
// rock at level 6 starts after 2 + 3 = 5; a fighter uses 2, so the first gunship starts after 2 +
// 4 * 2 = 10.
TEST_F(LevelSetup, EachTargetDrawsItsNumbersInOrder)
{
    struct Case {
        LONG level;
        LONG kind;
        LONG satelliteDraw;  // rand() % 7 of the satellite count; none in kind 0
        LONG type;           // the first target made of this type is checked
        int before;          // numbers drawn before it
    };
    const Case cases[] = {
        // level kind draw type              before
        {1,     0,   -1,  TYPE_SATELLITE,    1},          // kind; no count in a swarm
        {6,     7,    0,  TYPE_SATELLITE,    2},          // kind, count 1
        {6,     7,    0,  TYPE_ROCK_LARGE,   2 + 3},      // after the one satellite
        {3,     3,    0,  TYPE_FACTORY,      2},
        {1,     2,    0,  TYPE_FIGHTER,      2},
        {1,     2,    0,  TYPE_GUNSHIP,      2 + 4 * 2},  // after the four fighters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // These are the arguments start_level passes on below, so both searches find the same
        // second and the forecast uses the level's own seed.
        testClockSeconds = clock_for_kind(c.kind, 7, c.satelliteDraw);
        Draws draws(static_cast<ULONG>(testClockSeconds));
        draws.skip(c.before);
        const Expected expected = expected_target(c.type, draws);
        start_level(c.level, c.kind, c.satelliteDraw);
        // Targets go to the front of the list: the first made is the last.
        const GameObject* first = nullptr;
        for (const GameObject* object : objects_of(worldList)) {
            first = object->type == c.type ? object : first;
        }
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->x, expected.x);
        EXPECT_EQ(first->y, expected.y);
        EXPECT_EQ(first->facing, expected.facing);
        EXPECT_EQ(first->heading, expected.facing);
        EXPECT_EQ(first->speed, expected.speed);
        if (expected.spin >= 0) {
            EXPECT_EQ(first->spin, expected.spin);
        }
        if (expected.firstOutlineX >= 0) {
            EXPECT_EQ(first->model[0].x, expected.firstOutlineX);
            // The tenth point has the x of the first, as a closed outline needs.
            EXPECT_EQ(first->model[9].x, expected.firstOutlineX);
        }
    }
}

// Strengths 3 and 4 lie on either side of the limit: the outline appears only above 3. Its facing
// must follow the ship, hence the ship turned to 45, and its life the shield strength.
TEST_F(LevelSetup, StrongShieldGivesTheShipItsOutline)
{
    for (LONG strength : {3, 4, 27}) {
        shield = strength;
        start_level(1, 7, -1, 45);
        const int outlines = count_type(effectList, TYPE_SHIELD_OUTLINE);
        EXPECT_EQ(outlines, strength > 3 ? 1 : 0) << "shield " << strength;
        for (const GameObject* object : objects_of(effectList)) {
            if (object->type == TYPE_SHIELD_OUTLINE) {
                EXPECT_EQ(object->life, strength);
                EXPECT_EQ(object->facing, 45);
                EXPECT_EQ(object->color, CLR_WHITE);
                EXPECT_EQ(object->x, 1000);
                EXPECT_EQ(object->speed, 0.0f);
            }
        }
    }
}

// world_hash covers only the objects in the lists, so targetsLeft is compared separately. One
// second more means another seed and another world.
TEST_F(LevelSetup, TwoGamesInTheSameSecondPlayTheSameLevel)
{
    testClockSeconds = 777;
    start_test_game();
    const unsigned long long first = world_hash();
    const LONG targets = targetsLeft;
    start_test_game();
    EXPECT_EQ(world_hash(), first);
    EXPECT_EQ(targetsLeft, targets);
    testClockSeconds = 778;
    start_test_game();
    EXPECT_NE(world_hash(), first);
}

// The language is set before start_level because the messages become glyph objects during set-up.
// Text 14 is the message of kind 0, and text 20 is a format that takes the level number.
TEST_F(LevelSetup, MessagesFollowTheLanguage)
{
    language = 3;
    start_level(10, 0);
    char levelText[64];
    std::snprintf(levelText, sizeof levelText, language_text(20), 10);
    EXPECT_EQ(text_at(1600), as_glyphs(language_text(14)));
    EXPECT_EQ(text_at(800), as_glyphs(levelText));
}
