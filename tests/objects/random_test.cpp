/*
 * Pins the generator to worked-out sequences for three seeds, then checks that 100,000 draws stay
 * within 0 to 32767.
 */
#include <gtest/gtest.h>

#include <array>

#include "objects/random.h"

// Values worked out by hand from state * 1103515245 + 12345 mod 2^32, bits 16..30.
TEST(Random, KnownSeedsGiveTheirSequences)
{
    struct Case {
        ULONG seed;
        std::array<LONG, 5> values;
    };
    // Seed 0 leaves the state at 12345 after its first draw, so from its second value on it
    // repeats the row for seed 12345.
    const Case cases[] = {
        {1, {16838, 5758, 10113, 17515, 31051}},
        {0, {0, 21468, 9988, 22117, 3498}},
        {12345, {21468, 9988, 22117, 3498, 16927}},
    };
    for (const Case& c : cases) {
        seed_random(c.seed);
        for (LONG expected : c.values) {
            EXPECT_EQ(next_random(), expected) << "seed " << c.seed;
        }
    }
}

TEST(Random, StaysInRange)
{
    seed_random(987654321);
    for (int i = 0; i < 100000; ++i) {
        const LONG v = next_random();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}
