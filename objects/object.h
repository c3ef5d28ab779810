// The one record of everything in the playfield, its factory and the life rule.
#pragma once

#include <cstddef>

#include "pm/os2.h"

struct ObjectList;

// Object type codes; they are stored in `type` and switched on by behaviour code.
enum ObjectType : LONG {
    TYPE_SHIP = 1,
    TYPE_ROCK_LARGE = 10,
    TYPE_ROCK_MEDIUM = 11,
    TYPE_ROCK_SMALL = 12,
    TYPE_PARTICLE = 20,
    TYPE_SHOT = 30,
    TYPE_SATELLITE = 40,
    TYPE_HOSTILE_SATELLITE = 41,
    TYPE_FACTORY = 42,
    TYPE_FIGHTER = 43,
    TYPE_GUNSHIP = 44,
    TYPE_PICKUP_TWIN_GUN = 50,
    TYPE_PICKUP_RANGE = 51,
    TYPE_PICKUP_REAR_GUN = 52,
    TYPE_PICKUP_SHIELD = 53,
    TYPE_PICKUP_RAPID_FIRE = 54,
    TYPE_GLYPH = 900,
    TYPE_DEBRIS = 901,
    TYPE_SHIELD_OUTLINE = 902,
    TYPE_INERT = 999,
};

// Draw modes.
enum DrawMode : LONG {
    DRAW_POLYLINE = 0,
    DRAW_SEGMENTS = 1,
    DRAW_PIXEL = 2,
};

struct GameObject {
    LONG type;
    LONG x;
    LONG y;
    LONG drawnX;      // x at the last draw; a pixel object is erased here
    LONG drawnY;
    LONG facing;      // orientation of the shape, degrees counter-clockwise
    LONG heading;     // direction of motion, degrees, not normalised
    float speed;      // units per tick; only the integer part moves
    LONG drawMode;
    LONG scale;       // magnification of the scaled draw, set by its caller
    LONG spin;        // per-type parameter: turn per tick, factory state
    LONG color;
    LONG life;        // remaining ticks, 0 = unlimited
    POINTL* model;    // own copy of the template, pointCount points
    LONG pointCount;
    LONG drawn;       // 1 once the rotated draw has run
    POINTL* screen;   // points as last drawn, playfield units
};

// Rocks, satellites, factories and Polygunzz: what targetsLeft counts.
constexpr bool is_target_type(LONG type)
{
    return (type >= TYPE_ROCK_LARGE && type <= TYPE_ROCK_SMALL) ||
           (type >= TYPE_SATELLITE && type <= TYPE_GUNSHIP);
}

// The allocator behind objects and list nodes; tests swap in a failing one.
// It must return memory that std::free releases, or nullptr.
extern void* (*objectAllocator)(std::size_t size);

// Owner of the fatal error boxes: the client window once it exists.
extern HWND errorBoxOwner;

// Builds an object from `shape` (pointCount points are copied). Draws one
// random number for the spin of rocks and debris. On allocation failure shows
// the "Quarn error" box and ends the process with status 255.
GameObject* create_object(LONG type, LONG x, LONG y, LONG facing, float speed, LONG drawMode, LONG life,
                          LONG color, const POINTL* shape, LONG pointCount);
// Frees the screen points, the model points, then the record.
void destroy_object(GameObject* object);

// 2000 when the next random number is even, else 0.
LONG random_edge();
// Refills the first n points of a rock template with a random closed outline
// of radius about r; two random numbers per point.
void random_polygon(POINTL* buffer, LONG n, LONG r);

// The life rule, run by every per-tick pass after move, draw and behaviour.
// At life 2 the object turns black; at 1 it is unlinked from `list` and
// destroyed, and when `targetsLeft` is given and the object was a target the
// count drops by one. Returns true when the object is gone.
bool expire_object(GameObject* object, ObjectList* list, LONG* targetsLeft);
