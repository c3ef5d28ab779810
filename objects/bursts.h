// Sprays of particles and tumbling debris thrown out from one point.
#pragma once

#include "pm/os2.h"

// n white pixel particles (type 20), life 15, speed 5..14; nothing for n <= 0.
void particle_burst(LONG x, LONG y, LONG n);
// n yellow debris sticks (type 901), life 30, speed 5..16.
void debris_burst(LONG x, LONG y, LONG n);
