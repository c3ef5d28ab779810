// Behaviours of the hazards and enemies: spinning rocks, satellites and their
// volleys, hostile satellites that sparkle, tumbling asteroid factories that
// release rocks, and the Polygunzz that chase the ship.
#include "play/enemies.h"

#include <cstdlib>

#include "app/shell.h"
#include "objects/bursts.h"
#include "objects/lists.h"
#include "objects/motion.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "play/events.h"
#include "play/state.h"

namespace {

// An enemy gun: speed and colour of its shots, and the chance of a volley per tick.
struct Gun {
    float speed;
    LONG color;
    LONG chance;  // a volley when rand() % chance is 0
};

constexpr Gun satelliteGun = {30.0f, CLR_CYAN, 70};
constexpr Gun hostileGun = {34.0f, CLR_RED, 18};
constexpr Gun fighterGun = {29.0f, CLR_PALEGRAY, 50};
constexpr Gun gunshipGun = {29.0f, CLR_PALEGRAY, 40};

constexpr LONG satelliteTurn = 5;
constexpr LONG hostileTurn = 20;

// The asteroid factory keeps its state in `spin`.
constexpr LONG factoryCalm = 5;
constexpr LONG factoryCharging = 30;
constexpr LONG factoryRocks = 4;
// Factories stop releasing rocks while this many targets are alive.
constexpr LONG crowdedField = 40;

struct Chaser {
    LONG turn;           // degrees per tick toward the ship
    LONG thrustChance;   // a thrust when rand() % chance is 0
    LONG thrust;
    LONG exhaustSpeeds;  // exhaust speed 28 + rand() % this
};
constexpr Chaser fighterChase = {5, 20, 2, 10};
constexpr Chaser gunshipChase = {10, 10, 3, 8};

void fire_enemy_shot(const Gun& gun, POINTL from, LONG facing)
{
    const LONG life = next_random() % 10 + 30;
    GameObject* shot = create_object(TYPE_SHOT, from.x, from.y, facing, gun.speed, DRAW_SEGMENTS, life, gun.color,
                                     shotShape, 2);
    add_list(shot, &worldList);
    raise_play_event(PlayEvent::EnemyShot);
}

// Outline point `index` as last drawn; the centre for a shape without it.
POINTL outline_point(const GameObject* object, LONG index)
{
    if (index < object->pointCount) {
        return object->screen[index];
    }
    return POINTL{object->x, object->y};
}

void three_way_volley(const GameObject* satellite, const Gun& gun)
{
    const POINTL centre{satellite->x, satellite->y};
    for (LONG k = 0; k < 3; ++k) {
        fire_enemy_shot(gun, centre, satellite->facing + 120 * k);
    }
}

// Yellow particles out of the enemy's outline point 0, opposite its facing.
void enemy_exhaust(const GameObject* enemy, LONG speeds)
{
    const POINTL from = outline_point(enemy, 0);
    for (LONG i = 0; i < exhaustCount; ++i) {
        const LONG offset = next_random() % 40;
        const LONG life = next_random() % 4 + 3;
        const LONG speed = next_random() % speeds + 28;
        GameObject* particle = create_object(TYPE_PARTICLE, from.x, from.y, enemy->facing + 160 + offset,
                                             static_cast<float>(speed), DRAW_PIXEL, life, CLR_YELLOW,
                                             particleShape, 1);
        add_list(particle, &effectList);
    }
}

void satellite(GameObject* object)
{
    object->facing += satelliteTurn;
    if (next_random() % satelliteGun.chance == 0) {
        three_way_volley(object, satelliteGun);
    }
}

void hostile_satellite(GameObject* object)
{
    object->facing += hostileTurn;
    if (next_random() % hostileGun.chance == 0) {
        three_way_volley(object, hostileGun);
    }
    // Sparkles by detail level: none at low, one at medium, two at high.
    if (burstLarge == burstSmall) {
        return;
    }
    particle_burst(object->x, object->y, burstLarge == burstMedium ? 1 : 2);
}

void release_rocks(GameObject* factory)
{
    factory->spin = factoryCalm;
    factory->color = CLR_BROWN;
    // One outline for the whole batch.
    random_polygon(rockShapeSmall, 4, 50);
    for (LONG i = 0; i < factoryRocks; ++i) {
        const LONG facing = next_random() % 360;
        GameObject* rock = create_object(TYPE_ROCK_SMALL, factory->x, factory->y, facing, factory->speed * 0.5f,
                                         DRAW_POLYLINE, 0, CLR_BROWN, rockShapeSmall, 4);
        add_list(rock, &worldList);
        ++targetsLeft;
    }
}

void asteroid_factory(GameObject* object)
{
    object->facing += object->spin;
    if (gameOver != 0) {
        return;
    }
    // Drawn on every tick, even when the field is too crowded to use it.
    const LONG event = next_random() % 200;
    if (event < level && targetsLeft < crowdedField) {
        if (object->spin == factoryCalm) {
            object->spin = factoryCharging;
            object->color = CLR_DARKRED;
        } else {
            release_rocks(object);
        }
    }
    if (next_random() % 20 == 0) {
        apply_thrust(object, object->spin == factoryCalm ? 3 : 10);
        enemy_exhaust(object, 10);
    }
}

void chase_ship(GameObject* object, const Chaser& chase)
{
    turn_towards(object, playerShip->x, playerShip->y, chase.turn);
    if (next_random() % chase.thrustChance == 0) {
        apply_thrust(object, chase.thrust);
        enemy_exhaust(object, chase.exhaustSpeeds);
    }
}

// After game over (when the ship may be gone) the Polygunzz only coast.
bool ship_to_chase()
{
    return gameOver == 0 && playerShip != nullptr;
}

void fighter(GameObject* object)
{
    if (!ship_to_chase()) {
        return;
    }
    chase_ship(object, fighterChase);
    if (next_random() % fighterGun.chance == 0) {
        fire_enemy_shot(fighterGun, outline_point(object, 0), object->facing);
    }
}

void gunship(GameObject* object)
{
    if (!ship_to_chase()) {
        return;
    }
    chase_ship(object, gunshipChase);
    if (next_random() % gunshipGun.chance == 0) {
        // One shot from each wing tip.
        fire_enemy_shot(gunshipGun, outline_point(object, 0), object->facing);
        fire_enemy_shot(gunshipGun, outline_point(object, 4), object->facing);
    }
}

// Direction toward a point in eight steps, by where the point lies.
constexpr LONG directionTable[3][3] = {
    //           y < ty  y > ty  y = ty
    /* x < tx */ {45,    315,      0},
    /* x > tx */ {135,   225,    180},
    /* x = tx */ {90,    270,    270},
};

int side(LONG v, LONG target)
{
    if (v < target) {
        return 0;
    }
    return v > target ? 1 : 2;
}

}  // namespace

void turn_towards(GameObject* object, LONG tx, LONG ty, LONG step)
{
    const LONG target = directionTable[side(object->x, tx)][side(object->y, ty)];
    const LONG facing = object->facing;
    if (target == facing) {
        return;
    }
    // The short way round; there is no clamping, so within a step of the
    // target the facing swings back and forth around it.
    const bool shortWay = std::abs(target - facing) < 180;
    const bool up = target > facing;
    object->facing += (shortWay == up) ? step : -step;
}

void run_behaviour(GameObject* object)
{
    switch (object->type) {
    case TYPE_ROCK_LARGE:
    case TYPE_ROCK_MEDIUM:
    case TYPE_ROCK_SMALL:
        object->facing += object->spin;
        break;
    case TYPE_SATELLITE:
        satellite(object);
        break;
    case TYPE_HOSTILE_SATELLITE:
        hostile_satellite(object);
        break;
    case TYPE_FACTORY:
        asteroid_factory(object);
        break;
    case TYPE_FIGHTER:
        fighter(object);
        break;
    case TYPE_GUNSHIP:
        gunship(object);
        break;
    default:
        break;
    }
}
