// Where the draws put the points; a presentation space that is no surface's
// makes the GPI calls do nothing, so only the arithmetic is looked at here.
#include <gtest/gtest.h>

#include <vector>

#include "objects/draw.h"
#include "objects/shapes.h"
#include "objects/text.h"
#include "objects_test_util.h"

namespace {

constexpr HPS noSurface = 0;

// Objects are made at 1000, 1000 and drawn, and the tests then read the points left in `screen`;
// taking 1000 off gives the offset from the object's centre.
class DrawTransform : public ObjectsTest {
protected:
    // Tests here set the level flags and leave them set, even after a failure, so this is where
    // they go back to 0.
    void TearDown() override
    {
        blackHoleZone = 0;
        bigSpace = 0;
        for (GameObject* object : made) {
            destroy_object(object);
        }
        ObjectsTest::TearDown();
    }
    GameObject* make(LONG type, LONG facing, const POINTL* shape, LONG count, LONG drawMode = DRAW_POLYLINE)
    {
        GameObject* object = create_object(type, 1000, 1000, facing, 0.0f, drawMode, 0, CLR_GREEN, shape, count);
        made.push_back(object);
        return object;
    }
    std::vector<GameObject*> made;
};

constexpr POINTL nose[1] = {{30, 0}};

}  // namespace

TEST_F(DrawTransform, RotatesTheModelByTheFacing)
{
    struct Case {
        POINTL model;
        LONG facing;
        LONG dx;
        LONG dy;
    };
    // Offsets round down, not towards zero: 30 * 511 / 1024 is 14.97 and gives 14, while 10 at 45
    // degrees is 7.07 and gives 7, but -7.07 gives -8.
    const Case cases[] = {
        // model       facing   dx    dy
        {{30, 0},       90,      0,   30},
        {{30, 0},      180,    -30,    0},
        {{30, 0},       60,     14,   25},   // cos 60 is 511/1024
        {{10, 0},       45,      7,    7},
        {{-10, 0},      45,     -8,   -8},   // each product floors on its own
        {{0, 30},       90,    -30,    0},
        {{30, 0},      -30,     25,  -15},
    };
    for (const Case& c : cases) {
        const POINTL model[1] = {c.model};
        GameObject* object = make(TYPE_SHOT, c.facing, model, 1);
        draw_object(noSurface, object);
        EXPECT_EQ(object->screen[0].x - 1000, c.dx) << "facing " << c.facing;
        EXPECT_EQ(object->screen[0].y - 1000, c.dy) << "facing " << c.facing;
        EXPECT_EQ(object->drawn, 1);
        // The shifts are globals shared by all draws and 10 matches the 1024 scale of the tables,
        // so a draw has to leave them at 10 for the next object.
        EXPECT_EQ(cosShift, 10);
        EXPECT_EQ(sinShift, 10);
    }
}

TEST_F(DrawTransform, FacingIsNormalisedOneTurnAtATime)
{
    GameObject* object = make(TYPE_SHOT, -30, nose, 1);
    draw_object(noSurface, object);
    EXPECT_EQ(object->facing, 330);

    object->facing = 725;
    draw_object(noSurface, object);
    // One draw takes off a single turn, so 725 becomes 365 and needs a second draw to reach 5. The
    // points are already those of 5 degrees while the field still says 365.
    EXPECT_EQ(object->facing, 365);
    EXPECT_EQ(object->screen[0].x, 1000 + rot_cos(30, 5));
    EXPECT_EQ(object->screen[0].y, 1000 + rot_sin(30, 5));
    draw_object(noSurface, object);
    EXPECT_EQ(object->facing, 5);
}

TEST_F(DrawTransform, DrawRecordsWhereItDrew)
{
    GameObject* object = make(TYPE_PARTICLE, 0, particleShape, 1, DRAW_PIXEL);
    object->x = 1234;
    object->y = 567;
    draw_object(noSurface, object);
    EXPECT_EQ(object->drawnX, 1234);
    EXPECT_EQ(object->drawnY, 567);
    EXPECT_EQ(object->screen[0].x, 1234);
}

TEST_F(DrawTransform, BigSpaceHalvesAllButText)
{
    // Halving shows in the ship's offsets of 15, while the glyph's points below are the model's
    // own, just moved by 1000.
    bigSpace = 1;
    GameObject* ship = make(TYPE_SHIP, 0, shipShape, 5);
    draw_object(noSurface, ship);
    EXPECT_EQ(ship->screen[0].x, 1015);
    EXPECT_EQ(ship->screen[0].y, 1000);
    EXPECT_EQ(ship->screen[1].x, 985);
    EXPECT_EQ(ship->screen[1].y, 1015);

    LONG count = 0;
    const POINTL* g = glyph_shape('g', &count);
    GameObject* glyph = make(TYPE_GLYPH, 0, g, count);
    draw_object(noSurface, glyph);
    for (LONG i = 0; i < count; ++i) {
        EXPECT_EQ(glyph->screen[i].x, 1000 + g[i].x);
        EXPECT_EQ(glyph->screen[i].y, 1000 + g[i].y);
    }
    EXPECT_EQ(cosShift, 10);
    EXPECT_EQ(sinShift, 10);
}

