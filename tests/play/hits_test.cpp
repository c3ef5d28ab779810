// Hit areas and the point-in-triangle test.
#include <gtest/gtest.h>

#include "objects/draw.h"
#include "objects/shapes.h"
#include "play/world.h"
#include "play_fixture.h"

// The sign tells on which side of the line from u to v the point w lies, and a point on the line
// counts as +1, never 0. In the last row the cross product is -3,360,000,000; wrapped to 32 bits
// it would turn positive and give the wrong side.
TEST(OrientationSign, SideOfTheLineAndPointsOnIt)
{
    struct Case {
        POINTL u, v, w;
        LONG sign;
    };
    const Case cases[] = {
        // u         v          w          sign
        {{0, 0},   {10, 0},   {5, 5},     1},   // left of u->v
        {{0, 0},   {10, 0},   {5, -5},   -1},   // right of it
        {{0, 0},   {10, 0},   {5, 0},     1},   // on the segment
        {{0, 0},   {10, 0},   {20, 0},    1},   // on the line beyond it
        {{0, 0},   {0, 0},    {7, 3},     1},   // no line at all
        {{-2000, -2000}, {40000, 40000}, {40000, -40000}, -1},  // products past 32 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orientation_sign(c.u, c.v, c.w), c.sign) << c.w.x << "," << c.w.y;
    }
}

TEST(PointInTriangle, InsideOutsideAndOnTheEdges)
{
    struct Case {
        POINTL q, p1, p2, p3;
        LONG inside;
    };
    // In the second row 8 + 8 exceeds 10, so the point lies beyond the slanted edge. The last two
    // rows follow from a zero counting as +1: the point on the edge agrees with the far corner at
    // (0, 10) but not with the one at (0, -10), so the same point is inside one triangle and
    // outside the other.
    const Case cases[] = {
        // q          p1        p2         p3          inside
        {{2, 2},    {0, 0},   {10, 0},   {0, 10},     1},
        {{8, 8},    {0, 0},   {10, 0},   {0, 10},     0},
        {{2, 2},    {0, 10},  {10, 0},   {0, 0},      1},   // either winding
        {{5, 0},    {0, 0},   {10, 0},   {0, 10},     1},   // on an edge whose far corner is on the +1 side
        {{5, 0},    {0, 0},   {10, 0},   {0, -10},    0},   // on an edge whose far corner is on the -1 side
    };
    for (const Case& c : cases) {
        EXPECT_EQ(point_in_triangle(c.q, c.p1, c.p2, c.p3), c.inside) << c.q.x << "," << c.q.y;
    }
}

namespace {

// The five-point outline repeats its first corner to close itself. The small one has four separate
// corners, so its first three form the upper half only.
constexpr POINTL diamond[5] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}, {100, 0}};
constexpr POINTL smallDiamond[4] = {{50, 0}, {0, 50}, {-50, 0}, {0, -50}};

}  // namespace

