// Level set-up: the ship back in the world, a random level kind, its targets
// and its announcement.
#pragma once

#include <ctime>

// Seconds of the current time; the level's random seed. Tests replace it to
// make levels repeatable.
extern std::time_t (*levelClock)();

void setup_level();
