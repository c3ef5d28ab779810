// Drawing on a real client surface: every image an object draws is taken
// away again by its erase, whatever the mode, angle, scale or clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "objects/draw.h"
#include "objects/lists.h"
#include "objects/shapes.h"
#include "objects/text.h"
#include "objects_test_util.h"
#include "pm/gpi/testing.h"
#include "tests/support/pm_fixture.h"

namespace {

constexpr LONG side = 400;  // device pels; one pel is five playfield units

// The client is opened once for the suite and shared by its tests, so each test starts by blacking
// it. Objects come from make(), are drawn through on_surface() and are judged by reading the pels
// back with lit_pels().
class DrawSurface : public ObjectsTest {
protected:
    static void SetUpTestSuite() { client = open_test_client(side, side); }
    static void TearDownTestSuite() { close_test_client(client); }

    // Some tests also call this halfway through to black the client; the objects in `made` live on
    // through that.
    void SetUp() override
    {
        ObjectsTest::SetUp();
        HPS hps = WinGetPS(client);
        const RECTL all{0, 0, side, side};
        WinFillRect(hps, &all, CLR_BLACK);
        WinReleasePS(hps);
    }
    void TearDown() override
    {
        // The list needs no clearing, because googletest builds a new fixture object for each
        // test.
        for (GameObject* object : made) {
            destroy_object(object);
        }
        ObjectsTest::TearDown();
    }

    // Makes an object with speed and life 0 and remembers it for TearDown, so a test must not
    // destroy it itself.
    GameObject* make(LONG type, LONG x, LONG y, LONG facing, LONG drawMode, LONG color, const POINTL* shape,
                     LONG count)
    {
        GameObject* object = create_object(type, x, y, facing, 0.0f, drawMode, 0, color, shape, count);
        made.push_back(object);
        return object;
    }

    // Runs `draw` on a presentation space mapped like the game's.
    template <typename Draw>
    void on_surface(Draw draw)
    {
        HPS hps = WinGetPS(client);
        // 2000 page units on 400 pels make 5 units a pel, so the middle of the field, 1000, falls
        // on pel 200.
        const SIZEL page{2000, 2000};
        GpiSetPS(hps, &page, PU_PELS);
        const RECTL viewport{0, 0, side, side};
        GpiSetPageViewport(hps, &viewport);
        draw(hps);
        WinReleasePS(hps);
    }

    // Returns the pels of one colour, written 0xRRGGBB, or with the default those that are not
    // black. White is 0xFFFFFF and so differs from the default. The order is row by row from y =
    // 0, which the tests that count rows or compare two lists rely on.
    static std::vector<POINTL> lit_pels(ULONG rgb = 0xFFFFFFFF)
    {
        std::vector<POINTL> lit;
        for (LONG y = 0; y < side; ++y) {
            for (LONG x = 0; x < side; ++x) {
                const ULONG pel = PmQuerySurfacePel(client, x, y);
                if (pel != 0 && (rgb == 0xFFFFFFFF || pel == rgb)) {
                    lit.push_back(POINTL{x, y});
                }
            }
        }
        return lit;
    }

    static inline HWND client = 0;
    std::vector<GameObject*> made;
};

}  // namespace

TEST_F(DrawSurface, ClientIsTheWantedSize)
{
    SIZEL size{};
    ASSERT_TRUE(PmQuerySurfaceSize(client, &size));
    EXPECT_EQ(size.cx, side);
    EXPECT_EQ(size.cy, side);
    EXPECT_TRUE(lit_pels().empty());
}

