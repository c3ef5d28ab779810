// Sprays of short-lived objects thrown out from one point.
#include "objects/bursts.h"

#include "objects/lists.h"
#include "objects/object.h"
#include "objects/random.h"
#include "objects/shapes.h"

namespace {

constexpr LONG particleLife = 15;
constexpr LONG debrisLife = 30;

}  // namespace

void particle_burst(LONG x, LONG y, LONG n)
{
    for (LONG i = 0; i < n; ++i) {
        // Facing first, then speed: the order of draws is part of a replay.
        const LONG facing = next_random() % 360;
        const float speed = static_cast<float>(next_random() % 10 + 5);
        GameObject* particle = create_object(TYPE_PARTICLE, x, y, facing, speed, DRAW_PIXEL, particleLife,
                                             CLR_WHITE, particleShape, 1);
        add_list(particle, &effectList);
    }
}

void debris_burst(LONG x, LONG y, LONG n)
{
    for (LONG i = 0; i < n; ++i) {
        const LONG facing = next_random() % 360;
        const float speed = static_cast<float>(next_random() % 12 + 5);
        // The factory draws the third number, the stick's spin.
        GameObject* stick = create_object(TYPE_DEBRIS, x, y, facing, speed, DRAW_POLYLINE, debrisLife,
                                          CLR_YELLOW, debrisShape, 2);
        add_list(stick, &effectList);
    }
}
