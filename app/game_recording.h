// Every game is recorded as it is played: what it started from, the seed of
// each level, the actions of every tick, the detail, language and tick period
// changes on the way and where it ended. The recording stands in front of the level
// clock and the action query and notes what they answer.
#pragma once

#include "play/replay.h"
#include "pm/os2.h"

// Starts recording the game that the Play command is about to set up, from
// the random source, the reload time, the detail, the language and the frame
// timer's period as they are.
void begin_recording();
// After the new game's set-up: the level it starts at.
void note_start_level();
// Stops recording and gives the clock and the action query back; nothing
// when no game is recorded.
void stop_recording();

// Called around every playing tick: before the ship control (the detail,
// language and tick period changes since the last tick), and after the game
// step (the tick's actions and the game over). Nothing when no game is
// recorded. The recording stops by itself once the game is over and the
// title is back.
void recording_tick_begins();
void recording_tick_ends();

// The recording of the game that has ended with `score`, when it is whole
// and could be stored; nullptr for any other.
const Replay* ended_recording(ULONG score);

// Stops and forgets the recording: the state of a fresh start.
void forget_recording();
