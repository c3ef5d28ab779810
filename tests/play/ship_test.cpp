// The ship's control, driven by its keys pressed on the play window.
#include <vector>

#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "app/shell.h"
#include "controls/bindings.h"
#include "objects/draw.h"
#include "objects/lists.h"
#include "objects/shapes.h"
#include "play/ship.h"
#include "play/state.h"
#include "play/step.h"
#include "play_fixture.h"

namespace {

constexpr unsigned turnLeft = 1u << ACTION_TURN_LEFT;
constexpr unsigned turnRight = 1u << ACTION_TURN_RIGHT;
constexpr unsigned thrust = 1u << ACTION_THRUST;
constexpr unsigned fire = 1u << ACTION_FIRE;

class ShipControl : public PlayWindowTest {
protected:
    void SetUp() override
    {
        PlayWindowTest::SetUp();
        playerShip = place(&worldList, TYPE_SHIP, 1000, 1000, shipShape, 5);
        // A far rock keeps the level from being cleared.
        place(&worldList, TYPE_ROCK_LARGE, 200, 200, shotShape, 2);
        targetsLeft = 1;
    }
    std::vector<GameObject*> shots()
    {
        std::vector<GameObject*> found;
        for (GameObject* object : objects_of(worldList)) {
            if (object->type == TYPE_SHOT) {
                found.push_back(object);
            }
        }
        return found;
    }
};

}  // namespace

TEST_F(ShipControl, BothTurnsCancel)
{
    hold_actions(turnLeft | turnRight);
    for (int tick = 0; tick < 5; ++tick) {
        playing_tick();
    }
    EXPECT_EQ(playerShip->facing, 0);
}

TEST_F(ShipControl, ThirtySixTicksOfTurningMakeAFullCircle)
{
    hold_actions(turnLeft);
    for (int tick = 1; tick <= 36; ++tick) {
        playing_tick();
        EXPECT_EQ(playerShip->facing, (10 * tick) % 360);
    }
    hold_actions(turnRight);
    playing_tick();
    EXPECT_EQ(playerShip->facing, 350);
}

TEST_F(ShipControl, HeldFireGivesAVolleyEveryFireDelayTicks)
{
    for (LONG delay : {8, 4}) {
        SCOPED_TRACE(delay);
        fireDelay = delay;
        fireCooldown = 0;
        hold_actions(fire);
        std::vector<int> volleys;
        size_t before = shots().size();
        for (int tick = 0; tick < 33; ++tick) {
            control_ship();
            if (shots().size() != before) {
                volleys.push_back(tick);
            }
            if (fireCooldown != 0) {
                --fireCooldown;
            }
            game_step(noSurface);
            before = shots().size();
        }
        std::vector<int> expected;
        for (int tick = 0; tick < 33; tick += delay) {
            expected.push_back(tick);
        }
        EXPECT_EQ(volleys, expected);
        hold_actions(0);
    }
}

TEST_F(ShipControl, FireDuringTheCooldownDoesNothing)
{
    fireCooldown = 5;
    hold_actions(fire);
    control_ship();
    EXPECT_TRUE(shots().empty());
    EXPECT_EQ(playerShip->speed, 0.0f);
    EXPECT_EQ(fireCooldown, 5);
}

TEST_F(ShipControl, VolleysByGunAndTheirRecoil)
{
    struct Case {
        LONG gunMode;
        LONG rearGun;
        std::vector<LONG> facings;  // head of the list first: the last made
        std::vector<POINTL> starts;
        float speed;
        LONG heading;
    };
    const Case cases[] = {
        // one shot from the nose, pushed back by 2
        {1, 0, {0}, {{1030, 1000}}, 2.0f, 180},
        // twin shots 6 degrees apart, pushed back by 4
        {2, 0, {3, -3}, {{1030, 1000}, {1030, 1000}}, 4.0f, 180},
        {7, 0, {3, -3}, {{1030, 1000}, {1030, 1000}}, 4.0f, 180},
        // a rear shot from the centre notch: back by 2, then forward by 2
        {1, 1, {180, 0}, {{1000, 1000}, {1030, 1000}}, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gunMode * 10 + c.rearGun);
        reset_play_state();
        clientWindow = play_window();
        playerShip = place(&worldList, TYPE_SHIP, 1000, 1000, shipShape, 5);
        gunMode = c.gunMode;
        rearGun = c.rearGun;
        missileLife = 27;
        hold_actions(fire);
        control_ship();
        hold_actions(0);
        const std::vector<GameObject*> fired = shots();
        ASSERT_EQ(fired.size(), c.facings.size());
        for (size_t i = 0; i < fired.size(); ++i) {
            EXPECT_EQ(fired[i]->facing, c.facings[i]);
            EXPECT_EQ(fired[i]->x, c.starts[i].x);
            EXPECT_EQ(fired[i]->y, c.starts[i].y);
            EXPECT_EQ(fired[i]->speed, 40.0f);
            EXPECT_EQ(fired[i]->life, 27);
            EXPECT_EQ(fired[i]->color, CLR_PINK);
            EXPECT_EQ(fired[i]->drawMode, DRAW_SEGMENTS);
        }
        EXPECT_NEAR(playerShip->speed, c.speed, 1e-4);
        EXPECT_EQ(playerShip->heading, c.heading);
        EXPECT_EQ(fireCooldown, fireDelay);
    }
}

