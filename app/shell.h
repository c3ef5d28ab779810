// Shell state: the game states and the options the client window keeps.
#pragma once

#include "pm/os2.h"

enum GameState : LONG {
    STATE_PLAYING = 1,
    STATE_INFO = 2,
    STATE_TITLE = 3,
};

// Posted by the game step when a game ends; first parameter the score.
constexpr ULONG UM_ENTERHISCORE = WM_USER + 1;

extern LONG gameState;
extern LONG stateTimer;
extern LONG paused;
extern LONG focusPaused;
extern LONG backgroundRun;
extern LONG controlsHidden;
extern LONG detailLevel;
extern LONG saveOnExit;
extern LONG burstLarge;
extern LONG burstMedium;
extern LONG burstSmall;
extern LONG exhaustCount;
