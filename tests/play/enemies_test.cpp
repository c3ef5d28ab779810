// Behaviours of the enemies and hazards, steering and rock break-up.
#include <map>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "objects/draw.h"
#include "objects/lists.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "play/enemies.h"
#include "play/state.h"
#include "play_fixture.h"

namespace {

// Fixture that puts objects straight into worldList, so that one behaviour can run from a chosen
// position and facing without a whole level. A test then calls run_behaviour or break_rock and
// reads the lists, the object's fields and targetsLeft.
class Enemies : public PlayTest {
protected:
    GameObject* enemy(LONG type, LONG x, LONG y, LONG facing, const POINTL* shape, LONG points, float speed = 0.0f)
    {
        GameObject* object = place(&worldList, type, x, y, shape, points, facing, speed);
        // Raised by hand, because the object is not made by a factory or a breaking rock. A placed
        // enemy therefore counts in later sums: one factory and its four rocks make 5.
        ++targetsLeft;
        return object;
    }
    void ship_at(LONG x, LONG y)
    {
        playerShip = place(&worldList, TYPE_SHIP, x, y, shipShape, 5);
    }
};

// The first seed from which the draws modulo the given numbers come out as
// wanted, -1 meaning "anything but 0".
ULONG seed_for(std::vector<std::pair<LONG, LONG>> draws)
{
    // Tries seeds from 0 upwards and replays the whole pattern for each. There is no upper limit,
    // so a pattern that no seed produces would hang the test.
    for (ULONG seed = 0;; ++seed) {
        seed_random(seed);
        bool fits = true;
        for (const auto& [modulus, wanted] : draws) {
            const LONG value = next_random() % modulus;
            // Each number is used up whether or not it fits, so the n-th entry always speaks of
            // the n-th draw. Modulus 1 with wanted 0 fits any number, which lets a caller step
            // over a draw.
            fits = fits && (wanted < 0 ? value != 0 : value == wanted);
        }
        if (fits) {
            // The generator has already moved past the pattern here, so callers must seed again
            // with the result before they run the code under test.
            return seed;
        }
    }
}

}  // namespace

TEST_F(Enemies, TurnTowardsTakesTheShortWayToOneOfEightDirections)
{
    struct Case {
        POINTL from;
        LONG facing;
        LONG turned;
    };
    // Toward (1000, 1000) in steps of 5.
    const Case cases[] = {
        // from            facing  turned
        {{500, 500},         0,      5},    // 45, up the short way
        {{500, 500},       350,    355},    // 45, the long way round is 305: go up
        {{500, 500},        45,     45},    // on it
        {{1500, 500},      100,    105},    // 135
        {{1500, 1500},       0,     -5},    // 225, more than half a turn: go down
        {{500, 1500},       10,      5},    // 315
        {{500, 1000},       90,     85},    // level with it, to its left: 0
        {{1500, 1000},     180,    180},    // to its right: 180
        {{1000, 500},      300,    305},    // straight below: 90
        {{1000, 1500},     260,    265},    // straight above: 270
        {{1000, 1000},       0,     -5},    // on the very point: 270
    };
    // The direction to the target is rounded to a multiple of 45 degrees, and the sign of the step
    // depends on the plain difference. From 350 to 45 that is 305, more than half a turn, so the
    // facing goes up through 360 and not down.
    for (const Case& c : cases) {
        GameObject* object = create_object(TYPE_FIGHTER, c.from.x, c.from.y, c.facing, 0.0f, DRAW_POLYLINE, 0,
                                           CLR_BLUE, fighterShape, 5);
        turn_towards(object, 1000, 1000, 5);
        // The facing is read before any draw, so a step down from 0 is expected as -5 and not as
        // 355.
        EXPECT_EQ(object->facing, c.turned) << c.from.x << "," << c.from.y << " facing " << c.facing;
        destroy_object(object);
    }
}

