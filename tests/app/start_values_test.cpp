// The values the globals are defined with are the ones reset_start_values
// sets, so that tests, benchmarks and the program all start alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/language.h"
#include "app/mainwindow.h"
#include "app/name_dialog.h"
#include "app/shell.h"
#include "app/start_values.h"
#include "controls/bindings.h"
#include "objects/draw.h"
#include "objects/random.h"
#include "play/state.h"
#include "store/hiscores.h"
#include "store/quarn_ini.h"
#include "store/settings.h"

namespace {

// Takes a byte copy of each listed global, calls reset_start_values and compares, so a global
// whose initialiser and reset value disagree is reported by name. The comparison runs in a child
// process that exits with the number of differences, and the test accepts only 0. A second test
// goes the other way: it overwrites a few globals and checks that the reset brings them back.
struct Global {
    const char* name;
    const void* at;
    std::size_t size;
};

// Must be given the variable itself, not a pointer to it. For an array such as keyBindings, sizeof
// then covers all its elements; for the pointer playerShip only the stored address is compared,
// not the object behind it.
#define GLOBAL(g) Global{#g, &(g), sizeof(g)}

// Only what is listed here is compared, so a new global that the reset sets needs an entry of its
// own.
const std::vector<Global> globals = {
    GLOBAL(gameState), GLOBAL(stateTimer), GLOBAL(paused), GLOBAL(focusPaused), GLOBAL(menuOpen),
    GLOBAL(menuPaused), GLOBAL(backgroundRun),
    GLOBAL(controlsHidden), GLOBAL(replayRunning), GLOBAL(detailLevel), GLOBAL(saveOnExit), GLOBAL(burstLarge), GLOBAL(burstMedium),
    GLOBAL(burstSmall), GLOBAL(exhaustCount), GLOBAL(language), GLOBAL(score), GLOBAL(lives), GLOBAL(level),
    GLOBAL(shield), GLOBAL(gameOver), GLOBAL(gameOverTimer), GLOBAL(targetsLeft), GLOBAL(levelActive),
    GLOBAL(turnStep), GLOBAL(fireDelay), GLOBAL(fireCooldown), GLOBAL(missileLife), GLOBAL(gunMode),
    GLOBAL(rearGun), GLOBAL(playerShip), GLOBAL(blackHoleZone), GLOBAL(bigSpace), GLOBAL(keyBindings),
    GLOBAL(mouseControl), GLOBAL(mouseBindings), GLOBAL(joystickSelect), GLOBAL(joystickBindings),
    GLOBAL(mouseInputState), GLOBAL(mouseActionState), GLOBAL(joystickActionState), GLOBAL(hiScores),
    GLOBAL(enteredName), GLOBAL(clientWidth), GLOBAL(clientHeight), GLOBAL(keepHiscoreFile),
    GLOBAL(keepSettingsFile), GLOBAL(soundOn), GLOBAL(fullScreenOn), GLOBAL(rumbleOn), GLOBAL(squareField), GLOBAL(keepQuarnIni),
    GLOBAL(glowOn), GLOBAL(showScore),
};

// Compares every global before and after the reset; the names of those that
// differ go to stderr and the status is their number.
int differences_after_reset()
{
    std::vector<std::vector<unsigned char>> before;
    for (const Global& g : globals) {
        const auto* bytes = static_cast<const unsigned char*>(g.at);
        before.emplace_back(bytes, bytes + g.size);
    }
    // The random source has no entry in the list, so it is checked by its output: the first number
    // drawn after the reset must equal the first one drawn before it. A mismatch counts as one
    // difference but prints no name.
    const LONG firstDraw = next_random();
    reset_start_values();
    int differ = next_random() != firstDraw ? 1 : 0;
    for (std::size_t i = 0; i < globals.size(); ++i) {
        if (std::memcmp(before[i].data(), globals[i].at, globals[i].size) != 0) {
            std::fprintf(stderr, "%s differs\n", globals[i].name);
            ++differ;
        }
    }
    return differ;
}

}  // namespace

TEST(StartValues, TheResetSetsTheValuesTheProgramStartsWith)
{
    // In a process of its own, where nothing has touched a global yet.
    EXPECT_EXIT(std::exit(differences_after_reset()), testing::ExitedWithCode(0), "");
}

TEST(StartValues, TheResetUndoesAPlayedGame)
{
    // Each value written here differs from its start value, or the checks below would pass even if
    // the reset did nothing. stateTimer is not written, only checked.
    gameState = STATE_PLAYING;
    score = 420;
    keyBindings[2].scanCode = 0x11;
    mouseInputState[5] = 1;
    hiScores[4].score = 7;
    std::strcpy(enteredName, "Bo");
    language = 3;
    bigSpace = 1;
    reset_start_values();
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_EQ(stateTimer, 200);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(keyBindings[2].scanCode, 0x61);
    EXPECT_EQ(mouseInputState[5], 0);
    EXPECT_EQ(hiScores[4].score, 0u);
    EXPECT_STREQ(enteredName, "");
    EXPECT_EQ(language, 0);
    EXPECT_EQ(bigSpace, 0);
}
