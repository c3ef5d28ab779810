// The world pass: shots, kills and points, ramming with and without the
// shield, lives and the knock, pickups and the shield outline.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "objects/draw.h"
#include "objects/lists.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "play/kills.h"
#include "play/state.h"
#include "play/step.h"
#include "play/world.h"
#include "play_fixture.h"

namespace {

// Unturned, the diamond holds the points whose distances in x and y add up to less than 100. For a
// rock at (1000, 1000), a tip at (990, 1010) gives 10 + 10 = 20 and is a hit.
constexpr POINTL diamond[5] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}, {100, 0}};

// Runs single passes of update_world on a handful of placed objects, without a window. New objects
// go to the front of their list and are visited first, so the order of the helper calls decides
// who acts first within a pass. Where the shield's decay matters as well, play_tick runs the whole
// step.
class WorldPass : public PlayTest {
protected:
    // Sets playerShip as well as the list. A test that does not call this runs with no ship, so
    // nothing can be rammed or collected.
    GameObject* ship(LONG x = 1000, LONG y = 1000, LONG facing = 0, float speed = 0.0f)
    {
        playerShip = place(&worldList, TYPE_SHIP, x, y, shipShape, 5, facing, speed);
        return playerShip;
    }
    // A shot that, after its move this tick, has its tip at (x, y), flying
    // along +x.
    GameObject* shot_with_tip_at(LONG x, LONG y)
    {
        // The 66 is made up of the 40 moved this tick and the 26 from the centre to the tip.
        return place(&worldList, TYPE_SHOT, x - 66, y, shotShape, 2, 0, 40.0f, 20, DRAW_SEGMENTS);
    }
    GameObject* target(LONG type, LONG x, LONG y, const POINTL* shape = diamond, LONG points = 5)
    {
        GameObject* object = place(&worldList, type, x, y, shape, points);
        // The counter is kept by hand here, since removing a target takes one off it again.
        ++targetsLeft;
        return object;
    }
    // Reads the ship's position, so ship() must have been called before.
    GameObject* outline(LONG life)
    {
        return place(&effectList, TYPE_SHIELD_OUTLINE, playerShip->x, playerShip->y, shieldShape, 4, 0, 0.0f, life);
    }
    // A play tick without the intro: the world pass and what follows it.
    void play_tick()
    {
        // A timer above zero would send the step into the intro, where nothing fires or collides.
        stateTimer = 0;
        game_step(noSurface);
    }
};

}  // namespace

// A hit does not end the search: the one tip is tested against both rocks. It lies 30 + 10 = 40
// from the large one and 10 + 10 = 20 from the medium one, inside both.
TEST_F(WorldPass, OneShotDestroysTwoOverlappingRocksAndScoresBoth)
{
    GameObject* large = target(TYPE_ROCK_LARGE, 1000, 1000);
    GameObject* medium = target(TYPE_ROCK_MEDIUM, 1020, 1000);
    // Placed last and so visited first: the rocks are already hit when their own turn comes, and
    // lose one tick of life in the same pass.
    GameObject* shot = shot_with_tip_at(1030, 1010);
    update_world(noSurface);
    EXPECT_EQ(score, 5 + 10);
    // Killed this tick: life 3, then one step of the life rule.
    EXPECT_EQ(large->life, 2);
    EXPECT_EQ(medium->life, 2);
    EXPECT_EQ(shot->type, TYPE_INERT);
    EXPECT_EQ(shot->life, 2);
}

