// The program's one random source, so that a seed replays a whole game.
#include "objects/random.h"

namespace {
ULONG randomState = 1;
}

LONG next_random()
{
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
    randomState = randomState * 1103515245u + 12345u;
    return static_cast<LONG>((randomState >> 16) & 0x7FFF);
}

void seed_random(ULONG seed)
{
    randomState = seed;
}

ULONG random_state()
{
    return randomState;
}
