/*
 * Checks the sine and cosine tables, which hold values scaled by 1024, and the two products that
 * use them to rotate a length. Each test builds the tables first, because these tests run without
 * the shared fixture.
 */
#include <gtest/gtest.h>

#include "objects/trig.h"

TEST(Trig, TableEntriesFromTheRunningSumAngle)
{
    build_trig_tables();
    struct Entry {
        const LONG* table;
        int index;
        LONG value;
    };
    // Entries that would ideally be 512 in size come out as 511 or 512, depending on which side
    // the accumulated angle falls.
    const Entry entries[] = {
        {cosTable, 0, 1024},   {cosTable, 60, 511},   {cosTable, 90, 0},     {cosTable, 120, -512},
        {cosTable, 180, -1024}, {cosTable, 300, 511},  {sinTable, 30, 512},   {sinTable, 90, 1024},
        {sinTable, 150, 512},  {sinTable, 210, -511}, {sinTable, 270, -1024}, {cosTable, 1, 1023},
        {sinTable, 1, 17},     {sinTable, 0, 0},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(e.table[e.index], e.value) << (e.table == cosTable ? "cos " : "sin ") << e.index;
    }
}

TEST(Trig, RotationProductsFloorAndReduceTheAngle)
{
    build_trig_tables();
    struct Case {
        LONG v;
        LONG angle;
        LONG cos;
        LONG sin;
    };
    // For -10 at 45 the product is about -7.07, which floors to -8, while +10 gives 7.
    const Case cases[] = {
        // v     angle    cos    sin
        {30,      60,     14,    25},
        {10,      45,      7,     7},
        {-10,     45,     -8,    -8},   // floor of a negative product
        {30,     420,     14,    25},   // 420 is 60
        {30,    -300,     14,    25},
        {30,   36060,     14,    25},   // many turns
        {30, -36300,      14,    25},
        {-1,      90,      0,    -1},
        {0,      123,      0,     0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rot_cos(c.v, c.angle), c.cos) << c.v << " at " << c.angle;
        EXPECT_EQ(rot_sin(c.v, c.angle), c.sin) << c.v << " at " << c.angle;
    }
}

TEST(Trig, ShiftsChangeTheScale)
{
    build_trig_tables();
    cosShift = 11;
    sinShift = 9;
    EXPECT_EQ(rot_cos(100, 0), 50);
    EXPECT_EQ(rot_sin(100, 90), 200);
    // The shifts are globals, so they go back to 10 for whatever test runs next.
    cosShift = 10;
    sinShift = 10;
}