TEST_F(DrawSurface, RotatedDrawsAreErasedByTheNextDraw)
{
    // The outline has to be filled in before the rock cases below draw from it.
    random_polygon(rockShapeLarge, 10, 100);
    struct Case {
        LONG type;
        LONG x;
        LONG y;
        LONG drawMode;
        const POINTL* shape;
        LONG count;
    };
    const Case cases[] = {
        {TYPE_SHIP, 1000, 1000, DRAW_POLYLINE, shipShape, 5},
        {TYPE_PICKUP_TWIN_GUN, 700, 1300, DRAW_SEGMENTS, twinGunPickupShape, 10},
        {TYPE_PICKUP_RAPID_FIRE, 300, 300, DRAW_SEGMENTS, rapidFirePickupShape, 12},
        {TYPE_PARTICLE, 1234, 777, DRAW_PIXEL, particleShape, 1},
        {TYPE_ROCK_LARGE, 1950, 40, DRAW_POLYLINE, rockShapeLarge, 10},   // partly outside
        {TYPE_ROCK_LARGE, 1950, 1990, DRAW_POLYLINE, rockShapeLarge, 10},
        {TYPE_SATELLITE, 0, 1000, DRAW_POLYLINE, satelliteShape, 8},
    };
    for (LONG kind : {0, 1, 2}) {  // plain play, black hole zone, big space
        blackHoleZone = kind == 1;
        bigSpace = kind == 2;
        for (const Case& c : cases) {
            GameObject* object = make(c.type, c.x, c.y, 17, c.drawMode, CLR_PINK, c.shape, c.count);
            for (int tick = 0; tick < 12; ++tick) {
                // Nothing clears the client between ticks, so each draw has to take away the image
                // of the draw before it.
                on_surface([&](HPS hps) { draw_object(hps, object); });
                EXPECT_FALSE(lit_pels(0xFF00FF).empty()) << "type " << c.type << " tick " << tick;
                // Starting at 17, the eleventh draw sees 17 + 10 * 37 = 387, so the run also
                // covers an angle past a full turn.
                object->facing += 37;
                // Back and forth, so that objects at the border stay partly in.
                object->x += tick % 2 == 0 ? 23 : -20;
                // Over 12 ticks the moves add up to 18 in x and -12 in y: the rock at 1950, 40
                // ends at 1968, 28, still across the border.
                object->y += tick % 2 == 0 ? -11 : 9;
            }
            // Drawing in black erases the last coloured image and puts a black one in its place,
            // so a pel still lit is one that some erase has missed.
            object->color = CLR_BLACK;
            on_surface([&](HPS hps) { draw_object(hps, object); });
            EXPECT_TRUE(lit_pels().empty()) << "type " << c.type << " level kind " << kind;
        }
    }
    // The level flags are globals, so they are put back for the tests that follow. The checks
    // above are EXPECTs, which do not leave the test early.
    blackHoleZone = 0;
    bigSpace = 0;
}

TEST_F(DrawSurface, ScaledAndPlainImagesAreErasedToo)
{
    LONG count = 0;
    const POINTL* q = glyph_shape('q', &count);
    GameObject* letter = make(TYPE_INERT, 1000, 1000, 0, DRAW_POLYLINE, CLR_BLUE, q, count);
    // The scale shrinks from step to step, so an erase that used the new scale in place of the old
    // one would leave pels outside the smaller image. They would show in the check after the black
    // draw.
    for (LONG scale : {12, 7, 3, 1}) {
        letter->scale = scale;
        letter->facing += 90;
        on_surface([&](HPS hps) { draw_object_scaled(hps, letter); });
        EXPECT_FALSE(lit_pels(0x0000FF).empty()) << "scale " << scale;
    }
    // The rotated draw takes over from the last scaled image without leftovers.
    letter->color = CLR_BLACK;
    on_surface([&](HPS hps) { draw_object(hps, letter); });
    EXPECT_TRUE(lit_pels().empty());

    // The glyph faces 45 but is drawn plain, without rotation. The black draw_object that follows
    // does rotate, so it can clear the client only by erasing the points that were really drawn,
    // not points worked out again from the facing.
    GameObject* glyph = make(TYPE_GLYPH, 1000, 1600, 45, DRAW_POLYLINE, CLR_YELLOW, q, count);
    on_surface([&](HPS hps) { draw_object_plain(hps, glyph); });
    EXPECT_FALSE(lit_pels(0xFFFF00).empty());
    glyph->color = CLR_BLACK;
    on_surface([&](HPS hps) { draw_object(hps, glyph); });
    EXPECT_TRUE(lit_pels().empty());

    GameObject* pel = make(TYPE_PARTICLE, 500, 500, 0, DRAW_PIXEL, CLR_WHITE, particleShape, 1);
    // Scale does not enlarge a pixel: at 9 it still lights exactly one pel.
    pel->scale = 9;
    on_surface([&](HPS hps) { draw_object_scaled(hps, pel); });
    EXPECT_EQ(lit_pels().size(), 1u);
    // The pixel moves before its black draw, so the erase has to go to the old place at 500.
    pel->x = 900;
    pel->color = CLR_BLACK;
    on_surface([&](HPS hps) { draw_object_scaled(hps, pel); });
    EXPECT_TRUE(lit_pels().empty());
}

