// Erase-then-draw of objects. Nothing clears the window between ticks: each
// object paints its previous image black and then draws the new one.
#include "objects/draw.h"

#include <algorithm>
#include <array>

#include "objects/lists.h"
#include "objects/trig.h"

LONG blackHoleZone = 0;
LONG bigSpace = 0;

namespace {

constexpr LONG normalShift = 10;

// The screen points (or, for a pixel, `pel`) in the object's draw mode.
void draw_image(HPS hps, const GameObject* object, POINTL pel)
{
    const POINTL* points = object->screen;
    switch (object->drawMode) {
    case DRAW_POLYLINE:
        if (object->pointCount > 0) {
            // The first line is from point 0 to itself; outlines close only
            // because their templates repeat the first point.
            GpiMove(hps, &points[0]);
            GpiPolyLine(hps, object->pointCount, points);
        }
        break;
    case DRAW_SEGMENTS:
        // Pairs 0-1, 2-3, ...; a last unpaired point is ignored.
        for (LONG k = 0; k < object->pointCount / 2; ++k) {
            GpiMove(hps, &points[2 * k]);
            GpiPolyLine(hps, 2, &points[2 * k]);
        }
        break;
    case DRAW_PIXEL:
        GpiSetPel(hps, &pel);
        break;
    default:
        break;
    }
}

void erase_image(HPS hps, const GameObject* object)
{
    GpiSetColor(hps, CLR_BLACK);
    draw_image(hps, object, POINTL{object->drawnX, object->drawnY});
}

void draw_new_image(HPS hps, const GameObject* object)
{
    GpiSetColor(hps, object->color);
    draw_image(hps, object, POINTL{object->x, object->y});
}

// One turn either way, stored back; the rotation reduces whatever is left.
void normalise_facing(GameObject* object)
{
    if (object->facing < 0) {
        object->facing += 360;
    }
    if (object->facing >= 360) {
        object->facing -= 360;
    }
}

POINTL rotated(const GameObject* object, POINTL model)
{
    const LONG f = object->facing;
    return POINTL{rot_cos(model.x, f) - rot_sin(model.y, f), rot_sin(model.x, f) + rot_cos(model.y, f)};
}

bool same_point(POINTL a, POINTL b)
{
    return a.x == b.x && a.y == b.y;
}

// Outlines up to this many points are worked out once, on the stack; longer
// ones are worked out again after the comparison.
constexpr LONG scratchPoints = 32;

// Replaces the screen points with point(i), erasing the old image first
// unless the new one is the very same: an erase of the pels that the draw
// then sets again changes nothing, so a still object costs one draw a tick.
// The draw itself always follows, which also repairs whatever another
// object's erase took out of this image. With `pointsDrawn` false (a pixel)
// only the pel decides.
template <typename Point>
void replace_points(HPS hps, GameObject* object, bool pointsDrawn, Point point)
{
    const LONG count = object->pointCount;
    bool same = pointsDrawn || (object->drawnX == object->x && object->drawnY == object->y);
    if (count <= scratchPoints) {
        std::array<POINTL, scratchPoints> fresh;
        for (LONG i = 0; i < count; ++i) {
            fresh[i] = point(i);
            if (pointsDrawn) {
                same = same && same_point(fresh[i], object->screen[i]);
            }
        }
        if (!same) {
            erase_image(hps, object);
        }
        std::copy(fresh.begin(), fresh.begin() + count, object->screen);
        return;
    }
    for (LONG i = 0; pointsDrawn && same && i < count; ++i) {
        same = same_point(point(i), object->screen[i]);
    }
    if (!same) {
        erase_image(hps, object);
    }
    for (LONG i = 0; i < count; ++i) {
        object->screen[i] = point(i);
    }
}

}  // namespace

void draw_object(HPS hps, GameObject* object)
{
    // Black hole rocks get halved cosine and doubled sine terms, so they pulse
    // and warp as they spin; big space halves every shape but text.
    if (blackHoleZone == 1 && object->type >= TYPE_ROCK_LARGE && object->type <= TYPE_ROCK_SMALL) {
        sinShift = 9;
        cosShift = 11;
    }
    if (bigSpace == 1 && object->type != TYPE_GLYPH) {
        sinShift = 11;
        cosShift = 11;
    }
    normalise_facing(object);
    replace_points(hps, object, object->drawMode != DRAW_PIXEL, [object](LONG i) {
        const POINTL offset = rotated(object, object->model[i]);
        return POINTL{object->x + offset.x, object->y + offset.y};
    });
    sinShift = normalShift;
    cosShift = normalShift;

    object->drawn = 1;
    object->drawnX = object->x;
    object->drawnY = object->y;
    draw_new_image(hps, object);
}

void draw_object_scaled(HPS hps, GameObject* object)
{
    if (object->drawMode != DRAW_PIXEL) {
        normalise_facing(object);
        replace_points(hps, object, true, [object](LONG i) {
            const POINTL offset = rotated(object, object->model[i]);
            return POINTL{object->x + offset.x * object->scale, object->y + offset.y * object->scale};
        });
    } else if (object->drawnX != object->x || object->drawnY != object->y) {
        erase_image(hps, object);
    }
    object->drawnX = object->x;
    object->drawnY = object->y;
    draw_new_image(hps, object);
}

void draw_object_plain(HPS hps, GameObject* object)
{
    object->drawnX = object->x;
    object->drawnY = object->y;
    GpiSetColor(hps, object->color);
    for (LONG i = 0; i < object->pointCount; ++i) {
        object->screen[i] = POINTL{object->x + object->model[i].x, object->y + object->model[i].y};
    }
    draw_image(hps, object, POINTL{object->x, object->y});
}

void draw_list_plain(HPS hps)
{
    for (ObjectNode* node = effectList.head; node != nullptr; node = node->next) {
        draw_object_plain(hps, node->object);
    }
}

void redraw_object(HPS hps, GameObject* object)
{
    GpiSetColor(hps, object->color);
    draw_image(hps, object, POINTL{object->drawnX, object->drawnY});
}
