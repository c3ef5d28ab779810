// Shell state: the game states and the options the client window keeps. One
// of the three headers of app/ that the lower floors (play/, store/,
// controls/) may read, with app/language.h and app/mainwindow.h.
#pragma once

#include "pm/os2.h"

enum GameState : LONG {
    STATE_PLAYING = 1,
    STATE_INFO = 2,
    STATE_TITLE = 3,
};

// Screen length in ticks of the title and of the information screen.
constexpr LONG SCREEN_TICKS = 200;

// Posted by the game step when a game ends; first parameter the score.
constexpr ULONG UM_ENTERHISCORE = WM_USER + 1;

extern LONG gameState;
extern LONG stateTimer;
extern LONG paused;
extern LONG focusPaused;
// 1 while a menu of the frame is open, and 1 when that menu started the current pause.
extern LONG menuOpen;
extern LONG menuPaused;
extern LONG backgroundRun;
extern LONG controlsHidden;
// 1 while the best game is watched: its recording flies the ship, and the
// controls, the pad's rumble and the high-score table leave it alone.
extern LONG replayRunning;
extern LONG detailLevel;
extern LONG saveOnExit;
extern LONG burstLarge;
extern LONG burstMedium;
extern LONG burstSmall;
extern LONG exhaustCount;
// The Sound and Full Screen choices, the pad's rumble and the shape of the
// field in full screen (1 square in the middle of the screen, 0 stretched
// over all of it), 0 or 1, and the volume of the sound, 0 to 100 percent of
// its level as made: kept in Quarn.ini, not in the settings file.
extern LONG soundOn;       // start value 1
extern LONG fullScreenOn;  // start value 0
extern LONG rumbleOn;      // start value 1
extern LONG squareField;   // start value 1
extern LONG soundVolume;   // start value 100
// The Glow and Show Score choices, 0 or 1, kept in Quarn.ini too: the glow
// around what is shown, and the score, lives and level drawn during play.
extern LONG glowOn;        // start value 0
extern LONG showScore;     // start value 0
