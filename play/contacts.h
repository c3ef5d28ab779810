// The ship touching rocks and enemies, with and without its shield.
#pragma once

#include "objects/object.h"

// Behaviour of the ship while the game is not over: each target under its
// nose or rear corners is a contact that costs 10 of shield; without a
// shield of at least 3 the first contact destroys the ship.
void ship_contacts(GameObject* ship);
