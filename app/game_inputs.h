// What a game takes from outside itself, and so what a replay holds to play it
// again: the seconds the level clock gives each level's set-up, the actions
// the ship control asks for, and the detail counts and language the player may
// change between ticks. Recording and playback stand in front of the level
// clock and the action query; neither draws a random number or changes the
// order of anything, so a recorded game plays exactly as it would have
// without the recording.
#pragma once

#include <ctime>

#include "pm/os2.h"

// What a game reads of the values the player may change between its ticks.
struct GameValues {
    LONG large;
    LONG medium;
    LONG small;
    LONG exhaust;
    LONG language;
};

// The values in force now.
GameValues current_game_values();
// Puts `values` in force.
void put_game_values(const GameValues& values);
// True when `a` and `b` have the same four detail counts, whatever their language.
bool same_detail_counts(const GameValues& a, const GameValues& b);
// The detail level (DETAIL_HIGH..DETAIL_LOW) whose counts `values` has; 0 for none.
LONG detail_of(const GameValues& values);
// Gives `values` the counts of detail level `id`; nothing for another id.
void set_detail(GameValues* values, LONG id);

// Puts `clock` in front of the level clock and `actions` in front of the
// ship's action query; a stand-in that was there before is given back first.
void stand_in(std::time_t (*clock)(), LONG (*actions)(LONG action));
// Gives the level clock and the action query back what the stand-in is in
// front of, where the stand-in is still there.
void give_back();
// The level clock and the action query that the stand-in is in front of.
std::time_t stood_in_clock();
LONG stood_in_action(LONG action);
