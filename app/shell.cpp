#include "app/shell.h"

// The values of a fresh start; reset_start_values (app/start_values.cpp) sets
// the same ones, and a test checks that the two agree.
LONG gameState = STATE_TITLE;
LONG stateTimer = 200;
LONG paused = 0;
LONG focusPaused = 0;
LONG menuOpen = 0;
LONG menuPaused = 0;
LONG backgroundRun = 0;
LONG controlsHidden = 0;
LONG replayRunning = 0;
LONG detailLevel = 201;
LONG saveOnExit = 1;
LONG burstLarge = 36;
LONG burstMedium = 18;
LONG burstSmall = 9;
LONG exhaustCount = 9;
LONG soundOn = 1;
LONG fullScreenOn = 0;
LONG rumbleOn = 1;
LONG squareField = 1;
LONG soundVolume = 100;
LONG glowOn = 0;
LONG showScore = 0;
