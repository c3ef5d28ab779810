// The per-tick step of the three game states.
#pragma once

#include "pm/os2.h"

// Advances the current gameState by one tick, drawing on `hps`.
void step_state(HPS hps);

// One tick of each state.
void title_step(HPS hps);
void info_step();
void playing_step(HPS hps);
