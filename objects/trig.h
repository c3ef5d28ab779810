// Fixed-point cosine and sine tables (x 1024) and the rotation helpers.
#pragma once

#include "pm/os2.h"

extern LONG cosTable[360];
extern LONG sinTable[360];
// Right shifts applied to table products; 10 except inside a rotated draw.
extern LONG cosShift;
extern LONG sinShift;

// Fills both tables; called once at start-up before the frame timer runs.
void build_trig_tables();
// (v * cosTable[a]) >> cosShift with a = angle brought into 0..359; floor.
LONG rot_cos(LONG v, LONG angle);
LONG rot_sin(LONG v, LONG angle);
