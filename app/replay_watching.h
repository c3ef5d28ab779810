// The best game can be watched again from the title screens, tick by tick as
// it was played and at the pace it was played. While a replay runs (replayRunning, app/shell.h), its
// recorded actions fly the ship, not the controls; nothing it does enters the
// high-score table or changes a setting.
#pragma once

#include "pm/os2.h"

// The Watch Best Game command: on the title and information screens, plays
// the best game back from its start. Stops a recording that runs.
void watch_best_replay();
// Ends the replay that runs and returns to the title screen exactly as Quit
// Game does; nothing when none runs. Every way of ending one comes here: a
// key, a click, Esc, Quit Game, a gamepad's Start.
void end_replay();

// Called around every playing tick: before the ship control, and after the
// game step with the tick's presentation space. Nothing when no replay runs.
void watching_tick_begins();
void watching_tick_ends(HPS hps);
// Draws the replay's label again as it stands: the repaint of a paused replay.
void redraw_replay_label(HPS hps);

// The client's WM_CHAR: a fresh key press, other than Shift, Ctrl or Alt on
// its own, ends a replay. True when it did.
bool key_ends_replay(MPARAM mp1, MPARAM mp2);
// The client's UM_ENTERHISCORE: true for the one a watched game posted at its
// end, which enters nothing and asks for no name.
bool hiscore_message_of_replay();

// Stops recording and playback and forgets the best game, touching no window
// or file: the state of a fresh start.
void forget_replays();
