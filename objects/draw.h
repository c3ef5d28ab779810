// Erase-then-draw of objects as outlines, segment pairs or pixels.
#pragma once

#include "objects/object.h"

// Level-kind flags that change how shapes are transformed: rocks distorted in
// the black hole zone, everything but glyphs at half size in big space.
extern LONG blackHoleZone;
extern LONG bigSpace;

// Erases the last image in black, rotates the model by `facing` (normalised
// and stored back) and draws it in `color`; sets `drawn`.
void draw_object(HPS hps, GameObject* object);
// The same with `scale` applied and without the level-kind changes.
void draw_object_scaled(HPS hps, GameObject* object);
// Draws at model orientation without erasing.
void draw_object_plain(HPS hps, GameObject* object);
// draw_object_plain for every object of effectList, head to tail.
void draw_list_plain(HPS hps);
// Draws the last image again exactly as it stands (the `screen` points, or the
// pel at drawnX, drawnY), changing nothing: repaints of a frozen scene.
void redraw_object(HPS hps, GameObject* object);
