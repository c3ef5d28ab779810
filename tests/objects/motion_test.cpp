/*
 * Checks how objects move and accelerate. move_object turns the whole part of the speed and the
 * heading into a step through the sine and cosine tables, then wraps the position into 1..2000 on
 * both axes. apply_thrust adds an impulse along the facing to the velocity along the heading, and
 * writes back a speed of at most 28 and a new heading. A step leaves the stored heading as it is,
 * and a thrust leaves the facing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "objects/motion.h"
#include "objects/shapes.h"
#include "objects_test_util.h"

namespace {

// Owns one object for the length of a scope, so it is destroyed even when an ASSERT leaves the
// test early. Copying a Mover would destroy the object twice.
struct Mover {
    GameObject* object;
    explicit Mover(LONG x, LONG y, float speed, LONG heading)
        : object(create_object(TYPE_SHOT, x, y, heading, speed, DRAW_SEGMENTS, 0, CLR_PINK, shotShape, 2))
    {
    }
    ~Mover() { destroy_object(object); }
};

}  // namespace

using Motion = ObjectsTest;

TEST_F(Motion, StepsThroughTheTables)
{
    struct Case {
        float speed;
        LONG heading;
        LONG dx;
        LONG dy;
    };
    // Steps round down, not towards zero, so opposite headings are not symmetrical: at speed 3 the
    // 2.12 units along x give 2 at 45 degrees, but -3 at 135. The speed loses its fraction before
    // the multiplication: 2.9 at 60 degrees counts as 2, and 2 * 511 / 1024 gives 0.
    const Case cases[] = {
        // speed heading  dx   dy
        {1.0f,   100,     -1,   0},
        {1.0f,    80,      0,   0},
        {3.0f,    45,      2,   2},
        {3.0f,   135,     -3,   2},
        {3.0f,   225,     -3,  -3},
        {2.0f,    60,      0,   1},   // cos 60 is 511/1024
        {2.9f,    60,      0,   1},   // only the whole part moves
        {-2.0f,    0,     -2,   0},   // a negative speed moves backwards
        {-0.5f,    0,      0,   0},
        {5.0f,   -90,      0,  -5},   // heading reduced into 0..359
        {5.0f,   810,      0,   5},
        {5.0f, -3600000,   5,   0},   // any magnitude
    };
    for (const Case& c : cases) {
        Mover m(1000, 1000, c.speed, c.heading);
        move_object(m.object);
        EXPECT_EQ(m.object->x - 1000, c.dx) << "speed " << c.speed << " heading " << c.heading;
        EXPECT_EQ(m.object->y - 1000, c.dy) << "speed " << c.speed << " heading " << c.heading;
        EXPECT_EQ(m.object->heading, c.heading);  // not normalised
    }
}

TEST_F(Motion, WrapsAcrossTheJoinedEdges)
{
    struct Case {
        LONG x;
        LONG y;
        float speed;
        LONG heading;
        LONG endX;
        LONG endY;
    };
    // The field runs from 1 to 2000 and 0 lies outside it: 2000 + 1 wraps to 1, and 1 - 1 wraps to
    // 2000. A start outside is brought back by the field's width even if the step is zero, so -500
    // becomes 1500 and 2600 becomes 600.
    const Case cases[] = {
        //  x      y     speed  heading  endX   endY
        {2000,  2000,   1.0f,     0,      1,   2000},
        {1,        1,   1.0f,   180,   2000,      1},
        {1000,  2000,   1.0f,    90,   1000,      1},
        {1000,     1,   1.0f,   270,   1000,   2000},
        {-500,  1000,   1.0f,    90,   1500,   1001},
        {2600,  1000,   0.5f,     0,    600,   1000},   // below one unit: wrapped anyway
        {1000,  -300,   0.5f,     0,   1000,   1700},
        {0,        0,   0.9f,    45,   2000,   2000},
        {2000,  2000,   1.0f,    45,   2000,   2000},   // cos 45 * 1 floors to 0
        {1999,  1999,   3.0f,    45,      1,      1},
    };
    for (const Case& c : cases) {
        Mover m(c.x, c.y, c.speed, c.heading);
        move_object(m.object);
        EXPECT_EQ(m.object->x, c.endX) << "from " << c.x << "," << c.y;
        EXPECT_EQ(m.object->y, c.endY) << "from " << c.x << "," << c.y;
    }
}

TEST_F(Motion, RestingObjectNeitherMovesNorWraps)
{
    // Negative zero compares equal to zero, so both count as resting. Unlike a speed of 0.5, which
    // also moves nothing, a resting object is not wrapped and stays outside the field.
    for (float speed : {0.0f, -0.0f}) {
        Mover m(-500, 2600, speed, 90);
        move_object(m.object);
        EXPECT_EQ(m.object->x, -500);
        EXPECT_EQ(m.object->y, 2600);
    }
}

// Far beyond play, but still a defined outcome: the object keeps inside the
// field however long it flies.
TEST_F(Motion, WildSpeedsStayInTheField)
{
    // Infinity, NaN and 1e30 do not fit an integer, and converting them directly is undefined in
    // C++, so they need handling before the cast. 2500 is more than a field's width: from 2000 it
    // reaches 4500, and taking off 2000 once would still leave the object outside.
    for (float speed : {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN(), 2500.0f}) {
        for (LONG heading : {0, 45, 180, 300}) {
            Mover m(1000, 1000, speed, heading);
            for (int tick = 0; tick < 5000; ++tick) {
                move_object(m.object);
                ASSERT_GE(m.object->x, 1) << "speed " << speed << " heading " << heading;
                ASSERT_LE(m.object->x, 2000) << "speed " << speed << " heading " << heading;
                ASSERT_GE(m.object->y, 1) << "speed " << speed << " heading " << heading;
                ASSERT_LE(m.object->y, 2000) << "speed " << speed << " heading " << heading;
            }
        }
    }
}

TEST_F(Motion, ThrustAddsAlongTheFacing)
{
    struct Case {
        float speed;
        LONG heading;
        LONG facing;
        LONG impulse;
        float endSpeed;
        LONG endHeading;
    };
    // Velocities add as vectors: 5 along 0 degrees plus 2 along 270 is (5, -2), with length 5.385
    // and angle -21.8, stored as -21. The new heading is therefore truncated and may be negative.
    // A result over 28 is cut, as 27 + 2 shows. With no velocity at all the heading takes the
    // facing, 135, and the old 200 is lost.
    const Case cases[] = {
        // speed heading facing impulse endSpeed  endHeading
        {0.0f,     0,     45,     2,    2.0f,        45},
        {0.0f,     0,     60,     2,    2.0f,        59},   // vy rounds below sqrt 3
        {0.0f,     0,     90,     2,    2.0f,        90},
        {0.0f,     0,    180,     2,    2.0f,       180},
        {0.0f,   200,    135,     0,    0.0f,       135},   // vx exactly zero
        {5.0f,     0,    270,     2,    5.3851647f, -21},
        {27.0f,    0,      0,     2,   28.0f,         0},   // capped
        {28.0f,    0,      0,     0,   28.0f,         0},
        {2.0f,     0,      0,    -4,    2.0f,       180},
        {4.0f,   180,      0,     1,    3.0f,       180},
    };
    for (const Case& c : cases) {
        Mover m(1000, 1000, c.speed, c.heading);
        m.object->heading = c.heading;
        // Mover gave both angles the same value, so the facing is set apart here to let thrust and
        // motion point different ways.
        m.object->facing = c.facing;
        apply_thrust(m.object, c.impulse);
        EXPECT_NEAR(m.object->speed, c.endSpeed, 1e-5) << "facing " << c.facing << " impulse " << c.impulse;
        EXPECT_EQ(m.object->heading, c.endHeading) << "facing " << c.facing << " impulse " << c.impulse;
        EXPECT_EQ(m.object->facing, c.facing);
    }
}

TEST_F(Motion, RepeatedThrustNeverPassesTheCap)
{
    Mover m(1000, 1000, 0.0f, 0);
    // Nine thrusts of 3 reach 27 and the tenth would make 30, so the other ninety push against the
    // cap. The speed must stay at exactly 28 without drifting.
    for (int i = 0; i < 100; ++i) {
        apply_thrust(m.object, 3);
        ASSERT_LE(m.object->speed, 28.0f);
    }
    EXPECT_EQ(m.object->speed, 28.0f);
    EXPECT_EQ(m.object->heading, 0);
}