// Points go to the score whoever fired the shot. The rock is centred where the first shot will be:
// 56 * cos 5° is about 56 and 56 * sin 5° about 5, which gives (1056, 1005).
TEST_F(WorldPass, ASatellitesShotThatDestroysARockScores)
{
    // The satellite turns to facing 5 and fires; its first shot's tip lies
    // 56 units along that line one tick later.
    GameObject* rock = target(TYPE_ROCK_LARGE, 1056, 1005);
    target(TYPE_SATELLITE, 1000, 1000, satelliteShape, 8);
    ULONG seed = 0;
    // Looks for a seed whose first number makes the satellite fire. The search uses that number
    // up, so the generator is seeded again before the pass.
    for (;; ++seed) {
        seed_random(seed);
        if (next_random() % 70 == 0) {
            break;
        }
    }
    seed_random(seed);
    update_world(noSurface);
    ASSERT_EQ(count_type(worldList, TYPE_SHOT), 3);
    // The shots appear in the first pass but do not hit until they have moved in the second.
    EXPECT_EQ(score, 0);
    update_world(noSurface);
    EXPECT_EQ(score, 5);
    EXPECT_NE(rock->life, 0);
}

// A life other than 0 takes a target out of the shots' reach, but not out of the ship's.
TEST_F(WorldPass, AHitTargetCannotBeShotAgainButStillRamsTheShip)
{
    GameObject* rock = target(TYPE_ROCK_LARGE, 1200, 1000);
    rock->life = 3;
    GameObject* shot = shot_with_tip_at(1210, 1000);
    update_world(noSurface);
    EXPECT_EQ(shot->type, TYPE_SHOT);
    EXPECT_EQ(score, 0);

    // The first pass left the rock with life 2, so this second one removes it. The ship is placed
    // last to be visited before that happens; its nose at (1150, 1000) is past the rock's left
    // corner at 1100.
    ship(1120, 1000);
    update_world(noSurface);
    EXPECT_EQ(gameOver, 1);
}

// The running life alone would stop the shot, but the ship does collide with dying rocks, so it
// must be the type that exempts a hostile satellite from ramming.
TEST_F(WorldPass, AHostileSatelliteIsPassedThroughByShotsAndTheShip)
{
    GameObject* hostile = target(TYPE_HOSTILE_SATELLITE, 1000, 1000, satelliteShape, 8);
    // 200 is what a satellite gets when it turns hostile, and one pass takes it to 199.
    hostile->life = 200;
    burstLarge = burstSmall = burstMedium = 9;  // no sparkles in the effect list
    // The tip lies in the satellite beside the ship; the ship's nose lies in it too.
    GameObject* shot = shot_with_tip_at(1025, 985);
    ship(1000, 1000, 90);
    update_world(noSurface);
    EXPECT_EQ(shot->type, TYPE_SHOT);
    EXPECT_EQ(gameOver, 0);
    EXPECT_EQ(hostile->life, 199);
    EXPECT_EQ(score, 0);
}

