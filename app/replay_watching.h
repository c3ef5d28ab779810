// Every game is recorded as it is played; the best one is kept in Replay.bin
// and can be watched again from the title screens, tick by tick as it was.
// While a replay runs, its recorded actions fly the ship, not the controls;
// nothing it does enters the high-score table or changes a setting.
#pragma once

#include "pm/os2.h"

// Reads Replay.bin; called once while the main window is created.
void load_best_replay();
// True when there is a best game to watch: Replay.bin held a valid one (or
// this run wrote one), and it has not played back differently.
bool best_replay_watchable();

// The Play command: ends a replay that runs, then starts a new game, which is
// recorded.
void play_recorded_game();
// The Watch Best Game command: on the title and information screens, plays
// the best game back from its start.
void watch_best_replay();
// The Quit Game command: ends the replay that runs, or quits the game.
void quit_game_or_replay();
// True while a replay runs.
bool replay_running();
// Ends the replay that runs and returns to the title screen exactly as Quit
// Game does; nothing when none runs. Every way of ending one comes here: a
// key, a click, Esc, Quit Game, a gamepad's Start.
void end_replay();

// Called around every playing tick: before the ship control, and after the
// game step with the tick's presentation space.
void replay_tick_begins();
void replay_tick_ends(HPS hps);
// Draws the replay's label again as it stands: the repaint of a paused replay.
void redraw_replay_label(HPS hps);

// The client's WM_CHAR: a fresh key press, other than Shift, Ctrl or Alt on
// its own, ends a replay. True when it did.
bool key_ends_replay(MPARAM mp1, MPARAM mp2);
// The client's UM_ENTERHISCORE: true for the one a watched game posted at its
// end, which enters nothing and asks for no name.
bool hiscore_message_of_replay();
// After the name entry of a game whose `score` took `row` of the table: the
// game's recording becomes the best one when the row is the first.
void keep_best_game(LONG row, ULONG score);

// Stops recording and playback and forgets the best replay, touching no
// window: the state of a fresh start.
void forget_replays();
