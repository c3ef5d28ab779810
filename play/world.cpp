// The world pass of a play tick: every object moved, drawn, given its
// behaviour and aged, first in worldList, then in effectList.
#include "play/world.h"

#include "objects/draw.h"
#include "objects/lists.h"
#include "objects/motion.h"
#include "play/contacts.h"
#include "play/enemies.h"
#include "play/kills.h"
#include "play/pickups.h"
#include "play/shield.h"
#include "play/state.h"

namespace {

void run_world_behaviour(GameObject* object)
{
    switch (object->type) {
    case TYPE_SHIP:
        ship_contacts(object);
        break;
    case TYPE_SHOT:
        shot_hits(object);
        break;
    case TYPE_PICKUP_TWIN_GUN:
    case TYPE_PICKUP_RANGE:
    case TYPE_PICKUP_REAR_GUN:
    case TYPE_PICKUP_SHIELD:
    case TYPE_PICKUP_RAPID_FIRE:
        pickup_test(object);
        break;
    default:
        if (is_target_type(object->type)) {
            run_behaviour(object);
        }
        break;
    }
}

void prepare_effect(GameObject* object)
{
    switch (object->type) {
    case TYPE_SHIELD_OUTLINE:
        follow_ship(object);
        break;
    case TYPE_DEBRIS:
        object->facing += object->spin;
        break;
    case TYPE_PARTICLE:
        // Sparks glow red for their last two visible ticks.
        if (object->life == 3 || object->life == 4) {
            object->color = CLR_RED;
        }
        break;
    default:
        break;
    }
}

}  // namespace

void expire_world_object(GameObject* object, LONG* targets)
{
    // Once the ship's record is freed nothing may reach it through playerShip
    // until the next game makes a new one.
    const bool isShip = object == playerShip;
    if (expire_object(object, &worldList, targets) && isShip) {
        playerShip = nullptr;
    }
}

void update_world(HPS hps)
{
    // `next` is taken before the visit: the life rule may free the node.
    // Objects added during a walk go to the front and wait for the next tick.
    ObjectNode* next = nullptr;
    for (ObjectNode* node = worldList.head; node != nullptr; node = next) {
        next = node->next;
        GameObject* object = node->object;
        move_object(object);
        draw_object(hps, object);
        run_world_behaviour(object);
        expire_world_object(object, &targetsLeft);
    }
    for (ObjectNode* node = effectList.head; node != nullptr; node = next) {
        next = node->next;
        GameObject* object = node->object;
        prepare_effect(object);
        move_object(object);
        draw_object(hps, object);
        expire_object(object, &effectList, nullptr);
    }
}
