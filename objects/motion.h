// Straight motion with wrap-around and thrust impulses.
#pragma once

#include "objects/object.h"

// One tick along `heading` at the truncated `speed`, then the wrap tests.
// A zero speed neither moves nor wraps.
void move_object(GameObject* object);
// Adds `impulse` along `facing` to the velocity; speed capped at 28.0.
void apply_thrust(GameObject* object, LONG impulse);
