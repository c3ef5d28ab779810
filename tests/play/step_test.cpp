// The game step: intro zoom, arrivals, shield decay, game over, level clear
// and level advance, and the repaint of a paused game.
#include <vector>

#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "objects/draw.h"
#include "objects/lists.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "play/state.h"
#include "play/step.h"
#include "play/world.h"
#include "play_fixture.h"
#include "tests/support/pm_fixture.h"

namespace {

// The last point repeats the first to close the outline, and the corners lie 100 units from the
// centre. An unturned rock at (300, 300) reaches from 200 to 400 along its middle row.
constexpr POINTL diamond[5] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}, {100, 0}};

// Puts a ship at rest into the world before a test begins, on a base that supplies a real client
// window for the paint checks. The tests add what they need and call game_step by hand, one call
// per tick. Placing an object does not count it as a target, so a helper that adds one must raise
// targetsLeft too.
class GameStep : public PlayWindowTest {
protected:
    void SetUp() override
    {
        PlayWindowTest::SetUp();
        playerShip = place(&worldList, TYPE_SHIP, 1000, 1000, shipShape, 5);
    }
    // A life of 0 is a live rock with no countdown. Any other value runs down by one a tick and
    // the rock is removed on the tick that starts at 2, so rock(300, 300, 2) goes in the next step
    // without a shot or points.
    GameObject* rock(LONG x, LONG y, LONG life = 0)
    {
        GameObject* object = place(&worldList, TYPE_ROCK_LARGE, x, y, diamond, 5, 0, 0.0f, life);
        ++targetsLeft;
        return object;
    }
    GameObject* shot_with_tip_at(LONG x, LONG y, LONG facing = 0)
    {
        // Flying along +x or -x; its move this tick brings the tip there.
        const LONG back = facing == 0 ? -66 : 66;
        return place(&worldList, TYPE_SHOT, x + back, y, shotShape, 2, facing, 40.0f, 30, DRAW_SEGMENTS);
    }
    // A node that never expires, beside the ship.
    void keep_one_effect()
    {
        // The life of 0 keeps the node from expiring, so with the ship the two lists hold exactly
        // two nodes for as long as a test needs.
        place(&effectList, TYPE_INERT, 300, 300, particleShape, 1, 0, 0.0f, 0, DRAW_PIXEL);
    }
    bool client_invalid()
    {
        QMSG message;
        // The last argument leaves the message in place. Presentation Manager reports WM_PAINT for
        // as long as part of the window is invalid, so finding one here means that a repaint is
        // due.
        return WinPeekMsg(test_anchor_block(), &message, clientWindow, WM_PAINT, WM_PAINT, 0) == TRUE;
    }
    // Lets the window procedure handle pending paints until none is left. Call it just before a
    // step, so that a later client_invalid() speaks of that step and not of an older repaint.
    void validate_client()
    {
        QMSG message;
        while (WinPeekMsg(test_anchor_block(), &message, clientWindow, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            WinDispatchMsg(test_anchor_block(), &message);
        }
    }
};

}  // namespace

// The scale is half the timer, rounded down and at least 1: timer 25 gives 12, 24 gives 12, 23
// gives 11, and the last tick's 1 / 2 = 0 is raised to 1.
TEST_F(GameStep, TheIntroZoomsEverythingInOverTwentyFiveTicks)
{
    start_test_game();
    ASSERT_EQ(stateTimer, 25);
    std::vector<LONG> scales;
    // The pointer may be kept across the loop because the glyph has 80 ticks to live and the intro
    // takes 25 of them.
    GameObject* glyph = effectList.head->object;
    const LONG targets = targetsLeft;
    for (int tick = 0; tick < 25; ++tick) {
        game_step(noSurface);
        scales.push_back(playerShip->scale);
        EXPECT_EQ(glyph->scale, playerShip->scale);
    }
    EXPECT_EQ(scales, (std::vector<LONG>{12, 12, 11, 11, 10, 10, 9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1,
                                         1, 1}));
    EXPECT_EQ(stateTimer, 0);
    EXPECT_EQ(glyph->life, 80 - 25);
    EXPECT_EQ(targetsLeft, targets);
    // The intro drew magnified and never the rotated way.
    EXPECT_EQ(playerShip->drawn, 0);
    game_step(noSurface);
    EXPECT_EQ(playerShip->drawn, 1);
}

