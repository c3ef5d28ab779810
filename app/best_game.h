// The best game: the recording of the last game that took the first row of
// the high-score table, kept in Replay.bin and offered on the title screens
// for as long as it plays back as it was recorded.
#pragma once

#include "play/replay.h"
#include "pm/os2.h"

// Reads Replay.bin; called once while the main window is created.
void load_best_replay();
// True when there is a best game to watch: Replay.bin held a valid one (or
// this run wrote one), and it has not played back differently.
bool best_replay_watchable();
// The best game; an empty one when there is none.
const Replay& best_replay();
// After the name entry of a game whose `score` took `row` of the table: the
// game's recording becomes the best one, in Replay.bin first, when the row is
// the first.
void keep_best_game(LONG row, ULONG score);
// The best game played back differently from its recording: it is not
// offered again, and the run says so on stderr. The file stays as it is.
void reject_best_replay();
// Forgets the best game, touching no file: the state of a fresh start.
void forget_best_game();
