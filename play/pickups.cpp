// Pickups and their effects on the weapons and the shield.
#include "play/pickups.h"

#include "play/events.h"
#include "play/shield.h"
#include "play/state.h"
#include "play/world.h"

namespace {

constexpr LONG shieldPickupLife = 400;
constexpr LONG shieldGain = 600;
constexpr LONG strongestShield = 4000;
constexpr LONG fastestFireDelay = 4;

void twin_gun() { gunMode = 2; }
void longer_range() { missileLife += 4; }
void rear_gun() { rearGun = 1; }
void rapid_fire()
{
    if (fireDelay > fastestFireDelay) {
        fireDelay -= 2;
    }
}
void shield_up()
{
    // A shield that is still up keeps its outline, or works unseen until the
    // next level start shows one.
    if (shield == 0) {
        add_shield_outline(shieldPickupLife);
    }
    shield += shieldGain;
    if (shield > strongestShield) {
        shield = strongestShield;
    }
}

struct PickupRule {
    LONG type;
    void (*effect)();
    bool usedUp;  // becomes inert; the others are collected again while covered
};

constexpr PickupRule pickupRules[] = {
    // type                     effect        used up
    {TYPE_PICKUP_TWIN_GUN,     twin_gun,      false},
    {TYPE_PICKUP_RANGE,        longer_range,  true},
    {TYPE_PICKUP_REAR_GUN,     rear_gun,      false},
    {TYPE_PICKUP_SHIELD,       shield_up,     true},
    {TYPE_PICKUP_RAPID_FIRE,   rapid_fire,    true},
};

const PickupRule* pickup_rule_of(LONG type)
{
    for (const PickupRule& rule : pickupRules) {
        if (rule.type == type) {
            return &rule;
        }
    }
    return nullptr;
}

bool covered_by_ship(const GameObject* pickup)
{
    if (hit_test(playerShip->x, playerShip->y, pickup) == 1) {
        return true;
    }
    return playerShip->pointCount > 0 &&
           hit_test(playerShip->screen[0].x, playerShip->screen[0].y, pickup) == 1;
}

}  // namespace

void pickup_test(GameObject* pickup)
{
    const PickupRule* rule = pickup_rule_of(pickup->type);
    if (rule == nullptr || playerShip == nullptr) {
        return;
    }
    if (pickup->type == TYPE_PICKUP_SHIELD && gameOver != 0) {
        return;
    }
    if (!covered_by_ship(pickup)) {
        return;
    }
    rule->effect();
    raise_play_event(PlayEvent::PickupTaken);
    pickup->life = 3;
    if (rule->usedUp) {
        pickup->type = TYPE_INERT;
    }
}