// Three intro ticks must age and turn the objects while no enemy fires and no new effect appears.
TEST_F(GameStep, TheIntroRunsOutTheLivesButNotTheBehaviours)
{
    start_test_game();
    GameObject* spark = place(&effectList, TYPE_PARTICLE, 500, 500, particleShape, 1, 0, 5.0f, 4, DRAW_PIXEL);
    (void)spark;
    LONG large = 0;
    LONG facing = 0;
    for (GameObject* object : objects_of(worldList)) {
        if (object->type == TYPE_ROCK_LARGE && large == 0) {
            // Takes the first large rock that has a spin. If there is none, large stays 0 and the
            // check of the turning is skipped.
            large = object->spin;
            facing = object->facing;
        }
    }
    // Counted with the spark in it, so one less afterwards means that the spark went and nothing
    // was added.
    const int particles = count_type(effectList, TYPE_PARTICLE);
    game_step(noSurface);
    game_step(noSurface);
    game_step(noSurface);
    // The spark (life 4) is gone; nothing was fired, nothing exploded.
    EXPECT_EQ(count_type(effectList, TYPE_PARTICLE), particles - 1);
    EXPECT_EQ(count_type(worldList, TYPE_SHOT), 0);
    if (large != 0) {
        bool turned = false;
        for (GameObject* object : objects_of(worldList)) {
            // One spin is added per tick, with wrap-around: facing 350 and spin 4 give (350 + 12)
            // % 360 = 2 after three ticks.
            turned = turned || (object->type == TYPE_ROCK_LARGE && object->facing == (facing + 3 * large) % 360);
        }
        EXPECT_TRUE(turned);
    }
}

// The three arrival tests take one random number each even when too few targets are left or the
// game is over. After one step the generator must therefore stand at its fourth number.
TEST_F(GameStep, ArrivalTestsAreDrawnOnEveryTick)
{
    struct Case {
        LONG targets;
        LONG over;
    };
    for (const Case c : {Case{1, 0}, Case{5, 0}, Case{1, 1}}) {
        targetsLeft = c.targets;
        gameOver = c.over;
        // Leaves enough of the countdown that the step with gameOver set does not go back to the
        // title.
        gameOverTimer = 100;
        seed_random(77);
        next_random();
        next_random();
        next_random();
        const LONG fourth = next_random();
        seed_random(77);
        game_step(noSurface);
        EXPECT_EQ(next_random(), fourth);
    }
}