TEST_F(DrawSurface, SegmentModeIgnoresTheUnpairedPoint)
{
    // Two level bars, and a fifth point far below them.
    const POINTL bars[5] = {{-100, 0}, {100, 0}, {-100, 200}, {100, 200}, {0, -300}};
    GameObject* object = make(TYPE_SHOT, 1000, 1000, 0, DRAW_SEGMENTS, CLR_WHITE, bars, 5);
    on_surface([&](HPS hps) { draw_object(hps, object); });
    const std::vector<POINTL> lit = lit_pels();
    ASSERT_FALSE(lit.empty());
    std::vector<LONG> rows;
    // Pels come row by row, so comparing with the last row stored is enough to list each row once.
    for (const POINTL& p : lit) {
        if (rows.empty() || rows.back() != p.y) {
            rows.push_back(p.y);
        }
    }
    ASSERT_EQ(rows.size(), 2u);  // the two bars, nothing joining them
    // The bars are 200 units apart and 200 long, which is 40 rows and 40 pels at 5 units a pel. A
    // line to the fifth point, at y = 700, would light further rows.
    EXPECT_NEAR(rows[1] - rows[0], 40, 1);
    EXPECT_EQ(lit.size() % 2, 0u);
    EXPECT_NEAR(static_cast<double>(lit.size()) / 2, 40, 1);
}

TEST_F(DrawSurface, PixelIsErasedWhereItWasDrawn)
{
    GameObject* pel = make(TYPE_PARTICLE, 1000, 1000, 0, DRAW_PIXEL, CLR_WHITE, particleShape, 1);
    on_surface([&](HPS hps) { draw_object(hps, pel); });
    const std::vector<POINTL> first = lit_pels(0xFFFFFF);
    ASSERT_EQ(first.size(), 1u);
    // The object no longer knows its old place from x and y; the erase has to work from what the
    // last draw recorded in drawnX and drawnY.
    pel->x = 1500;
    pel->y = 400;
    on_surface([&](HPS hps) { draw_object(hps, pel); });
    const std::vector<POINTL> second = lit_pels(0xFFFFFF);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].x, first[0].x);
    EXPECT_EQ(PmQuerySurfacePel(client, first[0].x, first[0].y), 0u);
    EXPECT_EQ(pel->drawnX, 1500);
    EXPECT_EQ(pel->drawnY, 400);
}

TEST_F(DrawSurface, UnknownModeDrawsNothing)
{
    // Mode 3 is none of the draw modes. The object still counts as drawn afterwards, though no pel
    // is lit.
    GameObject* object = make(TYPE_SHIP, 1000, 1000, 0, 3, CLR_RED, shipShape, 5);
    on_surface([&](HPS hps) { draw_object(hps, object); });
    EXPECT_TRUE(lit_pels().empty());
    EXPECT_EQ(object->drawn, 1);
}

