#include "app/shell.h"

#include "app/language.h"
#include "app/mainwindow.h"
#include "app/name_dialog.h"
#include "app/replay_watching.h"
#include "app/states.h"
#include "controls/bindings.h"
#include "objects/random.h"
#include "play/state.h"
#include "store/hiscores.h"
#include "store/quarn_ini.h"
#include "store/replay_file.h"
#include "store/settings.h"

// The values of a fresh start; reset_start_values sets the same ones, and a
// test checks that the two agree.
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

void reset_start_values()
{
    gameState = STATE_TITLE;
    stateTimer = SCREEN_TICKS;
    paused = 0;
    focusPaused = 0;
    menuOpen = 0;
    menuPaused = 0;
    backgroundRun = 0;
    controlsHidden = 0;
    detailLevel = 201;
    saveOnExit = 1;
    burstLarge = 36;
    burstMedium = 18;
    burstSmall = 9;
    exhaustCount = 9;
    language = 0;
    reset_play_values();
    reset_bindings();
    for (HiScoreEntry& row : hiScores) row = HiScoreEntry{};
    keepHiscoreFile = false;
    keepSettingsFile = false;
    keepReplayFile = false;
    soundOn = 1;
    fullScreenOn = 0;
    rumbleOn = 1;
    forget_quarn_ini();
    for (char& c : enteredName) c = '\0';
    clientWidth = 0;
    clientHeight = 0;
    seed_random(1);
    forget_replays();
}
