#include "play/step.h"

void game_step(HPS) {}
void intro_tick(HPS, LONG) {}
void redraw_world(HPS) {}