// Replays the step's random numbers one by one. An arrival takes its own numbers before the next
// kind is tested, and y is drawn ahead of x, so a change in the order of the draws breaks this
// test.
TEST_F(GameStep, ArrivalsDrawTheirPlaceRightAfterTheirOwnTest)
{
    level = 1000;  // the fighter's test always holds
    for (int i = 0; i < 6; ++i) {
        rock(100 + 50 * i, 1500);
    }
    // A seed on which the factory's and the gunship's tests hold as well.
    ULONG seed = 0;
    for (;; ++seed) {
        seed_random(seed);
        if (next_random() % 2500 != 0) {
            continue;
        }
        // Skips what lies between the factory's test and the gunship's: four numbers for the
        // factory, one for the fighter's test and two for the fighter's place.
        for (int i = 0; i < 4 + 1 + 2; ++i) {
            next_random();
        }
        if (next_random() % 1500 == 0) {
            break;
        }
    }
    // Draws works out the expected numbers ahead, while the step below still starts from the same
    // seed.
    Draws draws(seed);
    draws.skip(1);
    const float factorySpeed = static_cast<float>(draws.next(8) + 4);
    const LONG factoryFacing = draws.next(360);
    const LONG factoryY = draws.edge();
    const LONG factoryX = draws.edge();
    draws.skip(1);
    const LONG fighterY = draws.edge();
    const LONG fighterX = draws.next(2000);
    draws.skip(1);
    const LONG gunshipY = draws.next(2000);
    const LONG gunshipX = draws.edge();
    const LONG after = draws.next();

    game_step(noSurface);
    // Equal only if the step drew exactly as many numbers as were predicted.
    EXPECT_EQ(next_random(), after);
    // Six rocks and three arrivals, each of which has to raise the counter.
    EXPECT_EQ(targetsLeft, 9);
    // Each went to the front: the gunship, the fighter, the factory.
    const std::vector<GameObject*> world = objects_of(worldList);
    ASSERT_GE(world.size(), 3u);
    const GameObject* gunship = world[0];
    const GameObject* fighter = world[1];
    const GameObject* factory = world[2];
    EXPECT_EQ(factory->type, TYPE_FACTORY);
    EXPECT_EQ(factory->speed, factorySpeed);
    EXPECT_EQ(factory->facing, factoryFacing);
    EXPECT_EQ(factory->y, factoryY);
    EXPECT_EQ(factory->x, factoryX);
    EXPECT_EQ(factory->color, CLR_BROWN);
    EXPECT_EQ(fighter->type, TYPE_FIGHTER);
    EXPECT_EQ(fighter->y, fighterY);
    EXPECT_EQ(fighter->x, fighterX);
    EXPECT_EQ(fighter->facing, 0);
    EXPECT_EQ(gunship->type, TYPE_GUNSHIP);
    // The gunship still stands where it was drawn although its speed is 4, so arrivals are placed
    // after the tick's moves.
    EXPECT_EQ(gunship->y, gunshipY);
    EXPECT_EQ(gunship->x, gunshipX);
    EXPECT_EQ(gunship->speed, 4.0f);
    EXPECT_EQ(gunship->color, CLR_CYAN);
}

// Tests both sides of the limit: five targets let nothing in for twenty ticks, and a sixth lets a
// fighter in on the next one, which makes seven.
TEST_F(GameStep, EnemiesArriveOnlyWhileMoreThanFiveTargetsAreLeft)
{
    level = 1000;  // a fighter on every tick that allows one
    for (int i = 0; i < 5; ++i) {
        rock(100 + 50 * i, 1500);
    }
    for (int tick = 0; tick < 20; ++tick) {
        game_step(noSurface);
    }
    EXPECT_EQ(count_type(worldList, TYPE_FIGHTER), 0);
    EXPECT_EQ(targetsLeft, 5);
    rock(500, 1700);
    game_step(noSurface);
    ASSERT_EQ(count_type(worldList, TYPE_FIGHTER), 1);
    EXPECT_EQ(targetsLeft, 7);
    const GameObject* fighter = worldList.head->object;
    EXPECT_TRUE(fighter->y == 0 || fighter->y == 2000);
    EXPECT_EQ(fighter->color, CLR_BLUE);
    EXPECT_EQ(fighter->speed, 4.0f);
    EXPECT_EQ(walked_targets(), targetsLeft);
}

TEST_F(GameStep, ShieldDecaysByOneAndNeverStaysNegative)
{
    // Keeps a target in the world, so that the steps do not count as a cleared level.
    rock(200, 200);
    struct Case {
        LONG before;
        LONG after;
    };
    // A shielded collision can leave the shield below zero, hence the -7, which the step must
    // bring to 0 and not to -8.
    for (const Case c : {Case{1, 0}, Case{0, 0}, Case{-7, 0}, Case{600, 599}}) {
        shield = c.before;
        game_step(noSurface);
        EXPECT_EQ(shield, c.after) << c.before;
    }
}

