// New targets placed on the playfield by rule: where on the field each
// coordinate falls, how the facing and speed are drawn.
#pragma once

#include "objects/object.h"

// How one coordinate of a new target is chosen.
enum class Coord {
    edge,      // 0 or 2000: on a border of the field
    anywhere,  // 0..1999
    offCentre, // -600..599: the first move wraps it at least 400 units from the centre
};

struct Placement {
    LONG type;
    Coord x;
    Coord y;
    bool randomFacing;  // facing 0..359, else 0
    LONG speedBase;     // speed = base + rand() % range, or base alone when range is 0
    LONG speedRange;
    LONG color;
    const POINTL* shape;
    LONG pointCount;
};

// Creates a target by `rule`, drawing speed, facing, y and x in this order,
// adds it to worldList and counts it in targetsLeft.
GameObject* place_target(const Placement& rule);
