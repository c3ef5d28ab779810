// Many games of random play: the bookkeeping must always match the lists,
// and the sanitizers must find nothing.
#include <cmath>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "controls/bindings.h"
#include "objects/lists.h"
#include "play/state.h"
#include "play/step.h"
#include "play_fixture.h"

namespace {

// A player who turns toward the nearest live target and fires, so that the
// soak also clears levels.
unsigned aimed_actions()
{
    unsigned bits = 1u << ACTION_FIRE;
    if (playerShip == nullptr) {
        return bits;
    }
    double nearest = 1e9;
    double bearing = 0.0;
    for (const GameObject* object : objects_of(worldList)) {
        if (!is_target_type(object->type) || object->life != 0) {
            continue;
        }
        const double dx = object->x - playerShip->x;
        const double dy = object->y - playerShip->y;
        if (std::hypot(dx, dy) < nearest) {
            nearest = std::hypot(dx, dy);
            bearing = std::atan2(dy, dx) * 180.0 / M_PI;
        }
    }
    const double diff = std::remainder(bearing - playerShip->facing, 360.0);
    if (diff > 6) {
        bits |= 1u << ACTION_TURN_LEFT;
    } else if (diff < -6) {
        bits |= 1u << ACTION_TURN_RIGHT;
    }
    return bits;
}

}  // namespace

TEST_F(PlayWindowTest, SoakOfRandomPlayKeepsTheWorldConsistent)
{
    std::mt19937 player(20240601);
    std::uniform_int_distribution<unsigned> actions(0, 15);
    std::uniform_int_distribution<int> hold(1, 20);
    constexpr int totalTicks = 30000;
    int games = 0;
    int levels = 0;
    int ticksLeftOnActions = 0;
    bool aiming = false;
    gameState = STATE_TITLE;
    for (int tick = 0; tick < totalTicks; ++tick) {
        if (gameState != STATE_PLAYING) {
            // A new game every time the last one has ended, each on its own clock.
            testClockSeconds = 5000 + games;
            start_test_game();
            ++games;
        }
        // Stretches of random keys alternate with stretches of aimed play.
        if (--ticksLeftOnActions <= 0) {
            aiming = (player() % 3) != 0;
            hold_actions(actions(player));
            ticksLeftOnActions = aiming ? 10 * hold(player) : hold(player);
        }
        if (aiming) {
            hold_actions(aimed_actions());
        }
        const LONG before = level;
        // Every hundredth tick draws on the window, the rest headless.
        if (tick % 100 == 0) {
            const HPS hps = play_surface();
            playing_tick(hps);
            if (gameState == STATE_PLAYING) {
                redraw_world(hps);
            }
            WinReleasePS(hps);
        } else {
            playing_tick();
        }
        levels += level != before ? 1 : 0;
        if (tick % 10 == 0 || gameState != STATE_PLAYING) {
            expect_world_consistent("after a tick");
            if (HasFailure()) {
                FAIL() << "at tick " << tick;
            }
        }
        if (take_hiscore_messages().size() > 1) {
            FAIL() << "two score entries in one tick " << tick;
        }
    }
    EXPECT_GE(games, 3);
    EXPECT_GE(levels, 1);
    std::printf("soak: %d games, %d level advances\n", games, levels);
}
