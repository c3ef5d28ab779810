/*
 * Defines the globals that the play code shares, and one function that clears them together.
 */
#include "play/state.h"

LONG score = 0;
LONG lives = 0;
LONG level = 0;
LONG shield = 0;
LONG gameOver = 0;
LONG gameOverTimer = 0;
LONG targetsLeft = 0;
LONG levelActive = 0;

LONG turnStep = 0;
LONG fireDelay = 0;
LONG fireCooldown = 0;
LONG missileLife = 0;
LONG gunMode = 0;
LONG rearGun = 0;

GameObject* playerShip = nullptr;

void reset_play_values()
{
    // A global added above must be added here too, or it keeps its value through a reset.
    score = lives = level = shield = 0;
    gameOver = gameOverTimer = targetsLeft = levelActive = 0;
    turnStep = fireDelay = fireCooldown = missileLife = gunMode = rearGun = 0;
    blackHoleZone = bigSpace = 0;
    playerShip = nullptr;
}