TEST_F(Enemies, AFighterSwingsOntoTheShipAndAGunshipOscillatesAroundIt)
{
    struct Case {
        LONG facing;
        LONG step;
        // One entry per tick; the length of the list sets how many ticks are played.
        std::vector<LONG> facings;
    };
    // Step 5 meets 45 exactly and then holds still. Step 10 from 40 jumps to 50, then back to 40,
    // and so on, because 45 is never hit. All rows use a fighter object, since only the step makes
    // the difference.
    const Case cases[] = {
        {0, 5, {5, 10, 15, 20, 25, 30, 35, 40, 45, 45, 45}},
        {350, 5, {355, 0, 5, 10}},      // 360 is drawn as 0
        {40, 10, {50, 40, 50, 40}},     // no clamping near the target
    };
    for (const Case& c : cases) {
        GameObject* object = create_object(TYPE_FIGHTER, 500, 500, c.facing, 0.0f, DRAW_POLYLINE, 0, CLR_BLUE,
                                           fighterShape, 5);
        std::vector<LONG> facings;
        for (size_t i = 0; i < c.facings.size(); ++i) {
            turn_towards(object, 1000, 1000, c.step);
            // Drawing brings the facing back into one turn, so 355 + 5 becomes 0 before the next
            // steering step reads it. Without this call the list would show 360.
            draw_object(noSurface, object);
            facings.push_back(object->facing);
        }
        EXPECT_EQ(facings, c.facings);
        destroy_object(object);
    }
}

TEST_F(Enemies, RocksOnlySpin)
{
    GameObject* rock = enemy(TYPE_ROCK_MEDIUM, 700, 700, 10, rockShapeMedium6, 6, 3.0f);
    // The spin was drawn at random when the rock was made, so it has to be read rather than
    // written as a number.
    const LONG spin = rock->spin;
    run_behaviour(rock);
    EXPECT_EQ(rock->facing, 10 + spin);
    EXPECT_EQ(rock->speed, 3.0f);
    // Only the rock's own node is left, so the behaviour has fired or released nothing.
    EXPECT_EQ(nodeCount, 1);
}

TEST_F(Enemies, ASatelliteTurnsAndFiresThreeWays)
{
    GameObject* satellite = enemy(TYPE_SATELLITE, 600, 700, 10, satelliteShape, 8);
    // A first number that divides by 70 makes the satellite fire on this very tick.
    seed_random(seed_for({{70, 0}}));
    run_behaviour(satellite);
    EXPECT_EQ(satellite->facing, 15);
    std::vector<LONG> facings;
    for (const GameObject* shot : objects_of(worldList)) {
        if (shot->type != TYPE_SHOT) {
            continue;
        }
        // The list is walked newest first, so the facings come out in reverse. The volley starts
        // at the facing after the turn, 15, and the other two shots follow 120 degrees apart, at
        // 135 and 255.
        facings.push_back(shot->facing);
        EXPECT_EQ(shot->x, 600);
        EXPECT_EQ(shot->y, 700);
        EXPECT_EQ(shot->speed, 30.0f);
        EXPECT_EQ(shot->color, CLR_CYAN);
        EXPECT_GE(shot->life, 30);
        EXPECT_LE(shot->life, 39);
    }
    // Added at the front: the last made comes first.
    EXPECT_EQ(facings, (std::vector<LONG>{255, 135, 15}));
}

TEST_F(Enemies, EveryShotOfAVolleyIsHeard)
{
    GameObject* satellite = enemy(TYPE_SATELLITE, 600, 700, 10, satelliteShape, 8);
    seed_random(seed_for({{70, 0}}));
    // Declared before the behaviour runs, so that it is in place when the shots are fired. Three
    // events are expected, not one for the volley.
    const HeardEvents heard;
    run_behaviour(satellite);
    EXPECT_EQ(heard.count(PlayEvent::EnemyShot), 3);
}