TEST(HitTest, EachTypeUsesItsTriangles)
{
    struct Case {
        LONG type;
        const POINTL* shape;
        LONG points;
        POINTL probe;  // offset from the centre, outlines at facing 0
        LONG hit;
        const char* what;
    };
    // Each type has its own choice of triangles, so the probes sit where that choice shows. The
    // small rock is hit at (0, 20) but not at (0, -20), although both lie within its outline,
    // while the large rock is also hit in its lower half. A new type needs at least one probe
    // inside and one outside its triangles.
    const Case cases[] = {
        // type                    shape                 n    probe       hit
        {TYPE_SHIP,               shipShape,             5,  {-20, 0},    1, "the notch lies in the ship"},
        {TYPE_SHIP,               shipShape,             5,  {35, 0},     0, "ahead of the nose"},
        {TYPE_SATELLITE,          satelliteShape,        8,  {0, 0},      1, "inside the outer triangle"},
        {TYPE_SATELLITE,          satelliteShape,        8,  {0, 45},     0, "above the top"},
        {TYPE_FIGHTER,            fighterShape,          5,  {0, 0},      1, "the body"},
        {TYPE_FIGHTER,            fighterShape,          5,  {25, 0},     0, "the nose spike"},
        {TYPE_GUNSHIP,            gunshipShape,          7,  {0, 0},      1, "the body"},
        {TYPE_GUNSHIP,            gunshipShape,          7,  {0, 29},     0, "beside the wing"},
        {TYPE_FACTORY,            factoryShape,          8,  {-30, 0},    1, "first blade"},
        {TYPE_FACTORY,            factoryShape,          8,  {0, 25},     1, "second blade"},
        {TYPE_FACTORY,            factoryShape,          8,  {0, -25},    1, "third blade"},
        {TYPE_FACTORY,            factoryShape,          8,  {0, 0},      0, "the hub between the blades"},
        {TYPE_FACTORY,            factoryShape,          8,  {30, 0},     0, "between two blades"},
        {TYPE_ROCK_LARGE,         diamond,               5,  {50, 10},    1, "inside the outline"},
        {TYPE_ROCK_LARGE,         diamond,               5,  {0, -50},    1, "the whole outline counts"},
        {TYPE_ROCK_LARGE,         diamond,               5,  {80, 80},    0, "outside the outline"},
        {TYPE_ROCK_MEDIUM,        diamond,               5,  {-50, -10},  1, "inside the outline"},
        {TYPE_ROCK_SMALL,         smallDiamond,          4,  {0, 20},     1, "the first triangle"},
        {TYPE_ROCK_SMALL,         smallDiamond,          4,  {0, -20},    0, "only the first triangle counts"},
        {TYPE_PICKUP_RANGE,       rangePickupShape,      5,  {0, 20},     1, "the triangle"},
        {TYPE_PICKUP_RANGE,       rangePickupShape,      5,  {0, -5},     0, "below it"},
        {TYPE_PICKUP_REAR_GUN,    rearGunPickupShape,    7,  {0, 20},     1, "the triangle"},
        {TYPE_PICKUP_REAR_GUN,    rearGunPickupShape,    7,  {0, -5},     0, "below it"},
        {TYPE_PICKUP_TWIN_GUN,    twinGunPickupShape,   10,  {0, 20},     1, "the triangle"},
        {TYPE_PICKUP_SHIELD,      shieldPickupShape,     5,  {-20, 0},    1, "the triangle"},
        {TYPE_PICKUP_RAPID_FIRE,  rapidFirePickupShape, 12,  {0, 20},     1, "the triangle"},
        {TYPE_PICKUP_RAPID_FIRE,  rapidFirePickupShape, 12,  {0, -5},     0, "below it"},
    };
    // This test has no fixture, so it must build the tables before anything is drawn.
    build_trig_tables_for_tests();
    for (const Case& c : cases) {
        // All objects face 0, which lets the probes be read directly as offsets in the shape's own
        // coordinates.
        GameObject* object = create_object(c.type, 1000, 1000, 0, 0.0f, DRAW_POLYLINE, 0, CLR_GREEN, c.shape,
                                           c.points);
        // Drawing comes before the test because it works out the outline's position on screen
        // around the centre (1000, 1000).
        draw_object(noSurface, object);
        // hit_test takes absolute positions, so the centre is added to each offset; the
        // description names the row when a check fails.
        EXPECT_EQ(hit_test(1000 + c.probe.x, 1000 + c.probe.y, object), c.hit) << c.type << ": " << c.what;
        destroy_object(object);
    }
}

TEST(HitTest, AShapeShorterThanItsTypeMisses)
{
    // A ship of two points has no corner 3: its triangle cannot be formed.
    const POINTL stub[2] = {{30, 0}, {-30, 30}};
    // The point count passed here is 2, the true length of the stub, and it is what tells hit_test
    // that the ship's usual corners are absent.
    GameObject* object = create_object(TYPE_SHIP, 1000, 1000, 0, 0.0f, DRAW_POLYLINE, 0, CLR_RED, stub, 2);
    draw_object(noSurface, object);
    // The probe is the object's own centre, so the expected miss comes from the short outline and
    // not from distance.
    EXPECT_EQ(hit_test(1000, 1000, object), 0);
    destroy_object(object);
}
