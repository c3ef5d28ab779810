// What a shot does: the targets and the ship it hits, points and explosions.
#pragma once

#include "objects/object.h"

// Behaviour of a shot: every shootable object under its tip is hit. The shot
// turns inert at the first hit but goes on hitting in the same walk.
void shot_hits(GameObject* shot);
