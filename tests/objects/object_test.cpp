/*
 * Checks how create_object fills an object, how expire_object runs its life down, and how
 * random_polygon and random_edge use the random sequence. Seeding makes that sequence repeatable,
 * so results can be compared with known numbers, and random_draws shows how many numbers a call
 * takes. The factory tests never list their objects and destroy them directly. The life tests must
 * link the object first, because expire_object takes it off the given list when its life ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "objects/lists.h"
#include "objects/shapes.h"
#include "objects_test_util.h"
#include "pm/dlg/testing.h"

using Factory = ObjectsTest;

TEST_F(Factory, CopiesArgumentsAndItsOwnTemplate)
{
    POINTL shape[3] = {{1, 2}, {3, 4}, {5, 6}};
    GameObject* object = create_object(TYPE_SHOT, 120, 340, 75, 12.5f, DRAW_SEGMENTS, 33, CLR_CYAN, shape, 3);
    EXPECT_EQ(object->type, TYPE_SHOT);
    EXPECT_EQ(object->x, 120);
    EXPECT_EQ(object->y, 340);
    EXPECT_EQ(object->drawnX, 120);
    EXPECT_EQ(object->drawnY, 340);
    // The one angle argument, 75, sets both facing and heading, just as the position sets both x,
    // y and drawnX, drawnY.
    EXPECT_EQ(object->facing, 75);
    EXPECT_EQ(object->heading, 75);
    EXPECT_FLOAT_EQ(object->speed, 12.5f);
    EXPECT_EQ(object->drawMode, DRAW_SEGMENTS);
    EXPECT_EQ(object->life, 33);
    EXPECT_EQ(object->color, CLR_CYAN);
    EXPECT_EQ(object->spin, 0);
    EXPECT_EQ(object->scale, 0);
    EXPECT_EQ(object->drawn, 0);
    ASSERT_EQ(object->pointCount, 3);

    // Changing the caller's array after creation shows that model is a copy: point 1 must still
    // read 3, 4.
    shape[1] = POINTL{99, 99};
    EXPECT_EQ(object->model[1].x, 3);
    EXPECT_EQ(object->model[1].y, 4);
    // The first erase of the screen points touches only the object's position.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(object->screen[i].x, 120);
        EXPECT_EQ(object->screen[i].y, 340);
    }
    destroy_object(object);
}

TEST_F(Factory, SpinAndRandomDrawsByType)
{
    struct Case {
        LONG type;
        LONG lowest;
        LONG highest;
        int draws;
    };
    const Case cases[] = {
        // type                lowest highest draws
        {TYPE_ROCK_LARGE,        1,     8,     1},
        {TYPE_ROCK_MEDIUM,       1,    15,     1},
        {TYPE_ROCK_SMALL,        1,    25,     1},
        {TYPE_DEBRIS,           10,    39,     1},
        {TYPE_FACTORY,           5,     5,     0},
        {TYPE_SHOT,              0,     0,     0},
        {TYPE_SHIP,              0,     0,     0},
        {TYPE_PARTICLE,          0,     0,     0},
        {TYPE_GLYPH,             0,     0,     0},
        {TYPE_SATELLITE,         0,     0,     0},
        {TYPE_INERT,             0,     0,     0},
    };
    for (const Case& c : cases) {
        // Both start values lie outside the ranges in the table, so the first spin replaces them.
        LONG lowest = 1000;
        LONG highest = -1000;
        // Seeding for each row keeps its result independent of the rows before it.
        seed_random(7);
        for (int i = 0; i < 2000; ++i) {
            GameObject* object = create_object(c.type, 0, 0, 0, 0.0f, DRAW_POLYLINE, 0, CLR_GREEN, debrisShape, 2);
            lowest = std::min(lowest, object->spin);
            highest = std::max(highest, object->spin);
            destroy_object(object);
        }
        // The comparison is exact, so the 2000 objects must reach both ends of the range and never
        // pass them. Debris, for example, has to show 10 and 39 themselves.
        EXPECT_EQ(lowest, c.lowest) << "type " << c.type;
        EXPECT_EQ(highest, c.highest) << "type " << c.type;
        // The number of draws is checked apart from the range. A factory that drew a number and
        // ignored it would still spin at 5, but each later random result would shift by one place.
        const int draws = random_draws([&] {
            destroy_object(create_object(c.type, 0, 0, 0, 0.0f, DRAW_POLYLINE, 0, CLR_GREEN, debrisShape, 2));
        });
        EXPECT_EQ(draws, c.draws) << "type " << c.type;
    }
}

TEST_F(Factory, SpinIsTheNextNumberModuloItsRange)
{
    seed_random(1);  // first number 16838
    GameObject* rock = create_object(TYPE_ROCK_LARGE, 0, 0, 0, 0.0f, DRAW_POLYLINE, 0, CLR_GREEN, debrisShape, 2);
    // 16838 leaves 6 when divided by 8, so the spin is 7. Adding 1 keeps a large rock from getting
    // a spin of 0.
    EXPECT_EQ(rock->spin, 16838 % 8 + 1);
    destroy_object(rock);
}

using FactoryDeathTest = Factory;

// Creating an object takes three allocations, and the number in the box says which one failed.
// With failAt 3 the first two succeed and the third returns null.
TEST_F(FactoryDeathTest, EachFailedAllocationHasItsOwnBox)
{
    struct Case {
        int failAt;
        const char* expected;
    };
    const Case cases[] = {
        {1, "box\\[Quarn error\\|1\\) Cannot allocate memory for object!\\|20\\]"},
        {2, "box\\[Quarn error\\|2\\) Cannot allocate memory for object!\\|20\\]"},
        {3, "box\\[Quarn error\\|3\\) Cannot allocate memory for object!\\|20\\]"},
    };
    for (const Case& c : cases) {
        // The box answer and the failing allocator are set inside the child process, so they do
        // not leak into the next row. The exit code is 255 here, while the list errors exit with
        // 1.
        EXPECT_EXIT(
            {
                PmSetMessageBoxAnswer(report_box);
                fail_allocation(c.failAt);
                create_object(TYPE_SHIP, 1000, 1000, 0, 0.0f, DRAW_POLYLINE, 0, CLR_RED, shipShape, 5);
            },
            ::testing::ExitedWithCode(255), c.expected)
            << "allocation " << c.failAt;
    }
}

using LifeRule = ObjectsTest;

// Plays the game's order of draw first, life step second. Steps 1 to 12 leave the colour alone,
// step 13 turns it black, and step 14 removes the object, so it is drawn 13 times in colour and
// once in black.
TEST_F(LifeRule, LifeFifteenIsSeenThirteenTicks)
{
    GameObject* particle =
        create_object(TYPE_PARTICLE, 10, 10, 0, 5.0f, DRAW_PIXEL, 15, CLR_WHITE, particleShape, 1);
    add_list(particle, &effectList);
    int colouredTicks = 0;
    int blackTicks = 0;
    int tick = 0;
    for (;;) {
        ++tick;
        // What the draw of this tick shows, then the life step after it.
        if (particle->color == CLR_BLACK) {
            ++blackTicks;
        } else {
            ++colouredTicks;
        }
        // The loop ends at the first true, and the particle is not read again after that.
        if (expire_object(particle, &effectList, nullptr)) {
            break;
        }
        // Stops the test if the object never expires; without it the loop would have no end.
        ASSERT_LT(tick, 100);
    }
    EXPECT_EQ(colouredTicks, 13);
    EXPECT_EQ(blackTicks, 1);
    EXPECT_EQ(tick, 14);
    // Expiring also unlinks: the list passed in must be the one that holds the object.
    EXPECT_EQ(effectList.head, nullptr);
    EXPECT_EQ(nodeCount, 0);
}

// A life of 0 means no limit. The step must leave it at 0 and not count below it, and the colour
// must stay as it was.
TEST_F(LifeRule, UnlimitedLifeNeverExpires)
{
    GameObject* ship = create_object(TYPE_SHIP, 10, 10, 0, 0.0f, DRAW_POLYLINE, 0, CLR_RED, shipShape, 5);
    add_list(ship, &worldList);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_FALSE(expire_object(ship, &worldList, nullptr));
    }
    EXPECT_EQ(ship->life, 0);
    EXPECT_EQ(ship->color, CLR_RED);
}

// Eight types count as targets. The ship, shots, pickups and inert objects expire in the same way
// but leave the count alone.
TEST_F(LifeRule, OnlyTargetsLowerTheCount)
{
    struct Case {
        LONG type;
        bool counts;
    };
    const Case cases[] = {
        {TYPE_ROCK_LARGE, true}, {TYPE_ROCK_MEDIUM, true}, {TYPE_ROCK_SMALL, true},
        {TYPE_SATELLITE, true},  {TYPE_HOSTILE_SATELLITE, true}, {TYPE_FACTORY, true},
        {TYPE_FIGHTER, true},    {TYPE_GUNSHIP, true},     {TYPE_SHIP, false},
        {TYPE_SHOT, false},      {TYPE_PICKUP_SHIELD, false}, {TYPE_INERT, false},
    };
    for (const Case& c : cases) {
        LONG targetsLeft = 10;
        // A life of 3 gives two steps: the first only turns the object black, the second removes
        // it.
        GameObject* object = create_object(c.type, 10, 10, 0, 0.0f, DRAW_POLYLINE, 3, CLR_GREEN, debrisShape, 2);
        add_list(object, &worldList);
        EXPECT_FALSE(expire_object(object, &worldList, &targetsLeft));
        EXPECT_EQ(object->color, CLR_BLACK);
        EXPECT_TRUE(expire_object(object, &worldList, &targetsLeft));
        // A result of 9 also shows that the black step does not count, since two decrements would
        // give 8.
        EXPECT_EQ(targetsLeft, c.counts ? 9 : 10) << "type " << c.type;
        EXPECT_EQ(worldList.head, nullptr);
    }
    // Without a count (the intro's pass) a target just goes.
    GameObject* rock = create_object(TYPE_ROCK_SMALL, 10, 10, 0, 0.0f, DRAW_POLYLINE, 2, CLR_GREEN, debrisShape, 2);
    // With a life of 2 the very first step removes the object, with no black step before it.
    add_list(rock, &worldList);
    EXPECT_TRUE(expire_object(rock, &worldList, nullptr));
}

using RandomShapes = ObjectsTest;

// Four points make a triangle, because the last one repeats the first to close the outline. The
// corners therefore stand at 0, 120 and 240 degrees.
TEST_F(RandomShapes, SmallRockOutline)
{
    for (ULONG seed = 1; seed <= 200; ++seed) {
        seed_random(seed);
        POINTL points[4];
        random_polygon(points, 4, 50);
        EXPECT_EQ(points[3].x, points[0].x);
        EXPECT_EQ(points[3].y, points[0].y);
        EXPECT_EQ(points[0].y, 0);  // at 0 degrees
        // At 0 degrees x is the radius itself, and the smallest radius for size 50 is 0 + 25.
        EXPECT_GE(points[0].x, 25);
        // 120 and 240 degrees: x is negative, y has the sign of the sine.
        EXPECT_LT(points[1].x, 0);
        EXPECT_GT(points[1].y, 0);
        EXPECT_LT(points[2].x, 0);
        EXPECT_LT(points[2].y, 0);
        for (const POINTL& p : points) {
            // The largest radius is 49 + 25 = 74, and neither sine nor cosine can stretch it.
            EXPECT_LE(std::abs(p.x), 74);
            EXPECT_LE(std::abs(p.y), 74);
        }
    }
}

TEST_F(RandomShapes, EachPointTakesTwoRadiiXFirst)
{
    POINTL points[10];
    // Ten points take 20 numbers, so the closing point uses up its pair too although it only
    // repeats the first.
    EXPECT_EQ(random_draws([&] { random_polygon(points, 10, 100); }), 20);
    EXPECT_EQ(random_draws([&] { random_polygon(points, 0, 100); }), 0);

    seed_random(1);  // 16838, 5758, 10113, 17515, 31051, 5627 ...
    random_polygon(points, 4, 50);
    // 16838 % 50 is 38, so the first x is 63. The y radius, from 5758, is drawn as well, but the
    // sine of 0 makes y 0.
    EXPECT_EQ(points[0].x, 16838 % 50 + 25);
    EXPECT_EQ(points[0].y, 0);
    // The angular step is held as a float: cos(120) comes out just below -0.5,
    // so 38 x cos truncates to -19, not -18.
    const double at120 = static_cast<float>(2.0 * 3.14159265358979323846 / 3.0);
    // Guards the figure used in the comment above: 10113 % 50 is 13, and 13 + 25 is 38.
    ASSERT_EQ(10113 % 50 + 25, 38);
    EXPECT_EQ(points[1].x, -19);
    EXPECT_EQ(points[1].x, static_cast<LONG>((10113 % 50 + 25) * std::cos(at120)));
    // 17515 % 50 + 25 is 40, and 40 times the sine of 120 degrees is about 34.6, which the cast
    // cuts to 34.
    EXPECT_EQ(points[1].y, static_cast<LONG>((17515 % 50 + 25) * std::sin(at120)));
}

// An even number gives 2000 and an odd one 0. The wide limits on the count of zeros only rule out
// a one-sided result; with a fixed seed the outcome is the same on each run.
TEST_F(RandomShapes, EdgeIsZeroOrTwoThousandByParity)
{
    seed_random(1);  // 16838 even, 5758 even, 10113 odd
    EXPECT_EQ(random_edge(), 2000);
    EXPECT_EQ(random_edge(), 2000);
    EXPECT_EQ(random_edge(), 0);
    int zeros = 0;
    for (int i = 0; i < 1000; ++i) {
        const LONG edge = random_edge();
        ASSERT_TRUE(edge == 0 || edge == 2000);
        zeros += edge == 0;
    }
    EXPECT_GT(zeros, 400);
    EXPECT_LT(zeros, 600);
}
