// Fixed-point cosine and sine tables (x 1024), built once at start-up.
#include "objects/trig.h"

#include <cmath>
#include <cstdint>

LONG cosTable[360];
LONG sinTable[360];
LONG cosShift = 10;
LONG sinShift = 10;

void build_trig_tables()
{
    // The angle is a running sum, not i * pi / 180: the rounding this gives
    // (cos 60 = 511, sin 210 = -511) is part of how shapes look and move.
    double angle = 0.0;
    for (int i = 0; i < 360; ++i) {
        cosTable[i] = static_cast<LONG>(std::cos(angle) * 1024.0);
        sinTable[i] = static_cast<LONG>(std::sin(angle) * 1024.0);
        angle += radiansPerDegree;
    }
}