TEST_F(DrawSurface, RedrawRepeatsTheLastImage)
{
    GameObject* ship = make(TYPE_SHIP, 1000, 1000, 30, DRAW_POLYLINE, CLR_RED, shipShape, 5);
    GameObject* pel = make(TYPE_PARTICLE, 300, 300, 0, DRAW_PIXEL, CLR_WHITE, particleShape, 1);
    on_surface([&](HPS hps) {
        draw_object(hps, ship);
        draw_object(hps, pel);
    });
    const size_t red = lit_pels(0xFF0000).size();
    ASSERT_GT(red, 0u);
    SetUp();  // clear the surface
    ship->x = 200;  // a move since the last draw changes nothing
    pel->x = 1700;
    // redraw_object paints the stored image again: the ship from its recorded points, the pixel at
    // its recorded place. It takes no notice of the new x and does not record it, so drawnX stays
    // at 1000 and 300.
    on_surface([&](HPS hps) {
        redraw_object(hps, ship);
        redraw_object(hps, pel);
    });
    EXPECT_EQ(lit_pels(0xFF0000).size(), red);
    EXPECT_EQ(lit_pels(0xFFFFFF).size(), 1u);
    EXPECT_EQ(ship->drawnX, 1000);
    EXPECT_EQ(pel->drawnX, 300);
}

TEST_F(DrawSurface, PlainListDrawShowsTheText)
{
    text_to_glyphs(1000, 0, "keys");
    on_surface([&](HPS hps) { draw_list_plain(hps); });
    const std::vector<POINTL> lit = lit_pels(0xFFFF00);
    // Without a lit pel lowest would stay at 400 and highest at 0, and the height below would mean
    // nothing.
    ASSERT_FALSE(lit.empty());
    LONG lowest = side, highest = 0;
    for (const POINTL& p : lit) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_NEAR(highest - lowest, 16, 1);  // 80 units tall
}

namespace {

// Every pel of the client, row by row.
std::vector<ULONG> all_pels(HWND client)
{
    std::vector<ULONG> pels;
    pels.reserve(side * side);
    for (LONG y = 0; y < side; ++y) {
        for (LONG x = 0; x < side; ++x) {
            pels.push_back(PmQuerySurfacePel(client, x, y));
        }
    }
    return pels;
}

}  // namespace

// A still object is not erased before it is drawn again: the client ends up
// pel for pel as if every object had been erased in black first, with still
// and moving objects crossing each other, in every draw mode and both draws.
TEST_F(DrawSurface, StillImagesAreNotErasedYetTheClientIsTheSame)
{
    // The random outline is made once, ahead of both runs, so that they draw the same rock.
    random_polygon(rockShapeLarge, 10, 100);
    LONG count = 0;
    const POINTL* q = glyph_shape('q', &count);
    // One pass over the scene: its objects, and a copy of the whole client after each tick.
    struct Run {
        std::vector<GameObject*> objects;
        std::vector<std::vector<ULONG>> ticks;
    };
    // Builds the same starting scene for each run. The order matters: tick() moves objects by
    // their index, draws them in this order, and scales those from index 4 on.
    auto scene = [&] {
        std::vector<GameObject*> objects = {
            make(TYPE_ROCK_LARGE, 1000, 1000, 20, DRAW_POLYLINE, CLR_GREEN, rockShapeLarge, 10),  // still
            make(TYPE_SHIP, 700, 1000, 0, DRAW_POLYLINE, CLR_RED, shipShape, 5),                  // crosses it
            make(TYPE_PARTICLE, 1000, 1010, 0, DRAW_PIXEL, CLR_WHITE, particleShape, 1),          // still, under it
            make(TYPE_PICKUP_RAPID_FIRE, 1000, 950, 0, DRAW_SEGMENTS, CLR_PINK, rapidFirePickupShape, 12),  // spins
            make(TYPE_INERT, 1040, 1000, 0, DRAW_POLYLINE, CLR_BLUE, q, count),                   // scaled, still
            make(TYPE_PARTICLE, 800, 990, 0, DRAW_PIXEL, CLR_CYAN, particleShape, 1),             // scaled, moves
        };
        objects[4]->scale = 3;
        objects[5]->scale = 2;
        return objects;
    };
    // Moves depend on t alone, so both runs go through the same positions and differ only in the
    // erasing. The ship gains 25 a tick and reaches the rock's centre at 1000 on the twelfth.
    auto tick = [](const std::vector<GameObject*>& objects, int t, bool eraseFirst, HPS hps) {
        objects[1]->x += 25;
        objects[3]->facing += t % 3 == 0 ? 0 : 30;  // sometimes it keeps its angle
        // In a cycle of four ticks this pixel moves in x, in y, in x again and then not at all, so
        // an erase that compares just one coordinate would be caught.
        objects[5]->x += t % 2 == 0 ? 30 : 0;       // sometimes it keeps its place,
        objects[5]->y += t % 4 == 1 ? 20 : 0;       // sometimes only its height changes
        for (size_t k = 0; k < objects.size(); ++k) {
            GameObject* object = objects[k];
            if (eraseFirst) {
                // The old image in black, exactly as the draw used to begin.
                const LONG color = object->color;
                // redraw_object uses the recorded image, so it blacks out the old place even
                // though the object has already moved. The colour is put back before the real
                // draw.
                object->color = CLR_BLACK;
                redraw_object(hps, object);
                object->color = color;
            }
            if (k >= 4) {
                draw_object_scaled(hps, object);
            } else {
                draw_object(hps, object);
            }
        }
    };
    Run runs[2];
    for (int r = 0; r < 2; ++r) {
        // The second run must start on a black client, or the last images of the first would show
        // up in its copies.
        SetUp();
        runs[r].objects = scene();
        for (int t = 0; t < 24; ++t) {
            on_surface([&](HPS hps) { tick(runs[r].objects, t, r == 1, hps); });
            runs[r].ticks.push_back(all_pels(client));
        }
    }
    for (int t = 0; t < 24; ++t) {
        ASSERT_EQ(runs[0].ticks[t], runs[1].ticks[t]) << "tick " << t;
    }
}

