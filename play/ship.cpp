// The player's ship: turns, thrust with its exhaust plume, and volleys of
// single or twin shots, optionally with a rear shot, each with its recoil.
#include "play/ship.h"

#include "app/shell.h"
#include "controls/bindings.h"
#include "objects/lists.h"
#include "objects/motion.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "play/events.h"
#include "play/state.h"

LONG (*shipAction)(LONG action) = is_action_active;

namespace {

constexpr LONG thrustImpulse = 2;
constexpr float shotSpeed = 40.0f;
// Ship outline points the shots leave from: the nose and the centre notch.
constexpr LONG nosePoint = 0;
constexpr LONG centrePoint = 2;
// Half the angle between the two shots of the twin gun.
constexpr LONG twinSpread = 3;

struct Recoil {
    LONG single;
    LONG twin;
    LONG rear;
};
constexpr Recoil recoil = {-2, -4, +2};

void exhaust(const GameObject* ship)
{
    // A 40-degree cone opposite the facing, out of the ship's centre.
    for (LONG i = 0; i < exhaustCount; ++i) {
        const LONG offset = next_random() % 40;
        const LONG life = next_random() % 4 + 3;
        const LONG speed = next_random() % 10 + 28;
        GameObject* particle = create_object(TYPE_PARTICLE, ship->x, ship->y, ship->facing + 160 + offset,
                                             static_cast<float>(speed), DRAW_PIXEL, life, CLR_WHITE,
                                             particleShape, 1);
        add_list(particle, &effectList);
    }
}

// A shot from outline point `from` of the ship; a shape without that point
// fires from the ship's centre.
void fire_shot(const GameObject* ship, LONG from, LONG facing)
{
    POINTL start{ship->x, ship->y};
    if (from < ship->pointCount) {
        start = ship->screen[from];
    }
    GameObject* shot = create_object(TYPE_SHOT, start.x, start.y, facing, shotSpeed, DRAW_SEGMENTS, missileLife,
                                     CLR_PINK, shotShape, 2);
    add_list(shot, &worldList);
}

void fire_volley(GameObject* ship)
{
    if (gunMode == 1) {
        fire_shot(ship, nosePoint, ship->facing);
        apply_thrust(ship, recoil.single);
    } else {
        fire_shot(ship, nosePoint, ship->facing - twinSpread);
        fire_shot(ship, nosePoint, ship->facing + twinSpread);
        apply_thrust(ship, recoil.twin);
    }
    if (rearGun != 0) {
        fire_shot(ship, centrePoint, ship->facing + 180);
        apply_thrust(ship, recoil.rear);
    }
    fireCooldown = fireDelay;
    raise_play_event(PlayEvent::PlayerShot);
}

}  // namespace

void control_ship()
{
    if (gameState != STATE_PLAYING || levelActive == 0 || playerShip == nullptr) {
        return;
    }
    GameObject* ship = playerShip;
    if (shipAction(ACTION_TURN_LEFT)) {
        ship->facing += turnStep;
    }
    if (shipAction(ACTION_TURN_RIGHT)) {
        ship->facing -= turnStep;
    }
    if (shipAction(ACTION_THRUST)) {
        apply_thrust(ship, thrustImpulse);
        exhaust(ship);
        raise_play_event(PlayEvent::Thrusting);
    }
    if (!shipAction(ACTION_FIRE) || fireCooldown != 0) {
        return;
    }
    fire_volley(ship);
}
