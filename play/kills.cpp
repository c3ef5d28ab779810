// Shots against targets and the ship: kills, points, sparks, debris,
// rock break-up, lost lives and the knock of a hit that the ship survives.
#include "play/kills.h"

#include "app/shell.h"
#include "objects/bursts.h"
#include "objects/lists.h"
#include "objects/motion.h"
#include "objects/random.h"
#include "play/enemies.h"
#include "play/events.h"
#include "play/state.h"
#include "play/world.h"

namespace {

// Which of the detail level's burst sizes a kill sprays.
enum class Sparks {
    large,
    medium,
    small,
    smallWhenDetailed,  // only at high and medium detail
};

struct KillRule {
    LONG type;
    PlayEvent heard;
    LONG points;
    Sparks sparks;
    LONG debris;
    bool debrisWhenDetailed;  // debris only at high and medium detail
    bool breaksUp;            // the rock breaks into fragments
};

constexpr KillRule killRules[] = {
    // type               heard as                       points  sparks                     debris  detailed  breaks
    {TYPE_ROCK_LARGE,    PlayEvent::LargeRockBroken,       5,   Sparks::large,              0,     false,    true},
    {TYPE_ROCK_MEDIUM,   PlayEvent::MediumRockBroken,     10,   Sparks::medium,             0,     false,    true},
    {TYPE_ROCK_SMALL,    PlayEvent::SmallRockBroken,      15,   Sparks::smallWhenDetailed,  3,     false,    false},
    {TYPE_SATELLITE,     PlayEvent::EnemyDestroyed,       20,   Sparks::medium,             6,     true,     false},
    {TYPE_FACTORY,       PlayEvent::EnemyDestroyed,       50,   Sparks::large,              9,     false,    false},
    {TYPE_FIGHTER,       PlayEvent::EnemyDestroyed,       30,   Sparks::medium,             3,     false,    false},
    {TYPE_GUNSHIP,       PlayEvent::EnemyDestroyed,       40,   Sparks::medium,             5,     false,    false},
};

// One satellite in five survives a hit and turns hostile.
constexpr LONG hostileChance = 5;
constexpr LONG hostileLife = 200;

constexpr LONG knockImpulse = 15;

// High and medium detail; at low detail all burst sizes are equal.
bool detailed()
{
    return burstLarge != burstSmall;
}

LONG spark_count(Sparks sparks)
{
    switch (sparks) {
    case Sparks::large:
        return burstLarge;
    case Sparks::medium:
        return burstMedium;
    case Sparks::small:
        return burstSmall;
    case Sparks::smallWhenDetailed:
        return detailed() ? burstSmall : 0;
    }
    return 0;
}

const KillRule* kill_rule_of(LONG type)
{
    for (const KillRule& rule : killRules) {
        if (rule.type == type) {
            return &rule;
        }
    }
    return nullptr;
}

bool shootable(LONG type)
{
    return type == TYPE_SHIP || (is_target_type(type) && type != TYPE_HOSTILE_SATELLITE);
}

void kill_target(GameObject* target)
{
    const KillRule* rule = kill_rule_of(target->type);
    if (rule == nullptr) {
        return;
    }
    score += rule->points;
    raise_play_event(rule->heard);
    const LONG debris = rule->debrisWhenDetailed && !detailed() ? 0 : rule->debris;
    if (target->type == TYPE_SATELLITE) {
        // A satellite's wreck flies before its sparks.
        if (next_random() % hostileChance == 0) {
            target->type = TYPE_HOSTILE_SATELLITE;
            target->life = hostileLife;
            target->color = CLR_RED;
        }
        debris_burst(target->x, target->y, debris);
        particle_burst(target->x, target->y, spark_count(rule->sparks));
        return;
    }
    particle_burst(target->x, target->y, spark_count(rule->sparks));
    debris_burst(target->x, target->y, debris);
    if (rule->breaksUp) {
        break_rock(target->x, target->y, target->type);
    }
}

// The shot that takes the last life ends the game; any other costs a life and
// knocks the ship on along its course, turned a little.
void hit_ship(GameObject* ship, const GameObject* shot)
{
    --lives;
    if (lives <= 0) {
        gameOver = 1;
        raise_play_event(PlayEvent::ShipDestroyed);
        if (shield > 3) {
            shield = 3;
        }
        particle_burst(shot->x, shot->y, burstLarge);
        debris_burst(shot->x, shot->y, 5);
        return;
    }
    ship->life = 0;
    raise_play_event(PlayEvent::LifeLost);
    particle_burst(shot->x, shot->y, burstMedium);
    // Thrusting along the shot's line with the old heading restored adds the
    // impulse to the speed without changing the course.
    const LONG heading = ship->heading;
    const LONG facing = ship->facing;
    ship->heading = shot->facing;
    ship->facing = shot->facing;
    apply_thrust(ship, knockImpulse);
    ship->heading = heading;
    ship->facing = facing + next_random() % 20 - 10;
}

}  // namespace

void shot_hits(GameObject* shot)
{
    const POINTL tip = shot->screen[1];
    for (ObjectNode* node = worldList.head; node != nullptr; node = node->next) {
        GameObject* target = node->object;
        // A hit object waits out its last ticks unhittable; a new one cannot be
        // hit before it has been drawn.
        if (!shootable(target->type) || target->life != 0 || target->drawn == 0) {
            continue;
        }
        if (hit_test(tip.x, tip.y, target) == 0) {
            continue;
        }
        target->life = 3;
        shot->life = 3;
        shot->type = TYPE_INERT;
        if (target->type == TYPE_SHIP) {
            hit_ship(target, shot);
        } else {
            kill_target(target);
        }
    }
}