// The rock expires inside the step. Clearing levelActive is what keeps the second step from giving
// the burst and texts again.
TEST_F(GameStep, TheLastTargetGivesTheClearBurstAndTextsOnce)
{
    score = 345;
    rock(300, 300, 2);
    game_step(noSurface);
    EXPECT_EQ(targetsLeft, 0);
    EXPECT_EQ(levelActive, 0);
    EXPECT_EQ(count_type(effectList, TYPE_PARTICLE), 100);
    EXPECT_EQ(text_at(1200), as_glyphs("level 01 clear"));
    EXPECT_EQ(text_at(800), as_glyphs("score 00345"));
    const int glyphs = count_type(effectList, TYPE_GLYPH);
    game_step(noSurface);
    EXPECT_EQ(count_type(effectList, TYPE_PARTICLE), 100);
    EXPECT_EQ(count_type(effectList, TYPE_GLYPH), glyphs);
    EXPECT_EQ(level, 1);
}

// The ship is moved, turned and set going first, so that the advance has something to undo.
TEST_F(GameStep, TheNextLevelWaitsForTheLastEffectThenStarts)
{
    playerShip->x = 400;
    playerShip->y = 300;
    playerShip->facing = 77;
    playerShip->heading = 77;
    playerShip->speed = 9.0f;
    rock(1500, 1500, 2);
    int ticks = 0;
    while (level == 1 && ticks < 200) {
        // Clears older paint requests before each step, so that the invalid window found after the
        // loop comes from the step that advanced the level.
        validate_client();
        game_step(noSurface);
        ++ticks;
    }
    // The clear texts live 80 ticks: the advance comes on the 80th tick.
    EXPECT_EQ(ticks, 80);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(stateTimer, 25);
    EXPECT_EQ(levelActive, 1);
    EXPECT_GT(targetsLeft, 0);
    EXPECT_TRUE(client_invalid());
    // Back at the centre, at rest, facing where it faced.
    EXPECT_EQ(playerShip->x, 1000);
    EXPECT_EQ(playerShip->y, 1000);
    EXPECT_EQ(playerShip->speed, 0.0f);
    EXPECT_EQ(playerShip->facing, 77);
    EXPECT_EQ(playerShip->heading, 77);
    EXPECT_EQ(count_type(worldList, TYPE_SHIP), 1);
}

// The rule looks at the number of nodes and at the shield, not at what the second node is: an
// inert effect serves here. Since the shield decays first, 1 has become 0 by the time it is
// tested, and 2 is the lowest value that lets the level advance.
TEST_F(GameStep, WithTwoNodesLeftTheLevelAdvancesOnlyWhileTheShieldIsUp)
{
    struct Case {
        LONG shield;
        bool advances;
    };
    const Case cases[] = {
        // shield before the step (it decays by one first)
        {0, false},
        {1, false},
        {2, true},
        {500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shield);
        reset_play_state();
        clientWindow = play_window();
        playerShip = place(&worldList, TYPE_SHIP, 1000, 1000, shipShape, 5);
        keep_one_effect();
        // Marks the clear as already given, so that the step goes straight to the question of
        // advancing.
        levelActive = 0;
        shield = c.shield;
        game_step(noSurface);
        EXPECT_EQ(level, c.advances ? 2 : 1);
        if (c.advances) {
            // The second node, whatever it was, went with the old level.
            EXPECT_EQ(count_type(effectList, TYPE_INERT), 0);
        }
    }
}

