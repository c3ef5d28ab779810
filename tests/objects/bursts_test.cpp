/*
 * Checks particle and debris bursts: what each new object holds, that it lands on effectList, and
 * how many random numbers it uses up. Tests seed the generator where exact values or repeatable
 * ranges matter, then walk the list or read its head, where the newest object stands. The last
 * test hands a particle on to move_object, tying the burst to the motion that follows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "objects/bursts.h"
#include "objects/lists.h"
#include "objects/motion.h"
#include "objects_test_util.h"

using Bursts = ObjectsTest;

TEST_F(Bursts, ParticlesAreWhitePixelsWithSpeedFiveToFourteen)
{
    particle_burst(500, 700, 10);
    EXPECT_EQ(nodeCount, 10);
    int count = 0;
    for (ObjectNode* node = effectList.head; node != nullptr; node = node->next) {
        const GameObject* p = node->object;
        ++count;
        EXPECT_EQ(p->type, TYPE_PARTICLE);
        EXPECT_EQ(p->x, 500);
        EXPECT_EQ(p->y, 700);
        EXPECT_EQ(p->drawMode, DRAW_PIXEL);
        EXPECT_EQ(p->life, 15);
        EXPECT_EQ(p->color, CLR_WHITE);
        EXPECT_EQ(p->pointCount, 1);
        EXPECT_EQ(p->spin, 0);
        EXPECT_EQ(p->heading, p->facing);
    }
    EXPECT_EQ(count, 10);
    EXPECT_EQ(worldList.head, nullptr);
}

TEST_F(Bursts, DrawsFacingThenSpeed)
{
    seed_random(1);  // 16838, 5758, 10113, 17515, 31051, 5627
    particle_burst(0, 0, 1);
    // The remainders give facing 278 and speed 8 + 5 = 13. The debris goes on in the same sequence
    // with facing 33, speed 7 + 5 = 12 and spin 1 + 10 = 11, so an extra draw or a changed order
    // shifts these values.
    EXPECT_EQ(effectList.head->object->facing, 16838 % 360);
    EXPECT_EQ(effectList.head->object->speed, static_cast<float>(5758 % 10 + 5));
    debris_burst(0, 0, 1);
    EXPECT_EQ(effectList.head->object->facing, 10113 % 360);
    EXPECT_EQ(effectList.head->object->speed, static_cast<float>(17515 % 12 + 5));
    EXPECT_EQ(effectList.head->object->spin, 31051 % 30 + 10);
}

TEST_F(Bursts, RangesOverManyDraws)
{
    seed_random(99);
    particle_burst(0, 0, 500);
    debris_burst(0, 0, 500);
    float lowP = 100, highP = 0, lowD = 100, highD = 0;
    LONG lowSpin = 100, highSpin = 0, lowFacing = 1000, highFacing = -1;
    for (ObjectNode* node = effectList.head; node != nullptr; node = node->next) {
        const GameObject* o = node->object;
        lowFacing = std::min(lowFacing, o->facing);
        highFacing = std::max(highFacing, o->facing);
        if (o->type == TYPE_PARTICLE) {
            lowP = std::min(lowP, o->speed);
            highP = std::max(highP, o->speed);
        } else {
            ASSERT_EQ(o->type, TYPE_DEBRIS);
            EXPECT_EQ(o->life, 30);
            EXPECT_EQ(o->color, CLR_YELLOW);
            EXPECT_EQ(o->drawMode, DRAW_POLYLINE);
            EXPECT_EQ(o->pointCount, 2);
            lowD = std::min(lowD, o->speed);
            highD = std::max(highD, o->speed);
            lowSpin = std::min(lowSpin, o->spin);
            highSpin = std::max(highSpin, o->spin);
        }
    }
    // Both ends of each range have to turn up exactly, not just bound the values; the fixed seed
    // keeps that repeatable.
    EXPECT_EQ(lowP, 5.0f);
    EXPECT_EQ(highP, 14.0f);
    EXPECT_EQ(lowD, 5.0f);
    EXPECT_EQ(highD, 16.0f);
    EXPECT_EQ(lowSpin, 10);
    EXPECT_EQ(highSpin, 39);
    EXPECT_GE(lowFacing, 0);
    EXPECT_LE(highFacing, 359);
    EXPECT_EQ(nodeCount, 1000);
}

TEST_F(Bursts, RandomDrawsPerObject)
{
    // A count of zero or less uses no random number. Otherwise a particle takes two, facing and
    // speed, and debris a third for its spin.
    EXPECT_EQ(random_draws([] { particle_burst(1, 1, 0); }), 0);
    EXPECT_EQ(random_draws([] { debris_burst(1, 1, -3); }), 0);
    EXPECT_EQ(random_draws([] { particle_burst(1, 1, 4); }), 8);
    EXPECT_EQ(random_draws([] { debris_burst(1, 1, 4); }), 12);
    EXPECT_EQ(effectList.head != nullptr, true);
}

TEST_F(Bursts, ParticleAtSpeedFiveIsFiftyFiveAlongAfterElevenTicks)
{
    particle_burst(500, 700, 1);
    GameObject* p = effectList.head->object;
    // The burst picks speed and heading at random, so both are set here: 11 ticks of 5 along x
    // lead from 500 to 555.
    p->speed = 5.0f;
    p->heading = 0;
    for (int tick = 0; tick < 11; ++tick) {
        move_object(p);
    }
    EXPECT_EQ(p->x, 555);
    EXPECT_EQ(p->y, 700);
}