TEST_F(Enemies, AHostileSatelliteFiresRedAndSparklesByDetail)
{
    struct Case {
        LONG large, medium, small;
        int sparkles;
    };
    // The sparkles drop from 2 to 1 to 0 as the large burst size goes from 36 to 18 to 9; the
    // small size stays at 9 throughout.
    const Case cases[] = {{36, 18, 9, 2}, {18, 18, 9, 1}, {9, 9, 9, 0}};
    for (const Case& c : cases) {
        reset_play_state();
        // The burst sizes are set after the reset, so that the reset cannot overwrite the row's
        // values.
        burstLarge = c.large;
        burstMedium = c.medium;
        burstSmall = c.small;
        GameObject* hostile = enemy(TYPE_HOSTILE_SATELLITE, 600, 700, 0, satelliteShape, 8);
        seed_random(seed_for({{18, 0}}));
        run_behaviour(hostile);
        EXPECT_EQ(hostile->facing, 20);
        EXPECT_EQ(count_type(effectList, TYPE_PARTICLE), c.sparkles);
        ASSERT_EQ(count_type(worldList, TYPE_SHOT), 3);
        // The head is the shot made last, so one look stands for the volley's colour and speed.
        EXPECT_EQ(worldList.head->object->color, CLR_RED);
        EXPECT_EQ(worldList.head->object->speed, 34.0f);
    }
}

// Follows a factory through two events. The first only charges it, with a faster spin and a dark
// red colour as the warning; the second releases the rocks and puts spin and colour back.
TEST_F(Enemies, AFactoryChargesThenReleasesFourRocks)
{
    level = 200;  // an event on every tick
    GameObject* factory = enemy(TYPE_FACTORY, 800, 900, 0, factoryShape, 8, 6.0f);
    seed_random(seed_for({{200, -1}, {20, -1}}));
    run_behaviour(factory);
    EXPECT_EQ(factory->spin, 30);
    EXPECT_EQ(factory->color, CLR_DARKRED);
    // The facing moved by 5, the old spin, although the spin is already 30. The turn therefore
    // comes before the charge within a tick.
    EXPECT_EQ(factory->facing, 5);
    EXPECT_EQ(count_type(worldList, TYPE_ROCK_SMALL), 0);

    run_behaviour(factory);
    // This tick turns by the charged spin, 5 + 30 = 35, before the spin falls back to 5.
    EXPECT_EQ(factory->facing, 35);
    EXPECT_EQ(factory->spin, 5);
    EXPECT_EQ(factory->color, CLR_BROWN);
    EXPECT_EQ(count_type(worldList, TYPE_ROCK_SMALL), 4);
    EXPECT_EQ(targetsLeft, 5);
    for (const GameObject* rock : objects_of(worldList)) {
        if (rock->type == TYPE_ROCK_SMALL) {
            EXPECT_EQ(rock->x, 800);
            EXPECT_EQ(rock->y, 900);
            EXPECT_EQ(rock->speed, 3.0f);
            EXPECT_EQ(rock->color, CLR_BROWN);
            EXPECT_EQ(rock->pointCount, 4);
        }
    }
}

TEST_F(Enemies, ACrowdedFieldStopsTheFactoryButNotItsDraws)
{
    level = 200;
    GameObject* factory = enemy(TYPE_FACTORY, 800, 900, 0, factoryShape, 8);
    // Set after the factory is placed, because enemy adds one to the count.
    targetsLeft = 40;
    const ULONG seed = seed_for({{200, -1}, {20, -1}});
    seed_random(seed);
    for (int tick = 0; tick < 50; ++tick) {
        run_behaviour(factory);
        // At level 200 an uncrowded factory would have charged on the first tick and shown a spin
        // of 30.
        EXPECT_EQ(factory->spin, 5);
    }
    // The next number marks how far the sequence has moved after 50 ticks, which is compared below
    // with a second run.
    const LONG crowded = next_random();
    // With no chance of an event the draws are the same.
    reset_play_state();
    level = 0;
    factory = enemy(TYPE_FACTORY, 800, 900, 0, factoryShape, 8);
    // The same seed makes the two runs comparable: equal next numbers mean that a crowded factory
    // and one with no chance of an event use up the same draws.
    seed_random(seed);
    for (int tick = 0; tick < 50; ++tick) {
        run_behaviour(factory);
    }
    EXPECT_EQ(next_random(), crowded);
}

