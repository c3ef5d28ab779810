// Shape templates: the static outlines and the four rock buffers that
// random_polygon refills before each rock is made.
#pragma once

#include "pm/os2.h"

extern const POINTL shipShape[5];
extern const POINTL satelliteShape[8];
extern const POINTL factoryShape[8];
extern const POINTL fighterShape[5];
extern const POINTL gunshipShape[7];
extern const POINTL particleShape[1];
extern const POINTL debrisShape[2];
extern const POINTL shotShape[2];
extern const POINTL shieldShape[4];
extern const POINTL twinGunPickupShape[10];
extern const POINTL rangePickupShape[5];
extern const POINTL rearGunPickupShape[7];
extern const POINTL shieldPickupShape[5];
extern const POINTL rapidFirePickupShape[12];

extern POINTL rockShapeLarge[10];
extern POINTL rockShapeMedium6[6];
extern POINTL rockShapeMedium8[8];
extern POINTL rockShapeSmall[4];
