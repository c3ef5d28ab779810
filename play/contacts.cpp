// Ramming: the shield takes the blow and destroys enemies (rocks shrug it
// off); without it the ship and the target both go up.
#include "play/contacts.h"

#include "app/shell.h"
#include "objects/bursts.h"
#include "objects/lists.h"
#include "play/events.h"
#include "play/state.h"
#include "play/world.h"

namespace {

// Shield strength that still protects the ship in a contact.
constexpr LONG protectingShield = 3;
constexpr LONG contactCost = 10;

// The ship's nose and its left and right rear corners, tried in this order.
constexpr LONG probeCorners[] = {0, 1, 3};

// A hostile satellite is not here: it can be neither shot nor rammed.
bool touchable(LONG type)
{
    return is_target_type(type) && type != TYPE_HOSTILE_SATELLITE;
}

bool is_rock(LONG type)
{
    return type >= TYPE_ROCK_LARGE && type <= TYPE_ROCK_SMALL;
}

bool touches(const GameObject* ship, const GameObject* target)
{
    for (LONG corner : probeCorners) {
        if (corner < ship->pointCount && hit_test(ship->screen[corner].x, ship->screen[corner].y, target) == 1) {
            return true;
        }
    }
    return false;
}

void contact(GameObject* ship, GameObject* target)
{
    if (shield >= protectingShield) {
        raise_play_event(PlayEvent::ShieldHit);
        if (!is_rock(target->type)) {
            target->life = 3;
            particle_burst(target->x, target->y, burstSmall);
            raise_play_event(PlayEvent::EnemyDestroyed);
        }
    } else {
        gameOver = 1;
        raise_play_event(PlayEvent::ShipDestroyed);
        ship->life = 3;
        particle_burst(ship->x, ship->y, burstLarge);
        debris_burst(ship->x, ship->y, 5);
        target->life = 3;
        particle_burst(target->x, target->y, burstLarge);
    }
    shield -= contactCost;
}

}  // namespace

void ship_contacts(GameObject* ship)
{
    if (gameOver != 0) {
        return;
    }
    // Every contact of the walk counts, so two rocks drain 20 in one tick.
    for (ObjectNode* node = worldList.head; node != nullptr; node = node->next) {
        GameObject* target = node->object;
        if (touchable(target->type) && target->drawn != 0 && touches(ship, target)) {
            contact(ship, target);
        }
    }
}