// The score goes out on the tick that ends the game, and the world plays on for the countdown.
// Points made in that time raise score but must not reach the posted value.
TEST_F(GameStep, GameOverPostsTheScoreOnceAndReturnsToTheTitle)
{
    const HeardEvents heard;
    lives = 1;
    score = 1234;
    rock(300, 300);
    shot_with_tip_at(1000, 1000);
    // A second shot that hits the rock during the countdown.
    GameObject* late = place(&worldList, TYPE_SHOT, 100, 300, shotShape, 2, 0, 40.0f, 30, DRAW_SEGMENTS);
    (void)late;
    game_step(noSurface);
    EXPECT_EQ(gameOver, 1);
    EXPECT_EQ(levelActive, 0);
    EXPECT_EQ(text_at(1200), as_glyphs("game over"));
    EXPECT_EQ(text_at(800), as_glyphs("score 01234"));
    // The step above was the tick of the game over. 149 more still play, and the 150th after it
    // returns to the title.
    for (int tick = 1; tick < 150; ++tick) {
        game_step(noSurface);
        ASSERT_EQ(gameState, STATE_PLAYING) << tick;
    }
    EXPECT_GT(score, 1234);
    EXPECT_EQ(playerShip, nullptr);
    validate_client();
    game_step(noSurface);
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_EQ(stateTimer, 200);
    EXPECT_EQ(nodeCount, 0);
    EXPECT_EQ(worldList.head, nullptr);
    EXPECT_EQ(effectList.head, nullptr);
    EXPECT_TRUE(client_invalid());
    // Posted once, with the score of the tick that ended the game; heard once.
    EXPECT_EQ(take_hiscore_messages(), (std::vector<LONG>{1234}));
    EXPECT_EQ(heard.count(PlayEvent::GameOver), 1);
}

// Game over takes precedence when both happen in one tick.
TEST_F(GameStep, TheShipLostWithTheLastTargetEndsTheGameWithoutAClear)
{
    lives = 1;
    rock(300, 300, 2);
    shot_with_tip_at(1000, 1000);
    game_step(noSurface);
    EXPECT_EQ(targetsLeft, 0);
    EXPECT_EQ(gameOver, 1);
    EXPECT_EQ(text_at(1200), as_glyphs("game over"));
    // Only the ship's own explosion: no fireworks.
    EXPECT_EQ(count_type(effectList, TYPE_PARTICLE), 36);
    for (int tick = 1; tick < 150; ++tick) {
        game_step(noSurface);
        // The texts run out long before the countdown does, and even then the level must not
        // advance.
        ASSERT_EQ(level, 1);
        ASSERT_NE(text_at(1200), as_glyphs("level 01 clear"));
    }
    game_step(noSurface);
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(take_hiscore_messages().size(), 1u);
}

// A repaint may not move, age or draw random numbers. Reseeding before it makes a single stray
// draw show up in the last check.
TEST_F(GameStep, APausedRepaintChangesNothing)
{
    start_test_game();
    // Forty ticks lie beyond the 25 of the intro, so this is ordinary play.
    for (int tick = 0; tick < 40; ++tick) {
        playing_tick();
    }
    const unsigned long long before = world_hash();
    const LONG nodes = nodeCount;
    const LONG timer = stateTimer;
    seed_random(5);
    const LONG next = next_random();
    seed_random(5);
    HPS hps = WinGetPS(clientWindow);
    redraw_world(hps);
    WinReleasePS(hps);
    redraw_world(noSurface);
    EXPECT_EQ(world_hash(), before);
    EXPECT_EQ(nodeCount, nodes);
    EXPECT_EQ(stateTimer, timer);
    EXPECT_EQ(next_random(), next);
}

// After three steps the timer is 22, and the repaint works with 22 / 2 = 11, the scale that the
// third step had set from 23. It must not count the timer down.
TEST_F(GameStep, APausedRepaintDuringTheIntroShowsItAsItStands)
{
    start_test_game();
    for (int tick = 0; tick < 3; ++tick) {
        game_step(noSurface);
    }
    const unsigned long long before = world_hash();
    redraw_world(noSurface);
    EXPECT_EQ(world_hash(), before);
    EXPECT_EQ(stateTimer, 22);
    EXPECT_EQ(playerShip->scale, 11);
}
