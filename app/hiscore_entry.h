// The high-score entry at the end of a game.
#pragma once

#include "pm/os2.h"

// Puts a qualifying `score` into the high-score table and asks for the
// player's name; the client's handling of UM_ENTERHISCORE.
void record_hiscore(LONG score);
