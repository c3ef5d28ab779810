/*
 * Puts the game's globals back to their start values, assigning some directly and leaving state
 * that other modules keep to their own reset and forget functions.
 */
#include "app/start_values.h"

#include "app/language.h"
#include "app/mainwindow.h"
#include "app/name_dialog.h"
#include "app/replay_watching.h"
#include "app/shell.h"
#include "controls/bindings.h"
#include "objects/random.h"
#include "play/state.h"
#include "store/hiscores.h"
#include "store/quarn_ini.h"
#include "store/replay_file.h"
#include "store/settings.h"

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
    squareField = 1;
    soundVolume = 100;
    glowOn = 0;
    showScore = 0;
    forget_quarn_ini();
    // Clears the whole buffer, not just its first character, so no tail of an earlier name is left
    // behind.
    for (char& c : enteredName) c = '\0';
    clientWidth = 0;
    clientHeight = 0;
    frameTickMs = START_TICK_MS;
    pacedTickMs = 0;
    // The fixed seed makes the random draws after each reset repeat.
    seed_random(1);
    forget_replays();
}
