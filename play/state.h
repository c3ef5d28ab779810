// The state of a game in progress, shared by the shell and the game play.
// The level-kind flags blackHoleZone and bigSpace live in objects/draw.h,
// beside the drawing that reads them.
#pragma once

#include "objects/draw.h"
#include "objects/object.h"

// Play globals; all 0 at program start.
extern LONG score;
extern LONG lives;
extern LONG level;
extern LONG shield;
extern LONG gameOver;
extern LONG gameOverTimer;
extern LONG targetsLeft;
extern LONG levelActive;

// Weapon and steering globals.
extern LONG turnStep;
extern LONG fireDelay;
extern LONG fireCooldown;
extern LONG missileLife;
extern LONG gunMode;
extern LONG rearGun;

// The ship; also in worldList while a level is played.
extern GameObject* playerShip;

// Puts every play and weapon global, the level-kind flags included, back to
// its start value 0 and forgets the ship (it does not free it).
void reset_play_values();
