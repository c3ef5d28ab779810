// Behaviours of rocks, satellites, factories and Polygunzz, and rock break-up.
#pragma once

#include "objects/object.h"

// The per-type behaviour of a world object after it has moved and been drawn.
void run_behaviour(GameObject* object);
// Turns `facing` by `step` degrees toward the direction of (tx, ty).
void turn_towards(GameObject* object, LONG tx, LONG ty, LONG step);
// The fragments and pickups of a shot large (10) or medium (11) rock.
void break_rock(LONG x, LONG y, LONG type);
