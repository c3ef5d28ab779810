// The shield outline: made at a level start or a shield pickup, renewed every
// play tick from the shield's strength, retired when the shield breaks.
#include "play/shield.h"

#include "objects/lists.h"
#include "objects/shapes.h"
#include "play/state.h"

namespace {

// Shield at which the outline is retired: it vanishes over the next two ticks.
constexpr LONG brokenShield = 3;

struct ShieldColour {
    LONG from;
    LONG color;
};

// The outline's colour by strength, strongest first.
constexpr ShieldColour shieldColours[] = {
    // from  colour
    {256,  CLR_WHITE},
    {128,  CLR_YELLOW},
    {0,    CLR_BROWN},
};

LONG colour_of(LONG strength)
{
    for (const ShieldColour& entry : shieldColours) {
        if (strength >= entry.from) {
            return entry.color;
        }
    }
    return CLR_BROWN;
}

}  // namespace

void add_shield_outline(LONG life)
{
    GameObject* outline = create_object(TYPE_SHIELD_OUTLINE, playerShip->x, playerShip->y, playerShip->facing, 0.0f,
                                        DRAW_POLYLINE, life, CLR_WHITE, shieldShape, 4);
    add_list(outline, &effectList);
}

void follow_ship(GameObject* outline)
{
    if (playerShip == nullptr) {
        return;
    }
    outline->x = playerShip->x;
    outline->y = playerShip->y;
    outline->facing = playerShip->facing;
    if (shield > brokenShield) {
        outline->life = shield;
        outline->color = colour_of(shield);
    } else if (shield == brokenShield) {
        outline->life = 3;
        outline->type = TYPE_INERT;
    }
}