TEST_F(ShipControl, ThrustPushesTheShipAndLeavesAPlumeOfExhaust)
{
    for (LONG count : {9, 5, 3}) {
        SCOPED_TRACE(count);
        reset_play_state();
        clientWindow = play_window();
        playerShip = place(&worldList, TYPE_SHIP, 1000, 1000, shipShape, 5, 30);
        exhaustCount = count;
        hold_actions(thrust);
        Draws draws(static_cast<ULONG>(count));
        control_ship();
        hold_actions(0);
        EXPECT_FLOAT_EQ(playerShip->speed, 2.0f);
        const std::vector<GameObject*> particles = objects_of(effectList);
        ASSERT_EQ(particles.size(), static_cast<size_t>(count));
        // Made first is last in the list; each draws its angle in the cone
        // 160..199 behind the ship, its life 3..6, then its speed 28..37.
        for (auto it = particles.rbegin(); it != particles.rend(); ++it) {
            const GameObject* particle = *it;
            EXPECT_EQ(particle->type, TYPE_PARTICLE);
            EXPECT_EQ(particle->x, 1000);
            EXPECT_EQ(particle->y, 1000);
            EXPECT_EQ(particle->facing, 30 + 160 + draws.next(40));
            EXPECT_EQ(particle->life, draws.next(4) + 3);
            EXPECT_EQ(particle->speed, static_cast<float>(draws.next(10) + 28));
            EXPECT_EQ(particle->color, CLR_WHITE);
            EXPECT_EQ(particle->drawMode, DRAW_PIXEL);
        }
    }
}

TEST_F(ShipControl, ThrustIsHeardEveryTickAndAVolleyOnce)
{
    const HeardEvents heard;
    hold_actions(thrust | fire);
    control_ship();
    control_ship();
    hold_actions(0);
    // The second tick's fire waits for the cooldown; a twin volley is one shot heard.
    EXPECT_EQ(heard.events(),
              (std::vector<PlayEvent>{PlayEvent::Thrusting, PlayEvent::PlayerShot, PlayEvent::Thrusting}));
}

TEST_F(ShipControl, NothingAnswersOnceTheLevelIsClearedOrTheGameIsOver)
{
    struct Case {
        LONG active;
        LONG state;
    };
    for (const Case c : {Case{0, STATE_PLAYING}, Case{1, STATE_TITLE}, Case{1, STATE_INFO}}) {
        levelActive = c.active;
        gameState = c.state;
        hold_actions(turnLeft | thrust | fire);
        control_ship();
        EXPECT_EQ(playerShip->facing, 0);
        EXPECT_EQ(playerShip->speed, 0.0f);
        EXPECT_TRUE(shots().empty());
        EXPECT_EQ(nodeCount, 2);
    }
}

TEST_F(ShipControl, ShotsFiredDuringTheIntroLeaveTheMagnifiedNose)
{
    start_test_game();
    clientWindow = play_window();
    // The first tick: the ship has not been drawn, so its outline still lies
    // on its centre.
    hold_actions(fire);
    control_ship();
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots()[0]->x, 1000);
    EXPECT_EQ(shots()[0]->y, 1000);
    game_step(noSurface);
    // The intro drew the ship at 12 times its size: the nose lies 360 ahead
    // (of a ship that the recoil has moved back by 2).
    fireCooldown = 0;
    control_ship();
    ASSERT_EQ(shots().size(), 2u);
    EXPECT_EQ(shots()[0]->x, 998 + 360);
    EXPECT_EQ(shots()[0]->y, 1000);
}
