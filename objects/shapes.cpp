// Outlines of everything but rocks and text, in model units (y up, nose or
// front along +x). Closed outlines repeat their first point at the end.
#include "objects/shapes.h"

const POINTL shipShape[5] = {
    {30, 0}, {-30, 30}, {0, 0}, {-30, -30}, {30, 0},
};

const POINTL satelliteShape[8] = {
    {40, -30}, {-40, -30}, {0, 40}, {40, -30}, {0, 0}, {-40, -30}, {0, 0}, {0, 40},
};

const POINTL factoryShape[8] = {
    {-50, 0}, {-14, 14}, {50, 14}, {-14, 50}, {-14, -50}, {50, -14}, {-14, -14}, {-50, 0},
};

const POINTL fighterShape[5] = {
    {30, 0}, {18, 0}, {-30, 30}, {-30, -30}, {18, 0},
};

const POINTL gunshipShape[7] = {
    {0, 30}, {-30, 30}, {30, 0}, {-30, -30}, {0, -30}, {-30, -30}, {-30, 30},
};

const POINTL particleShape[1] = {
    {0, 0},
};

const POINTL debrisShape[2] = {
    {-20, 0}, {20, 0},
};

const POINTL shotShape[2] = {
    {6, 0}, {26, 0},
};

const POINTL shieldShape[4] = {
    {60, 0}, {-40, 60}, {-40, -60}, {60, 0},
};

// Drawn as segment pairs: a triangle and the two barrels.
const POINTL twinGunPickupShape[10] = {
    {30, 0}, {-30, 0}, {-30, 0}, {0, 50}, {0, 50}, {30, 0}, {6, 6}, {6, 24}, {-6, 6}, {-6, 24},
};

const POINTL rangePickupShape[5] = {
    {0, 50}, {30, 0}, {-30, 0}, {0, 50}, {0, 0},
};

const POINTL rearGunPickupShape[7] = {
    {0, 50}, {30, 0}, {0, 0}, {0, 14}, {0, 0}, {-30, 0}, {0, 50},
};

const POINTL shieldPickupShape[5] = {
    {30, 0}, {-30, 30}, {0, 0}, {-30, -30}, {30, 0},
};

// Drawn as segment pairs: a triangle and a dashed line up its middle.
const POINTL rapidFirePickupShape[12] = {
    {-30, 0}, {30, 0}, {30, 0}, {0, 50}, {0, 50}, {-30, 0}, {0, 50}, {0, 40}, {0, 30}, {0, 20}, {0, 10}, {0, 0},
};

// Refilled by random_polygon before every rock is made; the factory copies
// them, so each rock keeps its own outline.
POINTL rockShapeLarge[10];
POINTL rockShapeMedium6[6];
POINTL rockShapeMedium8[8];
POINTL rockShapeSmall[4];