TEST_F(DrawTransform, BlackHoleWarpsOnlyRocks)
{
    blackHoleZone = 1;
    const POINTL far[1] = {{100, 0}};
    for (LONG type : {TYPE_ROCK_LARGE, TYPE_ROCK_MEDIUM, TYPE_ROCK_SMALL}) {
        GameObject* rock = make(type, 0, far, 1);
        draw_object(noSurface, rock);
        // The warp halves the cosine part of the offset and doubles the sine part, as shifts of 11
        // and 9 would: 100 units become 50 at facing 0 and 200 at facing 90.
        EXPECT_EQ(rock->screen[0].x - 1000, 50);
        EXPECT_EQ(rock->screen[0].y - 1000, 0);
        rock->facing = 90;
        draw_object(noSurface, rock);
        EXPECT_EQ(rock->screen[0].x - 1000, 0);
        EXPECT_EQ(rock->screen[0].y - 1000, 200);
    }
    // At facing 90 a warped satellite would reach 200; its 100 shows that the zone leaves it
    // alone.
    GameObject* satellite = make(TYPE_SATELLITE, 90, far, 1);
    draw_object(noSurface, satellite);
    EXPECT_EQ(satellite->screen[0].y - 1000, 100);
    EXPECT_EQ(cosShift, 10);
    EXPECT_EQ(sinShift, 10);
}

// Both level kinds at once: big space's halving wins over the rock warp, and
// text keeps its size under either.
TEST_F(DrawTransform, BigSpaceOverridesTheBlackHoleWarp)
{
    struct Case {
        LONG blackHole;
        LONG big;
        LONG type;
        LONG facing;
        LONG dx;
        LONG dy;
    };
    // Facing 90 tells the two effects apart, with 50 for halving and 200 for the warp. At facing 0
    // a rock gets 50 either way.
    const Case cases[] = {
        // black big  type              facing   dx    dy
        {1,    1,   TYPE_ROCK_LARGE,     90,      0,   50},
        {1,    1,   TYPE_ROCK_SMALL,      0,     50,    0},
        {1,    1,   TYPE_GLYPH,          90,      0,  100},
        {1,    0,   TYPE_GLYPH,          90,      0,  100},
        {0,    1,   TYPE_ROCK_MEDIUM,    90,      0,   50},
    };
    const POINTL far[1] = {{100, 0}};
    for (const Case& c : cases) {
        blackHoleZone = c.blackHole;
        bigSpace = c.big;
        GameObject* object = make(c.type, c.facing, far, 1);
        draw_object(noSurface, object);
        EXPECT_EQ(object->screen[0].x - 1000, c.dx) << "type " << c.type << " facing " << c.facing;
        EXPECT_EQ(object->screen[0].y - 1000, c.dy) << "type " << c.type << " facing " << c.facing;
        EXPECT_EQ(cosShift, 10);
        EXPECT_EQ(sinShift, 10);
    }
}

TEST_F(DrawTransform, ScaledDrawMagnifiesWithoutLevelKinds)
{
    bigSpace = 1;
    GameObject* object = make(TYPE_SHOT, 0, nose, 1);
    object->scale = 12;
    draw_object_scaled(noSurface, object);
    // 30 * 12 = 360; if big space counted here, it would be 180. Unlike draw_object, this draw
    // leaves `drawn` at 0.
    EXPECT_EQ(object->screen[0].x, 1360);
    EXPECT_EQ(object->screen[0].y, 1000);
    EXPECT_EQ(object->drawn, 0);

    object->facing = 450;
    object->scale = 2;
    draw_object_scaled(noSurface, object);
    // 450 loses one turn and becomes 90, so the point lies 30 * 2 = 60 up.
    EXPECT_EQ(object->facing, 90);
    EXPECT_EQ(object->screen[0].x, 1000);
    EXPECT_EQ(object->screen[0].y, 1060);

    // A pixel keeps its screen point; only drawnX and drawnY follow it.
    GameObject* pel = make(TYPE_PARTICLE, 725, particleShape, 1, DRAW_PIXEL);
    pel->x = 10;
    pel->scale = 5;
    draw_object_scaled(noSurface, pel);
    EXPECT_EQ(pel->facing, 725);
    // This is still the place the pixel was made at, not its new x of 10, and its facing of 725 is
    // not normalised either.
    EXPECT_EQ(pel->screen[0].x, 1000);
    EXPECT_EQ(pel->drawnX, 10);
}

TEST_F(DrawTransform, PlainDrawIgnoresTheFacing)
{
    // The point lies off both axes, so turning it by the glyph's 123 degrees would show in the
    // result.
    const POINTL tall[1] = {{10, 40}};
    GameObject* glyph = make(TYPE_GLYPH, 123, tall, 1);
    glyph->x = 1000;
    glyph->y = 1600;
    draw_object_plain(noSurface, glyph);
    EXPECT_EQ(glyph->screen[0].x, 1010);
    EXPECT_EQ(glyph->screen[0].y, 1640);
    // The facing is neither used nor changed and `drawn` stays 0, but the place is recorded, as in
    // the other draws.
    EXPECT_EQ(glyph->facing, 123);
    EXPECT_EQ(glyph->drawn, 0);
    EXPECT_EQ(glyph->drawnX, 1000);
    EXPECT_EQ(glyph->drawnY, 1600);
}