TEST_F(Enemies, AfterGameOverFactoriesOnlySpinAndPolygunzzCoast)
{
    gameOver = 1;
    GameObject* factory = enemy(TYPE_FACTORY, 800, 900, 0, factoryShape, 8);
    GameObject* fighter = enemy(TYPE_FIGHTER, 300, 300, 0, fighterShape, 5);
    GameObject* gunship = enemy(TYPE_GUNSHIP, 300, 300, 0, gunshipShape, 7);
    seed_random(9);
    // Remembers the first number of this seed, then seeds again. If any behaviour drew a number in
    // the loop, the later comparison would meet a different one.
    const LONG next = next_random();
    seed_random(9);
    for (int tick = 0; tick < 10; ++tick) {
        run_behaviour(factory);
        run_behaviour(fighter);
        run_behaviour(gunship);
    }
    EXPECT_EQ(next_random(), next);  // nothing drawn
    // Ten ticks at the factory's spin of 5 make 50, while the two hunters keep their facing of 0.
    EXPECT_EQ(factory->facing, 50);
    EXPECT_EQ(fighter->facing, 0);
    EXPECT_EQ(gunship->facing, 0);
}

// Replays one tick of each hunter against the known random sequence. The seed forces both thrust
// and gun, and the checks then read the numbers in the order the behaviour must have used them:
// thrust, particles, gun, and a life for each shot.
TEST_F(Enemies, PolygunzzThrustWithYellowExhaustAndShoot)
{
    struct Case {
        LONG type;
        const POINTL* shape;
        LONG points;
        LONG turn;
        LONG thrustChance;
        LONG gunChance;
        LONG maxExhaustSpeed;
        int shots;
    };
    const Case cases[] = {
        // type          shape         n  turn thrust gun  exhaust  shots
        {TYPE_FIGHTER,  fighterShape, 5,  5,   20,    50,  37,      1},
        {TYPE_GUNSHIP,  gunshipShape, 7, 10,   10,    40,  35,      2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        reset_play_state();
        exhaustCount = 3;
        ship_at(1000, 1000);
        GameObject* object = enemy(c.type, 500, 500, 0, c.shape, c.points);
        // Copied before the run, so the particles are checked against the nose as it stood before
        // the behaviour.
        const POINTL nose = object->screen[0];
        // Thrust, three exhaust particles (three draws each), then the gun.
        std::vector<std::pair<LONG, LONG>> draws = {{c.thrustChance, 0}};
        // Three particles take three draws each. Modulus 1 accepts any number, so these nine
        // entries only move the pattern on to the gun's draw, the eleventh.
        for (int i = 0; i < 9; ++i) {
            draws.push_back({1, 0});
        }
        draws.push_back({c.gunChance, 0});
        // Holds the same numbers the behaviour will get, without using them up, so they can be
        // read again after the run.
        Draws expected(seed_for(draws));
        run_behaviour(object);
        EXPECT_EQ(object->facing, c.turn);
        EXPECT_GT(object->speed, 0.0f);
        expected.skip(1);
        // Made first is last in the list. Each particle draws its angle, its
        // life, then its speed.
        std::vector<GameObject*> particles = objects_of(effectList);
        ASSERT_EQ(particles.size(), 3u);
        for (auto it = particles.rbegin(); it != particles.rend(); ++it) {
            const GameObject* particle = *it;
            EXPECT_EQ(particle->color, CLR_YELLOW);
            EXPECT_EQ(particle->x, nose.x);
            EXPECT_EQ(particle->y, nose.y);
            // The exhaust leaves at 160 to 199 degrees from the facing, which is a narrow spread
            // around straight back.
            EXPECT_EQ(particle->facing, c.turn + 160 + expected.next(40));
            EXPECT_EQ(particle->life, expected.next(4) + 3);
            // Speeds run from 28 to the maximum. A fighter's 37 gives 37 - 27 = 10 possible
            // values, 28 to 37; a gunship's 35 gives 8.
            EXPECT_EQ(particle->speed, static_cast<float>(expected.next(c.maxExhaustSpeed - 27) + 28));
        }
        // Steps over the gun's own draw, so that the next numbers are the lives of the shots.
        expected.skip(1);
        std::vector<GameObject*> shots;
        for (GameObject* shot : objects_of(worldList)) {
            if (shot->type == TYPE_SHOT) {
                // Inserting at the front restores the firing order, which the life draws and the
                // muzzle points below depend on.
                shots.insert(shots.begin(), shot);
            }
        }
        ASSERT_EQ(shots.size(), static_cast<size_t>(c.shots));
        for (size_t i = 0; i < shots.size(); ++i) {
            const GameObject* shot = shots[i];
            EXPECT_EQ(shot->color, CLR_PALEGRAY);
            EXPECT_EQ(shot->speed, 29.0f);
            EXPECT_EQ(shot->facing, c.turn);
            EXPECT_EQ(shot->life, expected.next(10) + 30);
            // The nose, or the gunship's two wing tips in turn.
            const POINTL from = object->screen[i == 0 ? 0 : 4];
            EXPECT_EQ(shot->x, from.x);
            EXPECT_EQ(shot->y, from.y);
        }
    }
}

// A new limit from 1 to 3 is drawn before each rock. The first is always made; a second needs a
// limit of 2 or 3, so one rock alone has a chance of 1/3. A third needs a limit of 3, which gives
// 2/3 x 1/3 = 2/9 and leaves 4/9 for exactly two.
TEST_F(Enemies, AMediumRockBreaksIntoOneToThreeYellowSmallRocks)
{
    std::map<int, int> outcomes;
    for (ULONG seed = 0; seed < 900; ++seed) {
        reset_play_state();
        seed_random(seed);
        break_rock(400, 500, TYPE_ROCK_MEDIUM);
        const int made = count_type(worldList, TYPE_ROCK_SMALL);
        ++outcomes[made];
        // The count starts at 0 after the reset and ends at the number made, so break_rock adds
        // the new rocks but does not take off the broken one.
        EXPECT_EQ(targetsLeft, made);
        EXPECT_EQ(nodeCount, made);
        for (const GameObject* rock : objects_of(worldList)) {
            EXPECT_EQ(rock->color, CLR_YELLOW);
            EXPECT_GE(rock->speed, 2.0f);
            EXPECT_LE(rock->speed, 17.0f);
            EXPECT_EQ(rock->x, 400);
        }
    }
    // Exactly three different counts must turn up in the 900 runs, and the entries read below are
    // 1, 2 and 3.
    ASSERT_EQ(outcomes.size(), 3u);
    // Chances 1/3, 4/9 and 2/9.
    EXPECT_NEAR(outcomes[1] / 900.0, 3.0 / 9, 0.05);
    EXPECT_NEAR(outcomes[2] / 900.0, 4.0 / 9, 0.05);
    EXPECT_NEAR(outcomes[3] / 900.0, 2.0 / 9, 0.05);
}

// An even first number drops pickups and the second then chooses the kind. Kind 0 gives all five,
// and kinds 3 and 4 both give a shield, so once something drops a shield appears in 3 of 7 cases
// and each other pickup in 2 of 7.
TEST_F(Enemies, ALargeRockLeavesFourFragmentsAndMaybePickups)
{
    struct Case {
        LONG drop;  // rand() % 2
        LONG kind;  // rand() % 7
        std::vector<LONG> pickups;  // as made
    };
    const Case cases[] = {
        {0, 0, {TYPE_PICKUP_RANGE, TYPE_PICKUP_REAR_GUN, TYPE_PICKUP_SHIELD, TYPE_PICKUP_RAPID_FIRE,
                TYPE_PICKUP_TWIN_GUN}},
        {0, 1, {TYPE_PICKUP_RANGE}},
        {0, 2, {TYPE_PICKUP_REAR_GUN}},
        {0, 3, {TYPE_PICKUP_SHIELD}},
        {0, 4, {TYPE_PICKUP_SHIELD}},
        {0, 5, {TYPE_PICKUP_RAPID_FIRE}},
        {0, 6, {TYPE_PICKUP_TWIN_GUN}},
        {1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        reset_play_state();
        // Kind -1 marks the row without a drop, where no second number is drawn for the kind, so
        // only the first is fixed.
        if (c.kind < 0) {
            seed_random(seed_for({{2, 1}}));
        } else {
            seed_random(seed_for({{2, 0}, {7, c.kind}}));
        }
        break_rock(400, 500, TYPE_ROCK_LARGE);
        std::vector<LONG> pickups;
        int fragments = 0;
        for (const GameObject* object : objects_of(worldList)) {
            EXPECT_EQ(object->x, 400);
            EXPECT_EQ(object->y, 500);
            // The range test relies on the pickup type numbers lying together, with the twin gun
            // first and rapid fire last.
            if (object->type >= TYPE_PICKUP_TWIN_GUN && object->type <= TYPE_PICKUP_RAPID_FIRE) {
                pickups.insert(pickups.begin(), object->type);
                EXPECT_EQ(object->life, 355);
                EXPECT_EQ(object->color, CLR_PALEGRAY);
                EXPECT_GE(object->speed, 2.0f);
                EXPECT_LE(object->speed, 5.0f);
                continue;
            }
            ++fragments;
            if (object->type == TYPE_ROCK_SMALL) {
                EXPECT_EQ(object->color, CLR_BROWN);
                EXPECT_EQ(object->pointCount, 4);
            } else {
                ASSERT_EQ(object->type, TYPE_ROCK_MEDIUM);
                // The two sorts of medium rock share a type, so the number of points is what tells
                // which colour to expect.
                EXPECT_EQ(object->color, object->pointCount == 6 ? CLR_DARKGREEN : CLR_GREEN);
            }
        }
        EXPECT_EQ(pickups, c.pickups);
        EXPECT_EQ(fragments, 4);
        // Pickups leave the count alone: in the row with all five, nine objects are made but only
        // the four rocks are targets.
        EXPECT_EQ(targetsLeft, 4);
    }
}

namespace {

// A rock or pickup as its maker must have drawn it.
struct Made {
    // The fields hold what the random numbers decide, plus type and colour, so that a whole list
    // of new objects can be compared in one step.
    LONG type;
    float speed;
    LONG facing;
    LONG spin;           // -1 for pickups, which draw none
    LONG firstOutlineX;  // -1 for pickups, whose outline is fixed
    LONG color;

    // Compares all the fields, the speed exactly. That works because the speeds are small whole
    // numbers, which a float holds without rounding.
    bool operator==(const Made&) const = default;
};

// Lets GoogleTest print readable values when two lists differ. It must stay in the namespace of
// Made to be found.
std::ostream& operator<<(std::ostream& out, const Made& m)
{
    return out << "{type " << m.type << " speed " << m.speed << " facing " << m.facing << " spin " << m.spin
               << " outline " << m.firstOutlineX << " colour " << m.color << "}";
}

// Rocks draw their outline (two numbers a point), speed, facing, then the
// factory's spin.
Made expected_rock(Draws& draws, LONG type, LONG points, LONG radius, LONG speeds, LONG slowest, LONG spins,
                   LONG color)
{
    // The first number becomes the x of point 0, which lies at 0 degrees, so the radius appears
    // unchanged. For size 50 it runs from 25 to 74.
    const LONG firstX = draws.next(radius) + radius / 2;
    // Passes over the rest of the outline: a rock of 4 points takes 8 numbers, one of which is
    // already read, so 7 are skipped.
    draws.skip(2 * points - 1);
    const float speed = static_cast<float>(draws.next(speeds) + slowest);
    const LONG facing = draws.next(360);
    return {type, speed, facing, draws.next(spins) + 1, firstX, color};
}

std::vector<Made> made_in_order(const ObjectList& list)
{
    std::vector<Made> made;
    for (const GameObject* object : objects_of(list)) {
        // Only rocks have a random spin and outline here. For a pickup both fields become -1, to
        // match what the expected list holds.
        const bool rock = object->type == TYPE_ROCK_MEDIUM || object->type == TYPE_ROCK_SMALL;
        made.insert(made.begin(), Made{object->type, object->speed, object->facing, rock ? object->spin : -1,
                                       rock ? object->model[0].x : -1, object->color});
    }
    return made;
}

}  // namespace

TEST_F(Enemies, ALargeRockDrawsItsDropThenEachPickupThenEachFragment)
{
    // Two starts cover the extremes, all five pickups and none, so the fragments are checked both
    // after a long run of draws and directly after the drop.
    for (const std::vector<std::pair<LONG, LONG>>& start : {std::vector<std::pair<LONG, LONG>>{{2, 0}, {7, 0}},
                                                            std::vector<std::pair<LONG, LONG>>{{2, 1}}}) {
        reset_play_state();
        Draws draws(seed_for(start));
        std::vector<Made> expected;
        // The expected list must take its numbers in the very order break_rock does. One draw too
        // many or too few here would shift everything that follows.
        if (draws.next(2) == 0) {
            draws.skip(1);  // k = 0: all five pickups
            for (LONG type : {TYPE_PICKUP_RANGE, TYPE_PICKUP_REAR_GUN, TYPE_PICKUP_SHIELD, TYPE_PICKUP_RAPID_FIRE,
                              TYPE_PICKUP_TWIN_GUN}) {
                const float speed = static_cast<float>(draws.next(4) + 2);
                expected.push_back({type, speed, draws.next(360), -1, -1, CLR_PALEGRAY});
            }
        }
        for (int i = 0; i < 4; ++i) {
            // Each fragment first draws its sort: 2 gives a small rock, 1 a medium one with six
            // points and 0 a medium one with eight. The speeds are then 4 to 23, 6 to 15 and 4 to
            // 11.
            switch (draws.next(3)) {
            case 2:
                expected.push_back(expected_rock(draws, TYPE_ROCK_SMALL, 4, 50, 20, 4, 25, CLR_BROWN));
                break;
            case 1:
                expected.push_back(expected_rock(draws, TYPE_ROCK_MEDIUM, 6, 70, 10, 6, 15, CLR_DARKGREEN));
                break;
            default:
                expected.push_back(expected_rock(draws, TYPE_ROCK_MEDIUM, 8, 80, 8, 4, 15, CLR_GREEN));
                break;
            }
        }
        const LONG after = draws.next();
        break_rock(400, 500, TYPE_ROCK_LARGE);
        EXPECT_EQ(made_in_order(worldList), expected);
        // Matching the next number shows that break_rock stopped at the same place in the
        // sequence, with no extra draw at its end.
        EXPECT_EQ(next_random(), after);
    }
}

TEST_F(Enemies, AMediumRockDrawsAFreshCountBeforeEachSmallRock)
{
    for (ULONG seed = 0; seed < 40; ++seed) {
        reset_play_state();
        Draws draws(seed);
        std::vector<Made> expected;
        // The limit is drawn anew on each pass, and the check that ends the loop uses up a number
        // too. With draws of 1 and then 0 the limits are 2 and 1, so one rock is made and the loop
        // stops.
        while (static_cast<LONG>(expected.size()) < draws.next(3) + 1) {
            expected.push_back(expected_rock(draws, TYPE_ROCK_SMALL, 4, 50, 16, 2, 25, CLR_YELLOW));
        }
        const LONG after = draws.next();
        break_rock(400, 500, TYPE_ROCK_MEDIUM);
        EXPECT_EQ(made_in_order(worldList), expected) << "seed " << seed;
        EXPECT_EQ(next_random(), after) << "seed " << seed;
    }
}

TEST_F(Enemies, OnlyLargeAndMediumRocksBreak)
{
    for (LONG type : {TYPE_ROCK_SMALL, TYPE_SATELLITE, TYPE_FACTORY}) {
        // A type that does not break must leave both the lists and the target count untouched.
        break_rock(400, 500, type);
    }
    EXPECT_EQ(nodeCount, 0);
    EXPECT_EQ(targetsLeft, 0);
}
