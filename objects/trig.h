// Fixed-point cosine and sine tables (x 1024) and the rotation helpers.
#pragma once

#include <cstdint>

#include "pm/os2.h"

extern LONG cosTable[360];
extern LONG sinTable[360];
// Right shifts applied to table products; 10 except inside a rotated draw.
extern LONG cosShift;
extern LONG sinShift;

// One degree in radians, as the tables and thrust both step and convert angles.
constexpr double radiansPerDegree = 0.017453292519943295;

// Fills both tables; called once at start-up before the frame timer runs.
void build_trig_tables();

// Brings any angle into 0..359, as repeated additions or subtractions of 360
// would.
inline LONG reduce_angle(LONG angle)
{
    angle %= 360;
    return angle < 0 ? angle + 360 : angle;
}

// v * entry >> shift, a floor shift. The product goes through 64 bits so no
// input overflows or shifts a negative number in a way the language leaves
// open.
inline LONG shifted_product(LONG v, LONG entry, LONG shift)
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

// (v * cosTable[a]) >> cosShift with a = angle brought into 0..359; floor.
// Inline: every point of every outline goes through four of these a tick.
inline LONG rot_cos(LONG v, LONG angle)
{
    return shifted_product(v, cosTable[reduce_angle(angle)], cosShift);
}

inline LONG rot_sin(LONG v, LONG angle)
{
    return shifted_product(v, sinTable[reduce_angle(angle)], sinShift);
}
