// Hit areas: which triangles of an object's last drawn outline count as the
// object, and the point-in-triangle test behind every collision.
#include <cstdint>

#include "play/world.h"

namespace {

// A corner index into `screen`; centre stands for the object's (x, y).
constexpr LONG centre = -1;

struct HitTriangle {
    LONG a;
    LONG b;
    LONG c;
};

struct HitArea {
    LONG type;
    LONG count;
    HitTriangle triangles[3];
};

// Types not listed are covered by the fan (s(i), s(i+1), centre) of their outline.
constexpr HitArea hitAreas[] = {
    // type                    triangles  corners
    {TYPE_SHIP,                   1, {{0, 1, 3}}},
    {TYPE_PICKUP_TWIN_GUN,        1, {{0, 1, 3}}},
    {TYPE_PICKUP_SHIELD,          1, {{0, 1, 3}}},
    {TYPE_PICKUP_RAPID_FIRE,      1, {{0, 1, 3}}},
    {TYPE_ROCK_SMALL,             1, {{0, 1, 2}}},
    {TYPE_SATELLITE,              1, {{0, 1, 2}}},
    {TYPE_PICKUP_RANGE,           1, {{0, 1, 2}}},
    {TYPE_FIGHTER,                1, {{1, 2, 3}}},
    {TYPE_GUNSHIP,                1, {{1, 2, 3}}},
    {TYPE_PICKUP_REAR_GUN,        1, {{0, 1, 5}}},
    {TYPE_FACTORY,                3, {{0, 1, 6}, {1, 2, 3}, {4, 5, 6}}},
};

const HitArea* hit_area_of(LONG type)
{
    for (const HitArea& area : hitAreas) {
        if (area.type == type) {
            return &area;
        }
    }
    return nullptr;
}

// A corner the object does not have (a shape shorter than its type expects)
// makes its triangle miss instead of reading past the outline.
bool corner(const GameObject* object, LONG index, POINTL* point)
{
    if (index == centre) {
        *point = POINTL{object->x, object->y};
        return true;
    }
    if (index < 0 || index >= object->pointCount) {
        return false;
    }
    *point = object->screen[index];
    return true;
}

bool in_triangle(const GameObject* object, POINTL q, LONG a, LONG b, LONG c)
{
    POINTL pa;
    POINTL pb;
    POINTL pc;
    if (!corner(object, a, &pa) || !corner(object, b, &pb) || !corner(object, c, &pc)) {
        return false;
    }
    return point_in_triangle(q, pa, pb, pc) == 1;
}

}  // namespace

LONG orientation_sign(POINTL u, POINTL v, POINTL w)
{
    // Wide arithmetic: the products of far-off points would overflow 32 bits.
    const int64_t d = (int64_t{v.x} - u.x) * (int64_t{w.y} - u.y) - (int64_t{v.y} - u.y) * (int64_t{w.x} - u.x);
    return d < 0 ? -1 : 1;
}

LONG point_in_triangle(POINTL q, POINTL p1, POINTL p2, POINTL p3)
{
    // q must lie on the same side of each edge as the corner opposite it; a
    // point on an edge's line counts as the +1 side.
    if (orientation_sign(p1, p2, p3) != orientation_sign(p1, p2, q)) {
        return 0;
    }
    if (orientation_sign(p2, p3, p1) != orientation_sign(p2, p3, q)) {
        return 0;
    }
    if (orientation_sign(p1, p3, p2) != orientation_sign(p1, p3, q)) {
        return 0;
    }
    return 1;
}

LONG hit_test(LONG px, LONG py, const GameObject* object)
{
    const POINTL q{px, py};
    if (const HitArea* area = hit_area_of(object->type)) {
        for (LONG i = 0; i < area->count; ++i) {
            const HitTriangle& t = area->triangles[i];
            if (in_triangle(object, q, t.a, t.b, t.c)) {
                return 1;
            }
        }
        return 0;
    }
    for (LONG i = 0; i + 1 < object->pointCount; ++i) {
        if (in_triangle(object, q, i, i + 1, centre)) {
            return 1;
        }
    }
    return 0;
}
