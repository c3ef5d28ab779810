// One tick of play: intro zoom or world update, arrivals, shield decay,
// game over, level clear and advance.
#pragma once

#include "pm/os2.h"

void game_step(HPS hps);
// One tick of the level intro with every listed object drawn `scale` times.
void intro_tick(HPS hps, LONG scale);
// Draws every listed object again as it stands, advancing nothing: the repaint
// of a paused game.
void redraw_world(HPS hps);
// Draws the messages that the game step made after this tick's world update
// (the text glyphs no tick has drawn yet) as the next update will draw them,
// so that the frame of this tick shows them.
void draw_new_text(HPS hps);
