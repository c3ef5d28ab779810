// The shield outline drawn around the ship while the shield is up.
#pragma once

#include "objects/object.h"

// A new outline at the ship with `life` ticks, into effectList.
void add_shield_outline(LONG life);
// Before the outline moves: it takes the ship's place and facing, and its
// life and colour follow the shield's strength. Once the ship is gone the
// outline stays where it is and runs out.
void follow_ship(GameObject* outline);
