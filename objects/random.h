// The program's one random source: a linear congruential generator.
#pragma once

#include "pm/os2.h"

// state = state * 1103515245 + 12345 (mod 2^32); the result is bits 16..30,
// 0..32767.
LONG next_random();
void seed_random(ULONG seed);
// The generator's state now; seed_random with it goes on with the same numbers.
ULONG random_state();
