// Pickups: collected when the ship's centre or nose lies on them.
#pragma once

#include "objects/object.h"

// Behaviour of a pickup (types 50..54). Nothing once the ship is gone; the
// shield pickup only while the game is not over.
void pickup_test(GameObject* pickup);