// Checks points, sparks and debris for a kill of each type, with some types repeated at low
// detail. A small rock there loses its sparks but keeps its debris, and a satellite the other way
// round keeps 9 sparks and loses its debris.
TEST_F(WorldPass, ShotKillsScoreAndExplodeByTypeAndDetail)
{
    struct Case {
        LONG type;
        const POINTL* shape;
        LONG points;
        POINTL tip;   // where the shot's tip lies inside the target at (1000, 1000)
        LONG detail;  // 203: low detail, every burst size 9
        LONG score;
        int sparks;
        int debris;
    };
    const Case cases[] = {
        // type              shape           n  tip            detail  score  sparks debris
        {TYPE_ROCK_LARGE,    diamond,        5, {990, 1000},   201,     5,    36,    0},
        {TYPE_ROCK_MEDIUM,   diamond,        5, {990, 1000},   201,    10,    18,    0},
        {TYPE_ROCK_SMALL,    diamond,        5, {990, 1010},   201,    15,     9,    3},
        {TYPE_ROCK_SMALL,    diamond,        5, {990, 1010},   203,    15,     0,    3},
        {TYPE_SATELLITE,     satelliteShape, 8, {990, 1000},   201,    20,    18,    6},
        {TYPE_SATELLITE,     satelliteShape, 8, {990, 1000},   203,    20,     9,    0},
        {TYPE_FACTORY,       factoryShape,   8, {970, 1000},   201,    50,    36,    9},
        {TYPE_FACTORY,       factoryShape,   8, {970, 1000},   203,    50,     9,    9},
        {TYPE_FIGHTER,       fighterShape,   5, {990, 1000},   201,    30,    18,    3},
        {TYPE_GUNSHIP,       gunshipShape,   7, {990, 1000},   201,    40,    18,    5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        reset_play_state();
        if (c.detail == 203) {
            // No separate detail setting is changed: three burst sizes of 9 are what the rules
            // take for low detail.
            burstLarge = burstMedium = burstSmall = 9;
        }
        // Game over keeps the factory and the Polygunzz from thrusting, so only
        // the kill fills the effect list.
        gameOver = 1;
        // Here the shot goes in before the target and is visited after it. A satellite that turns
        // hostile has then had its turn already and adds no effects of its own to the counts.
        shot_with_tip_at(c.tip.x, c.tip.y);
        GameObject* object = target(c.type, 1000, 1000, c.shape, c.points);
        update_world(noSurface);
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(count_type(effectList, TYPE_PARTICLE), c.sparks);
        EXPECT_EQ(count_type(effectList, TYPE_DEBRIS), c.debris);
        // Not compared with a fixed number, because a satellite may have turned hostile and then
        // has a far longer life than a wreck.
        EXPECT_NE(object->life, 0);
    }
}

// The hit scores 20 in both cases. With the first number divisible by 5 the satellite turns
// hostile with life 200, otherwise it dies with life 3; its own turn later in the pass takes one
// off, hence 199 and 2.
TEST_F(WorldPass, OneSatelliteInFiveSurvivesAHitAsAHostileOne)
{
    for (bool turns : {true, false}) {
        reset_play_state();
        ULONG seed = 0;
        for (;; ++seed) {
            seed_random(seed);
            if ((next_random() % 5 == 0) == turns) {
                break;
            }
        }
        // The shot is visited first, so the kill makes the first draw.
        GameObject* satellite = target(TYPE_SATELLITE, 1000, 1000, satelliteShape, 8);
        shot_with_tip_at(1000, 990);
        // The search has used up the deciding number, so the sequence is started again.
        seed_random(seed);
        update_world(noSurface);
        EXPECT_EQ(score, 20);
        if (turns) {
            EXPECT_EQ(satellite->type, TYPE_HOSTILE_SATELLITE);
            EXPECT_EQ(satellite->life, 199);
            EXPECT_EQ(satellite->color, CLR_RED);
        } else {
            EXPECT_EQ(satellite->type, TYPE_SATELLITE);
            EXPECT_EQ(satellite->life, 2);
        }
    }
}

// Pins the order of the random numbers in a kill. With detail there is 1 for the fate, 6 * 3 for
// the wreck and 18 * 2 for the sparks, 55 in all; at low detail 1 + 0 + 9 * 2 = 19.
TEST_F(WorldPass, AKilledSatelliteDrawsItsFateThenItsWreckThenItsSparks)
{
    struct Case {
        bool turns;  // rand() % 5 is 0
        bool detailed;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{false, false}}) {
        // Packs both flags into one number for the failure message: 11, 1 and 0 for the three
        // cases.
        SCOPED_TRACE(c.turns * 10 + c.detailed);
        reset_play_state();
        if (!c.detailed) {
            burstLarge = burstMedium = burstSmall = 9;
        }
        GameObject* satellite = target(TYPE_SATELLITE, 1000, 1000, satelliteShape, 8);
        // Drawn at facing 0, its tip lies at (1000, 990), inside the satellite.
        GameObject* shot = place(&worldList, TYPE_SHOT, 974, 990, shotShape, 2, 0, 40.0f, 20, DRAW_SEGMENTS);
        ULONG seed = 0;
        for (;; ++seed) {
            seed_random(seed);
            if ((next_random() % 5 == 0) == c.turns) {
                break;
            }
        }
        Draws draws(seed);
        draws.skip(1);
        // The wreck only at high and medium detail: facing, speed, spin each.
        const int sticks = c.detailed ? 6 : 0;
        std::vector<LONG> stickFacings;
        for (int i = 0; i < sticks; ++i) {
            stickFacings.push_back(draws.next(360));
            draws.skip(2);
        }
        std::vector<LONG> sparkFacings;
        for (int i = 0; i < burstMedium; ++i) {
            // A spark takes two numbers and the first is its facing; the second is skipped since
            // it is not compared.
            sparkFacings.push_back(draws.next(360));
            draws.skip(1);
        }
        const LONG after = draws.next();

        // Called directly, without a world pass, so the shot does not move and its tip must be
        // inside the satellite from the start.
        shot_hits(shot);
        // Holds only if the kill took exactly the predicted number of draws.
        EXPECT_EQ(next_random(), after);
        EXPECT_EQ(score, 20);
        EXPECT_EQ(satellite->type, c.turns ? TYPE_HOSTILE_SATELLITE : TYPE_SATELLITE);
        std::vector<LONG> madeSticks;
        std::vector<LONG> madeSparks;
        for (const GameObject* object : objects_of(effectList)) {
            std::vector<LONG>& made = object->type == TYPE_DEBRIS ? madeSticks : madeSparks;
            // The list runs from newest to oldest, so inserting at the front restores the order in
            // which the pieces were made.
            made.insert(made.begin(), object->facing);
        }
        EXPECT_EQ(madeSticks, stickFacings);
        EXPECT_EQ(madeSparks, sparkFacings);
    }
}

