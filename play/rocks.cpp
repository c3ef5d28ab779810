// Break-up of shot rocks: a large rock leaves four fragments and sometimes
// pickups, a medium one one to three small rocks.
#include "objects/lists.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "play/enemies.h"
#include "play/state.h"

namespace {

struct Fragment {
    LONG type;
    POINTL* outline;
    LONG points;
    LONG radius;
    LONG speedRange;  // speed = base + rand() % range
    LONG speedBase;
    LONG color;
};

// Fragments of a large rock by the number rand() % 3.
constexpr Fragment largeRockFragments[3] = {
    // type              outline           points  radius  speed        colour
    {TYPE_ROCK_MEDIUM,   rockShapeMedium8,   8,     80,     8,  4,   CLR_GREEN},      // 0
    {TYPE_ROCK_MEDIUM,   rockShapeMedium6,   6,     70,    10,  6,   CLR_DARKGREEN},  // 1
    {TYPE_ROCK_SMALL,    rockShapeSmall,     4,     50,    20,  4,   CLR_BROWN},      // 2
};
constexpr LONG fragmentsOfLargeRock = 4;

// The small rocks of a medium rock.
constexpr Fragment mediumRockFragment = {TYPE_ROCK_SMALL, rockShapeSmall, 4, 50, 16, 2, CLR_YELLOW};

struct PickupShape {
    LONG type;
    const POINTL* shape;
    LONG points;
    LONG drawMode;
};

constexpr PickupShape pickupShapes[] = {
    // type                     template               points  drawMode
    {TYPE_PICKUP_RANGE,        rangePickupShape,         5,    DRAW_POLYLINE},
    {TYPE_PICKUP_REAR_GUN,     rearGunPickupShape,       7,    DRAW_POLYLINE},
    {TYPE_PICKUP_SHIELD,       shieldPickupShape,        5,    DRAW_POLYLINE},
    {TYPE_PICKUP_RAPID_FIRE,   rapidFirePickupShape,    12,    DRAW_SEGMENTS},
    {TYPE_PICKUP_TWIN_GUN,     twinGunPickupShape,      10,    DRAW_SEGMENTS},
};

struct PickupDrop {
    LONG count;
    LONG types[5];
};

// What a large rock drops, by the number rand() % 7; shields come twice as often.
constexpr PickupDrop pickupDrops[7] = {
    // count  pickups in the order they are made
    {5, {TYPE_PICKUP_RANGE, TYPE_PICKUP_REAR_GUN, TYPE_PICKUP_SHIELD, TYPE_PICKUP_RAPID_FIRE,
         TYPE_PICKUP_TWIN_GUN}},                                                            // 0
    {1, {TYPE_PICKUP_RANGE}},                                                               // 1
    {1, {TYPE_PICKUP_REAR_GUN}},                                                            // 2
    {1, {TYPE_PICKUP_SHIELD}},                                                              // 3
    {1, {TYPE_PICKUP_SHIELD}},                                                              // 4
    {1, {TYPE_PICKUP_RAPID_FIRE}},                                                          // 5
    {1, {TYPE_PICKUP_TWIN_GUN}},                                                            // 6
};

constexpr LONG pickupLife = 355;

void make_fragment(LONG x, LONG y, const Fragment& fragment)
{
    random_polygon(fragment.outline, fragment.points, fragment.radius);
    const LONG speed = next_random() % fragment.speedRange + fragment.speedBase;
    const LONG facing = next_random() % 360;
    GameObject* rock = create_object(fragment.type, x, y, facing, static_cast<float>(speed), DRAW_POLYLINE, 0,
                                     fragment.color, fragment.outline, fragment.points);
    add_list(rock, &worldList);
    ++targetsLeft;
}

void make_pickup(LONG x, LONG y, LONG type)
{
    for (const PickupShape& pickup : pickupShapes) {
        if (pickup.type != type) {
            continue;
        }
        const LONG speed = next_random() % 4 + 2;
        const LONG facing = next_random() % 360;
        // Pickups float about for a while and do not count as targets.
        GameObject* object = create_object(type, x, y, facing, static_cast<float>(speed), pickup.drawMode,
                                           pickupLife, CLR_PALEGRAY, pickup.shape, pickup.points);
        add_list(object, &worldList);
    }
}

void break_large_rock(LONG x, LONG y)
{
    if (next_random() % 2 == 0) {
        const PickupDrop& drop = pickupDrops[next_random() % 7];
        for (LONG i = 0; i < drop.count; ++i) {
            make_pickup(x, y, drop.types[i]);
        }
    }
    for (LONG i = 0; i < fragmentsOfLargeRock; ++i) {
        make_fragment(x, y, largeRockFragments[next_random() % 3]);
    }
}

void break_medium_rock(LONG x, LONG y)
{
    // One more small rock while fewer have come out than a fresh 1..3 draw:
    // one, two or three with chances 1/3, 4/9, 2/9.
    LONG made = 0;
    while (made < next_random() % 3 + 1) {
        make_fragment(x, y, mediumRockFragment);
        ++made;
    }
}

}  // namespace

void break_rock(LONG x, LONG y, LONG type)
{
    if (type == TYPE_ROCK_LARGE) {
        break_large_rock(x, y);
    } else if (type == TYPE_ROCK_MEDIUM) {
        break_medium_rock(x, y);
    }
}
