// The player's ship: turns, thrust with exhaust, volleys with a reload time.
#pragma once

#include "pm/os2.h"

// Where the control reads the four actions: the action query, unless a game
// being recorded or played back stands in front of it.
extern LONG (*shipAction)(LONG action);

void control_ship();
