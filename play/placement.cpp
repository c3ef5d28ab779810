// Placing new targets: one rule per kind, shared by the level set-up and the
// random arrivals.
#include "play/placement.h"

#include "objects/lists.h"
#include "objects/random.h"
#include "play/state.h"

namespace {

LONG draw_coord(Coord rule)
{
    switch (rule) {
    case Coord::edge:
        return random_edge();
    case Coord::anywhere:
        return next_random() % 2000;
    case Coord::offCentre:
        return next_random() % 1200 - 600;
    }
    return 0;
}

}  // namespace

GameObject* place_target(const Placement& rule)
{
    // The draws come in this order whatever the kind; a rule that fixes a
    // value draws nothing for it.
    LONG speed = rule.speedBase;
    if (rule.speedRange > 0) {
        speed += next_random() % rule.speedRange;
    }
    const LONG facing = rule.randomFacing ? next_random() % 360 : 0;
    const LONG y = draw_coord(rule.y);
    const LONG x = draw_coord(rule.x);
    GameObject* object = create_object(rule.type, x, y, facing, static_cast<float>(speed), DRAW_POLYLINE, 0,
                                       rule.color, rule.shape, rule.pointCount);
    add_list(object, &worldList);
    ++targetsLeft;
    return object;
}
