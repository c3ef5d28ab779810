// Fixed-point cosine and sine (x 1024) and the rotation products.
#include "objects/trig.h"

#include <cmath>
#include <cstdint>

LONG cosTable[360];
LONG sinTable[360];
LONG cosShift = 10;
LONG sinShift = 10;

namespace {

constexpr double degree = 0.017453292519943295;

// Brings any angle into 0..359, as repeated additions or subtractions of 360
// would.
LONG reduce_angle(LONG angle)
{
    angle %= 360;
    return angle < 0 ? angle + 360 : angle;
}

// Floor shift: the product goes through 64 bits so no input overflows or
// shifts a negative number in a way the language leaves open.
LONG shifted_product(LONG v, LONG entry, LONG shift)
{
    const std::int64_t product = static_cast<std::int64_t>(v) * entry;
    if (shift <= 0) {
        return static_cast<LONG>(product);
    }
    if (shift > 62) {
        return product < 0 ? -1 : 0;
    }
    return static_cast<LONG>(product >> shift);
}

}  // namespace

void build_trig_tables()
{
    // The angle is a running sum, not i * pi / 180: the rounding this gives
    // (cos 60 = 511, sin 210 = -511) is part of how shapes look and move.
    double angle = 0.0;
    for (int i = 0; i < 360; ++i) {
        cosTable[i] = static_cast<LONG>(std::cos(angle) * 1024.0);
        sinTable[i] = static_cast<LONG>(std::sin(angle) * 1024.0);
        angle += degree;
    }
}

LONG rot_cos(LONG v, LONG angle)
{
    return shifted_product(v, cosTable[reduce_angle(angle)], cosShift);
}

LONG rot_sin(LONG v, LONG angle)
{
    return shifted_product(v, sinTable[reduce_angle(angle)], sinShift);
}