// The number that follows the sparks decides whether the rock leaves a pickup. If the breaking up
// were moved ahead of the sparks, both the facings and that decision would come out differently.
TEST_F(WorldPass, AKilledLargeRockSparksBeforeItBreaksUp)
{
    GameObject* rock = target(TYPE_ROCK_LARGE, 1000, 1000);
    GameObject* shot = place(&worldList, TYPE_SHOT, 964, 1000, shotShape, 2, 0, 40.0f, 20, DRAW_SEGMENTS);
    Draws draws(321);
    std::vector<LONG> sparkFacings;
    for (int i = 0; i < burstLarge; ++i) {
        sparkFacings.push_back(draws.next(360));
        draws.skip(1);
    }
    // An even number means that a pickup is dropped.
    const bool drops = draws.next(2) == 0;
    shot_hits(shot);
    // Still the full 3, as no pass has taken its step of life off yet.
    EXPECT_EQ(rock->life, 3);
    std::vector<LONG> madeSparks;
    for (const GameObject* object : objects_of(effectList)) {
        madeSparks.insert(madeSparks.begin(), object->facing);
    }
    EXPECT_EQ(madeSparks, sparkFacings);
    int pickups = 0;
    for (const GameObject* object : objects_of(worldList)) {
        // Relies on the pickup types being numbered without a gap from the twin gun to rapid fire.
        pickups += object->type >= TYPE_PICKUP_TWIN_GUN && object->type <= TYPE_PICKUP_RAPID_FIRE ? 1 : 0;
    }
    EXPECT_EQ(pickups > 0, drops);
}

// A target stays in the count until its node is removed, not until it is hit: 1 + 4 = 5 after the
// hit, then 5 - 1 = 4. The level therefore cannot look cleared between the two.
TEST_F(WorldPass, ABrokenRockBreaksUpIntoCountedFragments)
{
    target(TYPE_ROCK_LARGE, 1000, 1000);
    shot_with_tip_at(990, 1000);
    update_world(noSurface);
    // Four fragments join the count; the rock itself leaves it a tick later.
    EXPECT_EQ(targetsLeft, 5);
    EXPECT_EQ(walked_targets(), 5);
    update_world(noSurface);
    EXPECT_EQ(targetsLeft, 4);
    EXPECT_EQ(walked_targets(), 4);
}

