#include "app/shell.h"

LONG gameState = STATE_TITLE;
LONG stateTimer = 200;
LONG paused = 0;
LONG focusPaused = 0;
LONG backgroundRun = 0;
LONG controlsHidden = 0;
LONG detailLevel = 201;
LONG saveOnExit = 1;
LONG burstLarge = 36;
LONG burstMedium = 18;
LONG burstSmall = 9;
LONG exhaustCount = 9;