// Holes that another object's erase punches into a still glyph are filled by
// the glyph's next draw, and nothing of the other object is left behind.
TEST_F(DrawSurface, AStillGlyphIsRepairedAfterAnotherErase)
{
    LONG count = 0;
    const POINTL* o = glyph_shape('o', &count);
    GameObject* glyph = make(TYPE_GLYPH, 1000, 1000, 0, DRAW_POLYLINE, CLR_YELLOW, o, count);
    on_surface([&](HPS hps) { draw_object(hps, glyph); });
    // The glyph on its own is the reference for the end of the test.
    const std::vector<POINTL> alone = lit_pels(0xFFFF00);
    ASSERT_FALSE(alone.empty());

    GameObject* rock = make(TYPE_SHIP, 850, 1000, 0, DRAW_POLYLINE, CLR_GREEN, shipShape, 5);
    bool punched = false;
    for (int t = 0; t < 16; ++t) {
        on_surface([&](HPS hps) {
            // The glyph goes first, so the other object's erase and image fall on top of it within
            // the same tick. From 850 in steps of 20 that object is drawn as far as 1150, right
            // across the glyph at 1000.
            draw_object(hps, glyph);
            draw_object(hps, rock);
        });
        punched = punched || lit_pels(0xFFFF00).size() < alone.size();
        rock->x += 20;
    }
    EXPECT_TRUE(punched);  // the rock's erases did cut into the glyph
    rock->color = CLR_BLACK;
    on_surface([&](HPS hps) {
        draw_object(hps, glyph);
        draw_object(hps, rock);
    });
    // The black draw above came after the glyph's and may have cut into it, so the glyph needs one
    // more draw by itself to fill the holes.
    on_surface([&](HPS hps) { draw_object(hps, glyph); });
    const std::vector<POINTL> after = lit_pels();
    ASSERT_EQ(after.size(), alone.size());
    // Both lists are in row order, so equal images match index by index.
    for (size_t k = 0; k < after.size(); ++k) {
        EXPECT_TRUE(after[k].x == alone[k].x && after[k].y == alone[k].y) << k;
    }
}
