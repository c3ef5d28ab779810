// A game from its start to its end: the playfield cleared and level 1 set up,
// and the game ended and the title screen back, with the Game menu's items
// following. Play and Watch Best Game start one, Quit Game ends it.
#pragma once

// Clears the playfield, makes the ship and sets up level 1 of a new game.
void new_game();
// Ends the game in progress and goes back to the title screen.
void quit_game();
