// A recorded game: what it started from, the seed of every level, the four
// action bits of every tick that advanced it, the detail, language and tick
// period changes on the way, and where it ended. The same start values,
// seeds, actions and changes play the same game again, whatever the window
// size, and at the pace it was played.
#pragma once

#include <cstddef>
#include <vector>

#include "app/mainwindow.h"
#include "pm/os2.h"

// Kinds of change between two ticks; the numbers are stored in Replay.bin.
enum ReplayChangeKind : ULONG {
    CHANGE_DETAIL = 1,       // value: detail level 201..203 (play/detail_levels.h)
    CHANGE_LANGUAGE = 2,     // value: language 0..5
    CHANGE_TICK_PERIOD = 3,  // value: the frame timer's period in ms (a resume restarts it faster)
};

// The seed a level set-up took, in the tick it ran in (tick 0 is the Play
// command's set-up, before the first tick).
struct LevelSeed {
    ULONG tick;
    ULONG seed;
};

// A change in force from tick `tick` on.
struct ReplayChange {
    ULONG tick;
    ULONG kind;
    LONG value;
};

// `ticks` ticks in a row with the same action bits (1 << action).
struct ActionRun {
    ULONG bits;
    ULONG ticks;
};

struct Replay {
    ULONG randomState = 0;         // the random source when the game started
    LONG fireCooldown = 0;         // what the game before left of the reload time
    LONG detail = 0;               // detail level 201..203 at the start
    LONG language = 0;             // language 0..5 at the start
    ULONG tickMs = START_TICK_MS;  // the frame timer's period at the start, in ms
    LONG startLevel = 0;           // the level the game started at
    ULONG finalScore = 0;          // the score the game ended with, the one the table got
    LONG finalLevel = 0;           // the level it ended at
    ULONG gameOverTick = 0;        // the tick in which the last ship was lost
    ULONG tickCount = 0;           // ticks recorded, the sum of the runs
    std::vector<LevelSeed> seeds;
    std::vector<ReplayChange> changes;
    std::vector<ActionRun> runs;
};

// Appends one tick with `bits` to the runs and counts it.
void append_tick(Replay* replay, ULONG bits);

// The highest value of each field and list that a replay may hold: what a
// reader accepts and a recorder can still store.
constexpr LONG REPLAY_LAST_COOLDOWN = 8;   // the longest reload time
constexpr ULONG REPLAY_ACTION_BITS = 0xF;  // the four actions
// The shortest and longest tick period a replay may ask the frame timer for.
constexpr ULONG REPLAY_FIRST_TICK_MS = 10;
constexpr ULONG REPLAY_LAST_TICK_MS = 1000;

// True when the fields are in range and the lists agree with each other:
// seeds and changes in tick order within the recorded ticks, the first seed
// in tick 0, no empty run, and runs that add up to the tick count.
bool replay_consistent(const Replay& replay);

// Where a playback stands: the tick about to run and the next run, seed and
// change to use.
struct ReplayCursor {
    ULONG tick = 0;
    std::size_t run = 0;
    ULONG usedOfRun = 0;
    std::size_t seed = 0;
    std::size_t change = 0;
};

// The action bits of the cursor's tick, moving the cursor along the runs;
// 0 past the last recorded tick. Called once per tick.
ULONG take_tick_bits(const Replay& replay, ReplayCursor* cursor);
