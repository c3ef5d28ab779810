// The high-score entry at the end of a game.
#pragma once

#include "pm/os2.h"

// The row 0..9 that `score` takes in the high-score table, or 10 when it does
// not enter. Rows from there down move one place down (the last one drops
// out) and the row gets the score and the current level; its name is still
// the one of the row that moved down.
LONG insert_hiscore(ULONG score);
// Puts a qualifying `score` into the table, asks for the player's name and
// saves the table at once, so that a crash later in the run cannot lose it;
// the client's handling of UM_ENTERHISCORE.
void record_hiscore(ULONG score);
