#include "app/game_recording.h"

#include <ctime>
#include <limits>

#include "app/game_inputs.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/shell.h"
#include "objects/random.h"
#include "play/state.h"
#include "store/replay_file.h"

namespace {

struct Recording {
    Replay game;
    GameValues values;  // as last noted
    ULONG tickMs;       // the frame timer's period, as last noted
    bool active;        // a game is being recorded
    bool usable;        // false when the game cannot be stored
    bool ended;         // the game over has been seen
    ULONG tickBits;     // the actions the ship control got in this tick
};
Recording recording;

std::time_t recording_clock()
{
    const std::time_t seconds = stood_in_clock();
    recording.game.seeds.push_back(LevelSeed{recording.game.tickCount, static_cast<ULONG>(seconds)});
    return seconds;
}

LONG recorded_action(LONG action)
{
    const LONG active = stood_in_action(action);
    if (active != 0) recording.tickBits |= 1u << action;
    return active;
}

}  // namespace

void begin_recording()
{
    recording = Recording{};
    Replay& game = recording.game;
    game.randomState = random_state();
    game.fireCooldown = fireCooldown;
    recording.values = current_game_values();
    game.detail = detail_of(recording.values);
    game.language = language;
    game.tickMs = frameTickMs;
    recording.tickMs = frameTickMs;
    recording.usable = true;
    stand_in(recording_clock, recorded_action);
    recording.active = true;
}

void note_start_level()
{
    recording.game.startLevel = level;
}

void stop_recording()
{
    if (!recording.active) return;
    give_back();
    recording.active = false;
}

void recording_tick_begins()
{
    if (!recording.active) return;
    Replay& game = recording.game;
    const GameValues now = current_game_values();
    if (!same_detail_counts(now, recording.values))
        game.changes.push_back(ReplayChange{game.tickCount, CHANGE_DETAIL, detail_of(now)});
    if (now.language != recording.values.language)
        game.changes.push_back(ReplayChange{game.tickCount, CHANGE_LANGUAGE, now.language});
    // A resume restarts the timer faster: the ticks from here on come quicker.
    if (frameTickMs != recording.tickMs)
        game.changes.push_back(ReplayChange{game.tickCount, CHANGE_TICK_PERIOD, static_cast<LONG>(frameTickMs)});
    recording.values = now;
    recording.tickMs = frameTickMs;
    recording.tickBits = 0;
}

void recording_tick_ends()
{
    if (!recording.active) return;
    Replay& game = recording.game;
    if (recording.usable) {
        append_tick(&game, recording.tickBits);
        // A game that could not be stored is not kept growing either.
        if (replay_file_size(game) > REPLAY_MAX_FILE_SIZE || game.tickCount == std::numeric_limits<ULONG>::max()) {
            recording.usable = false;
            game = Replay{};
        }
    }
    if (gameOver != 0 && !recording.ended) {
        recording.ended = true;
        game.gameOverTick = game.tickCount - 1;
        game.finalScore = static_cast<ULONG>(score);
        game.finalLevel = level;
    }
    // The countdown is over and the title is back.
    if (gameState != STATE_PLAYING) stop_recording();
}

const Replay* ended_recording(ULONG score)
{
    if (!recording.usable || !recording.ended || recording.game.finalScore != score) return nullptr;
    return &recording.game;
}

void forget_recording()
{
    stop_recording();
    recording = Recording{};
}