// A shield above zero is enough, even when it is smaller than the 10 that a contact costs. Enemies
// are destroyed by it, while rocks come through unharmed and can hit again on the next tick.
TEST_F(WorldPass, ShieldRamsEnemiesButNotRocks)
{
    struct Case {
        LONG type;
        const POINTL* shape;
        LONG points;
        LONG x;  // where the ship's nose at (1030, 1000) lies inside it
        bool destroyed;
    };
    const Case cases[] = {
        // type              shape           n   x     destroyed
        {TYPE_GUNSHIP,       gunshipShape,   7, 1040,  true},
        {TYPE_FIGHTER,       fighterShape,   5, 1040,  true},
        {TYPE_SATELLITE,     satelliteShape, 8, 1040,  true},
        {TYPE_FACTORY,       factoryShape,   8, 1060,  true},
        {TYPE_ROCK_LARGE,    diamond,        5, 1040,  false},
        {TYPE_ROCK_SMALL,    diamond,        5, 1040,  false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        reset_play_state();
        shield = 3;
        ship();
        GameObject* object = target(c.type, c.x, 1000, c.shape, c.points);
        play_tick();
        EXPECT_EQ(c.destroyed, object->life != 0);
        // Ramming scores nothing and never turns a satellite hostile.
        EXPECT_EQ(object->type, c.type);
        EXPECT_EQ(score, 0);
        EXPECT_EQ(gameOver, 0);
        // 3 - 10 is -7 after the pass; the step then raises it to 0.
        EXPECT_EQ(shield, 0);
    }
}

// The world pass itself lets the shield go below zero; code between the pass and the end of the
// step may meet a negative value.
TEST_F(WorldPass, RammingWithShieldThreeCostsTenThenTheStepClampsIt)
{
    shield = 3;
    ship();
    target(TYPE_GUNSHIP, 1040, 1000, gunshipShape, 7);
    update_world(noSurface);
    EXPECT_EQ(shield, -7);
}

// The shielded contact leaves the rock whole, so it costs again on the next tick: 50 - 10 - 1 =
// 39, then 28, and so on. Without a shield the same contact destroys both.
TEST_F(WorldPass, ARockInContactDrainsTheShieldUntilTheShipDies)
{
    shield = 50;
    ship();
    GameObject* rock = target(TYPE_ROCK_LARGE, 1040, 1000);
    // Each tick: 10 for the contact, 1 of decay; at 6 the contact leaves -4,
    // which the step raises to 0, and the next contact is fatal.
    for (LONG expected : {39, 28, 17, 6, 0}) {
        play_tick();
        EXPECT_EQ(shield, expected);
        EXPECT_EQ(gameOver, 0);
        EXPECT_EQ(rock->life, 0);
    }
    play_tick();
    EXPECT_EQ(gameOver, 1);
    // The rock had its step before the ship's contact; the ship has had its own.
    EXPECT_EQ(rock->life, 3);
    EXPECT_EQ(playerShip->life, 2);
}

// The cost is taken per contact and not per tick. Both rocks cover the ship's nose, so 100 - 2 *
// 10 = 80; the decay of 1 is missing because it belongs to the step, not to the pass.
TEST_F(WorldPass, EveryContactOfTheWalkCosts)
{
    shield = 100;
    ship();
    target(TYPE_ROCK_LARGE, 1040, 1000);
    target(TYPE_ROCK_LARGE, 1050, 1000);
    update_world(noSurface);
    EXPECT_EQ(shield, 80);
}

// With lives to spare the ship stays alive and its life stays 0, so it does not begin to expire.
// The push follows the ship's heading and not the shot's flight, and the random turn changes
// facing alone.
TEST_F(WorldPass, AShotThatTheShipSurvivesCostsALifeAndKnocksIt)
{
    ship(1000, 1000, 90, 5.0f);
    GameObject* shot = shot_with_tip_at(1000, 1000);
    update_world(noSurface);
    EXPECT_EQ(lives, 2);
    EXPECT_EQ(gameOver, 0);
    EXPECT_EQ(playerShip->life, 0);
    EXPECT_EQ(shot->type, TYPE_INERT);
    // Pushed on along its course by 15, turned by -10..+9.
    EXPECT_FLOAT_EQ(playerShip->speed, 20.0f);
    EXPECT_EQ(playerShip->heading, 90);
    EXPECT_GE(playerShip->facing, 80);
    EXPECT_LE(playerShip->facing, 99);
    EXPECT_EQ(count_type(effectList, TYPE_PARTICLE), 18);
}

// 20 + 15 would be 35, which is cut to 28.
TEST_F(WorldPass, TheKnockIsCappedAtTheTopSpeed)
{
    ship(1000, 1000, 0, 20.0f);
    shot_with_tip_at(1000, 1000);
    update_world(noSurface);
    EXPECT_FLOAT_EQ(playerShip->speed, 28.0f);
}

// The shield does not stop shots: 900 of it make no difference to the last life. The death lowers
// it to 3, one below the weakest strength at which the outline is still shown.
TEST_F(WorldPass, TheLastLifeEndsTheGameAndBreaksTheShield)
{
    lives = 1;
    shield = 900;
    ship();
    GameObject* shieldOutline = outline(900);
    shot_with_tip_at(1000, 1000);
    update_world(noSurface);
    EXPECT_EQ(gameOver, 1);
    EXPECT_EQ(lives, 0);
    EXPECT_EQ(shield, 3);
    // Retired in the same tick, black on the next, gone after it.
    EXPECT_EQ(shieldOutline->type, TYPE_INERT);
    EXPECT_EQ(shieldOutline->life, 2);
    EXPECT_EQ(shieldOutline->color, CLR_BLACK);
    // Set to 3 by the hit and lowered once in the same pass, so the next pass removes the node and
    // must clear playerShip with it.
    EXPECT_EQ(playerShip->life, 2);
    update_world(noSurface);
    EXPECT_EQ(count_type(effectList, TYPE_INERT), 0);
    // The ship's record is gone; nothing may reach it any more.
    EXPECT_EQ(playerShip, nullptr);
    EXPECT_EQ(count_type(worldList, TYPE_SHIP), 0);
}

// With playerShip null, the rules for pickups and the outline have to leave the ship alone and
// just let the lives run down.
TEST_F(WorldPass, AfterTheShipIsGonePickupsAndTheOutlineStayPut)
{
    ship();
    GameObject* shieldOutline = outline(50);
    // Sets by hand the state that a fatal hit leaves. The first pass makes it 2 and the second
    // removes the ship.
    playerShip->life = 3;
    gameOver = 1;
    update_world(noSurface);
    update_world(noSurface);
    ASSERT_EQ(playerShip, nullptr);
    // Where the ship was: nothing collects it now.
    GameObject* pickup = place(&worldList, TYPE_PICKUP_REAR_GUN, 1000, 980, rearGunPickupShape, 7, 0, 0.0f, 355);
    shield = 500;  // even a strong shield no longer renews the outline
    for (int tick = 0; tick < 5; ++tick) {
        update_world(noSurface);
    }
    EXPECT_EQ(rearGun, 0);
    // One tick off for each of the five passes: 355 - 5.
    EXPECT_EQ(pickup->life, 350);
    EXPECT_EQ(shieldOutline->x, 1000);
    // Seven passes in all, two before the ship was gone and five after: 50 - 7 = 43.
    EXPECT_EQ(shieldOutline->life, 43);
}

// The pickup adds 600 with a ceiling of 4000, so 3700 gives 4000 and not 4300. An outline is made
// only on the way up from zero; from 2 the shield rises without another one.
TEST_F(WorldPass, TheShieldPickupRaisesTheShieldAndShowsItOnlyFromZero)
{
    struct Case {
        LONG before;
        LONG after;
        int outlines;
        LONG over;
    };
    const Case cases[] = {
        // before  after  outlines  game over
        {0,        600,   1,        0},
        {2,        602,   0,        0},
        {3700,     4000,  0,        0},
        {0,        0,     0,        1},  // not while the game is over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        reset_play_state();
        shield = c.before;
        gameOver = c.over;
        ship();
        GameObject* pickup = place(&worldList, TYPE_PICKUP_SHIELD, 1000, 1000, shieldPickupShape, 5, 0, 0.0f, 355);
        update_world(noSurface);
        EXPECT_EQ(shield, c.after);
        EXPECT_EQ(count_type(effectList, TYPE_SHIELD_OUTLINE), c.outlines);
        // A shield pickup is used up at once, unlike the gun pickups. After the game is over it
        // stays as it was.
        EXPECT_EQ(pickup->type, c.over ? TYPE_PICKUP_SHIELD : TYPE_INERT);
    }
}

// Both pickups lie under the ship and are taken in the same pass, after which new ones are needed
// for the next round. The delay goes from 6 to 4 and stays there, while the missile life keeps
// growing over all four rounds.
TEST_F(WorldPass, RapidFireStopsAtFourAndRangeHasNoLimit)
{
    ship();
    std::vector<LONG> delays;
    for (int i = 0; i < 4; ++i) {
        place(&worldList, TYPE_PICKUP_RAPID_FIRE, 1000, 980, rapidFirePickupShape, 12, 0, 0.0f, 355, DRAW_SEGMENTS);
        place(&worldList, TYPE_PICKUP_RANGE, 1000, 980, rangePickupShape, 5, 0, 0.0f, 355);
        update_world(noSurface);
        delays.push_back(fireDelay);
    }
    EXPECT_EQ(delays, (std::vector<LONG>{6, 4, 4, 4}));
    EXPECT_EQ(missileLife, 36);
}

// Collecting a gun sets the pickup's life to 3 and keeps its type, so while the ship covers it the
// cycle of 3, then 2 after the pass, repeats. This works because the effect is a fixed value:
// three collections still leave gunMode at 2 and rearGun at 1.
TEST_F(WorldPass, AGunPickupIsCollectedAgainWhileTheShipCoversIt)
{
    ship();
    GameObject* twin = place(&worldList, TYPE_PICKUP_TWIN_GUN, 1000, 980, twinGunPickupShape, 10, 0, 0.0f, 355,
                             DRAW_SEGMENTS);
    GameObject* rear = place(&worldList, TYPE_PICKUP_REAR_GUN, 1000, 980, rearGunPickupShape, 7, 0, 0.0f, 355);
    for (int tick = 0; tick < 3; ++tick) {
        update_world(noSurface);
        EXPECT_EQ(twin->type, TYPE_PICKUP_TWIN_GUN);
        EXPECT_EQ(twin->life, 2);
        EXPECT_EQ(rear->life, 2);
    }
    EXPECT_EQ(gunMode, 2);
    EXPECT_EQ(rearGun, 1);
    // Out of reach, the pickups are no longer renewed and their remaining life of 2 ends in the
    // next pass.
    playerShip->x = 1500;
    update_world(noSurface);
    EXPECT_EQ(count_type(worldList, TYPE_PICKUP_TWIN_GUN), 0);
    EXPECT_EQ(count_type(worldList, TYPE_PICKUP_REAR_GUN), 0);
}

// Checks both sides of the two limits: white from 256, yellow from 128 to 255, brown below that.
TEST_F(WorldPass, TheOutlineFollowsTheShipInTheColourOfItsStrength)
{
    struct Case {
        LONG shield;
        LONG color;
    };
    const Case cases[] = {
        {4000, CLR_WHITE}, {256, CLR_WHITE}, {255, CLR_YELLOW}, {128, CLR_YELLOW}, {127, CLR_BROWN}, {4, CLR_BROWN},
    };
    for (const Case& c : cases) {
        reset_play_state();
        ship(700, 800, 30);
        // The life of 10 is there to be overwritten: the pass sets it to the shield's value and
        // takes off one, so a shield of 256 leaves 255.
        GameObject* shieldOutline = outline(10);
        shield = c.shield;
        update_world(noSurface);
        EXPECT_EQ(shieldOutline->color, c.color) << c.shield;
        EXPECT_EQ(shieldOutline->life, c.shield - 1);
        EXPECT_EQ(shieldOutline->x, 700);
        EXPECT_EQ(shieldOutline->facing, 30);
    }
}

// Thirteen ticks take the spark from life 15 to 2. A fourteenth would remove it, and the pointer
// could not be read any more.
TEST_F(WorldPass, EffectsTumbleAndSparksTurnRedAtTheEnd)
{
    GameObject* spark = place(&effectList, TYPE_PARTICLE, 500, 500, particleShape, 1, 0, 5.0f, 15, DRAW_PIXEL);
    spark->color = CLR_WHITE;
    GameObject* debris = place(&effectList, TYPE_DEBRIS, 500, 500, debrisShape, 2, 0, 5.0f, 30);
    // The spin is read back from the object, as the test does not choose it; the expected facing
    // follows from it.
    const LONG spin = debris->spin;
    std::vector<LONG> colours;
    for (int tick = 0; tick < 13; ++tick) {
        update_world(noSurface);
        colours.push_back(spark->color);
    }
    EXPECT_EQ(colours[10], CLR_WHITE);
    EXPECT_EQ(colours[11], CLR_RED);   // life 4 before the draw
    EXPECT_EQ(colours[12], CLR_BLACK); // life 3 drawn red, then 2: black
    EXPECT_EQ(spark->x, 500 + 13 * 5);
    EXPECT_EQ(debris->facing, (13 * spin) % 360);
}

// Compares the whole list of events, so an extra one, a missing one or a changed order fails. A
// lost last life reports the ship's destruction and not a lost life as well, and a ram that kills
// the ship says nothing of the rock.
TEST_F(WorldPass, EachRuleTellsWhatHappenedOnce)
{
    using E = PlayEvent;
    struct Case {
        const char* what;
        // Stored as a function because the world has to be built after reset_play_state, which
        // would otherwise clear it away.
        std::function<void()> set_up;
        // In order: the shield's hit comes before the destruction of the enemy it rammed.
        std::vector<PlayEvent> heard;
    };
    // Game over keeps the Polygunzz from moving and firing in the shot cases.
    const Case cases[] = {
        {"large rock shot", [this] { gameOver = 1; target(TYPE_ROCK_LARGE, 1000, 1000); shot_with_tip_at(990, 1000); },
         {E::LargeRockBroken}},
        {"medium rock shot", [this] { gameOver = 1; target(TYPE_ROCK_MEDIUM, 1000, 1000); shot_with_tip_at(990, 1000); },
         {E::MediumRockBroken}},
        {"small rock shot", [this] { gameOver = 1; target(TYPE_ROCK_SMALL, 1000, 1000); shot_with_tip_at(990, 1010); },
         {E::SmallRockBroken}},
        {"gunship shot", [this] { gameOver = 1; target(TYPE_GUNSHIP, 1000, 1000, gunshipShape, 7); shot_with_tip_at(990, 1000); },
         {E::EnemyDestroyed}},
        {"rock rammed", [this] { ship(); target(TYPE_ROCK_LARGE, 1040, 1000); }, {E::ShipDestroyed}},
        {"rock rammed with the shield", [this] { shield = 100; ship(); target(TYPE_ROCK_LARGE, 1040, 1000); },
         {E::ShieldHit}},
        {"factory rammed with the shield", [this] { shield = 100; ship(); target(TYPE_FACTORY, 1060, 1000, factoryShape, 8); },
         {E::ShieldHit, E::EnemyDestroyed}},
        {"shot that costs a life", [this] { ship(); shot_with_tip_at(1000, 1000); }, {E::LifeLost}},
        {"shot that costs the last life", [this] { lives = 1; ship(); shot_with_tip_at(1000, 1000); }, {E::ShipDestroyed}},
        {"pickup", [this] { ship(); place(&worldList, TYPE_PICKUP_RANGE, 1000, 980, rangePickupShape, 5, 0, 0.0f, 355); },
         {E::PickupTaken}},
    };
    HeardEvents heard;
    for (const Case& c : cases) {
        reset_play_state();
        lives = 3;
        c.set_up();
        // Drops what was heard during the reset and the set-up, so that the events of the one pass
        // are left.
        heard.clear();
        update_world(noSurface);
        EXPECT_EQ(heard.events(), c.heard) << c.what;
    }
}
