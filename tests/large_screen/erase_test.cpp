// Erase-then-draw stays exact at every line width: objects of every type
// drawn, turned and moved across the joined edges in all eight directions,
// then erased, leave every pel of the client black.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/draw.h"
#include "objects/motion.h"
#include "objects/object.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "objects/text.h"
#include "objects/trig.h"
#include "pm/gpi/testing.h"
#include "tests/large_screen/field_fixture.h"

namespace {

// Checks that drawing, moving and erasing objects leaves nothing lit, at several client sizes and
// with both values of bigSpace. every_kind lists each kind with its shape, and the test creates
// every kind in eight directions, 160 objects in all. They are moved and drawn for eight ticks,
// drawn scaled, then drawn once more and painted black. The surface is never cleared in between,
// so whatever an erase misses is still there for the final count of lit pels.
struct Kind {
    LONG type;
    LONG drawMode;
    const POINTL* shape;
    LONG count;
};

std::vector<Kind> every_kind()
{
    // The fixed seed gives the same rocks on every run, so a failure can be repeated. The seeding
    // must come before the polygons, and the point counts here must match those in the table
    // below, which only points to the shape arrays.
    seed_random(7);
    random_polygon(rockShapeLarge, 10, 100);
    random_polygon(rockShapeMedium8, 8, 50);
    random_polygon(rockShapeMedium6, 6, 50);
    random_polygon(rockShapeSmall, 4, 25);
    LONG glyphPoints = 0;
    const POINTL* q = glyph_shape('q', &glyphPoints);
    return {
        {TYPE_SHIP, DRAW_POLYLINE, shipShape, 5},
        {TYPE_ROCK_LARGE, DRAW_POLYLINE, rockShapeLarge, 10},
        {TYPE_ROCK_MEDIUM, DRAW_POLYLINE, rockShapeMedium8, 8},
        {TYPE_ROCK_MEDIUM, DRAW_POLYLINE, rockShapeMedium6, 6},
        {TYPE_ROCK_SMALL, DRAW_POLYLINE, rockShapeSmall, 4},
        {TYPE_PARTICLE, DRAW_PIXEL, particleShape, 1},
        {TYPE_SHOT, DRAW_SEGMENTS, shotShape, 2},
        {TYPE_SATELLITE, DRAW_POLYLINE, satelliteShape, 8},
        {TYPE_HOSTILE_SATELLITE, DRAW_POLYLINE, satelliteShape, 8},
        {TYPE_FACTORY, DRAW_POLYLINE, factoryShape, 8},
        {TYPE_FIGHTER, DRAW_POLYLINE, fighterShape, 5},
        {TYPE_GUNSHIP, DRAW_POLYLINE, gunshipShape, 7},
        {TYPE_PICKUP_TWIN_GUN, DRAW_SEGMENTS, twinGunPickupShape, 10},
        {TYPE_PICKUP_RANGE, DRAW_POLYLINE, rangePickupShape, 5},
        {TYPE_PICKUP_REAR_GUN, DRAW_POLYLINE, rearGunPickupShape, 7},
        {TYPE_PICKUP_SHIELD, DRAW_POLYLINE, shieldPickupShape, 5},
        {TYPE_PICKUP_RAPID_FIRE, DRAW_SEGMENTS, rapidFirePickupShape, 12},
        {TYPE_GLYPH, DRAW_POLYLINE, q, glyphPoints},
        {TYPE_DEBRIS, DRAW_POLYLINE, debrisShape, 2},
        {TYPE_SHIELD_OUTLINE, DRAW_POLYLINE, shieldShape, 4},
    };
}

struct Size {
    LONG width, height;
};

// Between them the sizes cover line widths 1 to 4, with width 1 at two different scales.
constexpr Size sizes[] = {
    // client       line width
    {1024,  768},  // 1
    {1920, 1080},  // 1
    {2560, 1440},  // 2
    {3840, 2160},  // 3
    {5120, 2880},  // 4
};

TEST(EraseAtEveryWidth, LeavesEveryPelBlack)
{
    const std::vector<Kind> kinds = every_kind();
    for (const Size& size : sizes) {
        const HWND client = open_field(size.width, size.height);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (LONG levelKind : {0, 1}) {  // plain play, big space (halved shapes)
            // A global that outlives the round, so it is set before the objects are made and put
            // back to 0 once both values have run.
            bigSpace = levelKind;
            std::vector<GameObject*> objects;
            // Each kind in all eight directions, starting near the edge it
            // heads for, so that it crosses to the other side.
            for (size_t k = 0; k < kinds.size(); ++k)
                for (LONG heading = 0; heading < 360; heading += 45) {
                    const Kind& kind = kinds[k];
                    // The offsets by kind keep the objects of one direction from lying exactly on
                    // top of each other: kind 2 is shifted by 6 in x and by -10 in y.
                    const LONG x = 1000 + rot_cos(960, heading) + LONG(k) * 3;
                    const LONG y = 1000 + rot_sin(960, heading) - LONG(k) * 5;
                    GameObject* object = create_object(kind.type, x, y, heading + LONG(k) * 11, 23.0f, kind.drawMode,
                                                       0, CLR_WHITE + LONG(k % 15) + 2, kind.shape, kind.count);
                    // The angle passed above has 11 degrees added per kind to vary how the shapes
                    // are turned. Travel must still follow one of the eight directions, so the
                    // heading is set again here.
                    object->heading = heading;
                    objects.push_back(object);
                }
            for (int tick = 0; tick < 8; ++tick) {
                on_field(client, [&](HPS hps) {
                    for (GameObject* object : objects) {
                        move_object(object);
                        // Turning by 23 degrees a tick makes each image differ from the last, so
                        // an erase using the new angle would miss pels.
                        object->facing += 23;
                        draw_object(hps, object);
                    }
                });
                // Guards the final check: a surface on which nothing was ever drawn would be black
                // as well.
                ASSERT_GT(PmQuerySurfaceLit(client, nullptr), 0u) << at << " tick " << tick;
            }
            // The intro's scaled images are erased the same way.
            on_field(client, [&](HPS hps) {
                for (GameObject* object : objects) {
                    object->scale = 2;
                    draw_object_scaled(hps, object);
                }
            });
            on_field(client, [&](HPS hps) {
                for (GameObject* object : objects) {
                    move_object(object);
                    // This draw has to remove the scaled image, which differs in size. The next
                    // one repeats the object at the same place in black, so neither its old nor
                    // its new image may leave a lit pel.
                    draw_object(hps, object);
                    object->color = CLR_BLACK;
                    draw_object(hps, object);
                }
            });
            // Receives the bounds of any lit pels, so that a failure message tells where to look.
            RECTL left{};
            EXPECT_EQ(PmQuerySurfaceLit(client, &left), 0u)
                << at << (levelKind ? " in big space" : "") << ": pels left around " << left.xLeft << ","
                << left.yBottom << " - " << left.xRight << "," << left.yTop;
            for (GameObject* object : objects) destroy_object(object);
        }
        bigSpace = 0;
        close_field(client);
    }
}

}  // namespace
