// The world pass of a play tick and every collision of the game.
#pragma once

#include "objects/object.h"

void update_world(HPS hps);
// 1 when (px, py) lies in the hit area of `object`'s type.
LONG hit_test(LONG px, LONG py, const GameObject* object);
LONG point_in_triangle(POINTL q, POINTL p1, POINTL p2, POINTL p3);
LONG orientation_sign(POINTL u, POINTL v, POINTL w);
// The life rule for an object of worldList; `targets` (targetsLeft, or
// nullptr) is lowered when a target goes. Forgets playerShip when the ship's
// record is freed.
void expire_world_object(GameObject* object, LONG* targets);
