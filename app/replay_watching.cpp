// Recording stands in front of the level clock and the action query and
// notes what they answer; playback stands in front of them with the recorded
// answers. Neither draws a random number or changes the order of anything,
// so a recorded game plays exactly as it would have without the recording.
//
// The detail counts and the language are the player's settings, but a game
// reads them: a watched game gets its recorded values for the length of each
// of its ticks only, and between ticks, where menus, dialogs and the exit
// read and change them, they are the player's.
#include "app/watch_replay.h"

#include <cstdio>
#include <ctime>
#include <limits>
#include <vector>

#include "app/added_menu_items.h"
#include "app/commands.h"
#include "app/language.h"
#include "app/menu_items.h"
#include "app/menu_state.h"
#include "app/shell.h"
#include "controls/bindings.h"
#include "objects/draw.h"
#include "objects/random.h"
#include "objects/text.h"
#include "play/level.h"
#include "play/replay.h"
#include "play/ship.h"
#include "play/state.h"
#include "store/replay_file.h"

namespace {

// The label shown at the top of the field while a replay runs.
constexpr const char* labelText = "replay";
constexpr LONG labelHeight = 1900;

enum class Mode { Idle, Recording, Watching };
Mode mode = Mode::Idle;

// What a game reads of the values the player may change between its ticks.
struct GameValues {
    LONG large;
    LONG medium;
    LONG small;
    LONG exhaust;
    LONG language;
};

GameValues current_values()
{
    return {burstLarge, burstMedium, burstSmall, exhaustCount, language};
}

void put_values(const GameValues& values)
{
    burstLarge = values.large;
    burstMedium = values.medium;
    burstSmall = values.small;
    exhaustCount = values.exhaust;
    language = values.language;
}

bool same_counts(const GameValues& a, const GameValues& b)
{
    return a.large == b.large && a.medium == b.medium && a.small == b.small && a.exhaust == b.exhaust;
}

// The detail item whose counts these are; 0 for none.
LONG detail_of(const GameValues& values)
{
    for (LONG id = ID_DETAIL_HIGH; id <= ID_DETAIL_LOW; ++id) {
        const DetailLevel* detail = find_detail_level(id);
        if (detail && same_counts(values, {detail->large, detail->medium, detail->small, detail->exhaust, 0}))
            return id;
    }
    return 0;
}

void set_detail(GameValues* values, LONG id)
{
    if (const DetailLevel* detail = find_detail_level(id))
        *values = {detail->large, detail->medium, detail->small, detail->exhaust, values->language};
}

struct Recording {
    Replay game;
    GameValues values;  // as last noted
    bool usable;        // false when the game cannot be stored
    bool ended;         // the game over has been seen
    ULONG tickBits;     // the actions the ship control got in this tick
};
Recording recording;

struct Watching {
    ReplayCursor cursor;
    GameValues replayValues;
    GameValues playerValues;
    LONG playerCooldown;
    ULONG playerRandom;
    ULONG tickBits;
    bool sawGameOver;
    bool diverged;  // a level was set up where the recording had none
    std::vector<GameObject*> label;
};
Watching watching;

Replay best;
bool bestWatchable = false;
// The UM_ENTERHISCORE that a watched game posted is still to come.
bool replayHiscorePending = false;

// The clock and the action query that the stand-ins are in front of.
std::time_t (*gameClock)() = nullptr;
LONG (*gameActions)(LONG action) = nullptr;

std::time_t recording_clock()
{
    const std::time_t seconds = gameClock();
    recording.game.seeds.push_back(LevelSeed{recording.game.tickCount, static_cast<ULONG>(seconds)});
    return seconds;
}

LONG recorded_action(LONG action)
{
    const LONG active = gameActions(action);
    if (active != 0) recording.tickBits |= 1u << action;
    return active;
}

std::time_t replayed_clock()
{
    ReplayCursor& cursor = watching.cursor;
    if (cursor.seed == best.seeds.size()) {
        watching.diverged = true;
        return 0;
    }
    if (best.seeds[cursor.seed].tick != cursor.tick) watching.diverged = true;
    return static_cast<std::time_t>(best.seeds[cursor.seed++].seed);
}

LONG replayed_action(LONG action)
{
    return static_cast<LONG>((watching.tickBits >> action) & 1u);
}

void give_back()
{
    if (gameClock != nullptr && (levelClock == recording_clock || levelClock == replayed_clock))
        levelClock = gameClock;
    if (gameActions != nullptr && (shipAction == recorded_action || shipAction == replayed_action))
        shipAction = gameActions;
    gameClock = nullptr;
    gameActions = nullptr;
}

void stand_in(std::time_t (*clock)(), LONG (*actions)(LONG))
{
    give_back();
    gameClock = levelClock;
    gameActions = shipAction;
    levelClock = clock;
    shipAction = actions;
}

void begin_recording()
{
    recording = Recording{};
    Replay& game = recording.game;
    game.randomState = random_state();
    game.fireCooldown = fireCooldown;
    recording.values = current_values();
    game.detail = detail_of(recording.values);
    game.language = language;
    recording.usable = true;
    stand_in(recording_clock, recorded_action);
    mode = Mode::Recording;
}

void stop_recording()
{
    if (mode != Mode::Recording) return;
    give_back();
    mode = Mode::Idle;
}

void note_changes()
{
    Replay& game = recording.game;
    const GameValues now = current_values();
    if (!same_counts(now, recording.values))
        game.changes.push_back(ReplayChange{game.tickCount, CHANGE_DETAIL, detail_of(now)});
    if (now.language != recording.values.language)
        game.changes.push_back(ReplayChange{game.tickCount, CHANGE_LANGUAGE, now.language});
    recording.values = now;
    recording.tickBits = 0;
}

void note_tick()
{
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

void make_label()
{
    watching.label = line_glyphs(labelHeight, 0, labelText, 0, CLR_DARKGRAY);
}

void destroy_label()
{
    for (GameObject* glyph : watching.label) destroy_object(glyph);
    watching.label.clear();
}

void draw_label(HPS hps)
{
    for (GameObject* glyph : watching.label) draw_object(hps, glyph);
}

void swap_in()
{
    watching.playerValues = current_values();
    put_values(watching.replayValues);
}

void swap_out()
{
    put_values(watching.playerValues);
}

void apply_due_changes()
{
    ReplayCursor& cursor = watching.cursor;
    while (cursor.change < best.changes.size() && best.changes[cursor.change].tick <= cursor.tick) {
        const ReplayChange& change = best.changes[cursor.change++];
        if (change.kind == CHANGE_DETAIL)
            set_detail(&watching.replayValues, change.value);
        else
            watching.replayValues.language = change.value;
    }
}

// The best game played back differently from its recording: it is not
// offered again.
void reject_best()
{
    if (!bestWatchable) return;
    bestWatchable = false;
    std::fprintf(stderr,
                 "quarn: %s did not play back as recorded (score %ld at level %ld, recorded %lu at level %ld); "
                 "it is not offered again\n",
                 REPLAY_FILE, static_cast<long>(score), static_cast<long>(level),
                 static_cast<unsigned long>(best.finalScore), static_cast<long>(best.finalLevel));
}

void finish_watching()
{
    give_back();
    fireCooldown = watching.playerCooldown;
    seed_random(watching.playerRandom);
    destroy_label();
    mode = Mode::Idle;
}

void check_game_over(ULONG tick)
{
    watching.sawGameOver = true;
    replayHiscorePending = true;
    if (watching.diverged || tick != best.gameOverTick || static_cast<ULONG>(score) != best.finalScore ||
        level != best.finalLevel)
        reject_best();
}

void watched_tick_ends(HPS hps)
{
    swap_out();
    const ULONG tick = watching.cursor.tick++;
    if (gameOver != 0 && !watching.sawGameOver) check_game_over(tick);
    if (gameState != STATE_PLAYING) {
        finish_watching();
        return;
    }
    // Past the recorded ticks without its game over, the game has gone
    // another way than the recording.
    if (!watching.sawGameOver && watching.cursor.tick >= best.tickCount) {
        reject_best();
        end_replay();
        return;
    }
    draw_label(hps);
}

}  // namespace

void load_best_replay()
{
    Replay loaded;
    bestWatchable = load_replay(&loaded);
    best = bestWatchable ? std::move(loaded) : Replay{};
}

bool best_replay_watchable()
{
    return bestWatchable;
}

void play_recorded_game()
{
    end_replay();
    begin_recording();
    new_game();
    recording.game.startLevel = level;
    enable_item(ID_WATCH_REPLAY, false);
}

void watch_best_replay()
{
    if (!bestWatchable || gameState == STATE_PLAYING) return;
    stop_recording();
    watching = Watching{};
    watching.playerCooldown = fireCooldown;
    watching.playerRandom = random_state();
    watching.replayValues = current_values();
    set_detail(&watching.replayValues, best.detail);
    watching.replayValues.language = best.language;
    make_label();
    stand_in(replayed_clock, replayed_action);
    mode = Mode::Watching;
    seed_random(best.randomState);
    fireCooldown = best.fireCooldown;
    // The first level's announcement is built in the recorded language.
    swap_in();
    new_game();
    swap_out();
    // A replay can be left for a game of one's own, but not paused.
    enable_item(ID_PLAY, true);
    enable_item(ID_PAUSE, false);
    enable_item(ID_WATCH_REPLAY, false);
}

void quit_game_or_replay()
{
    if (mode == Mode::Watching) {
        end_replay();
        return;
    }
    quit_game();
    stop_recording();
}

bool replay_running()
{
    return mode == Mode::Watching;
}

void end_replay()
{
    if (mode != Mode::Watching) return;
    quit_game();
    finish_watching();
}

void replay_tick_begins()
{
    switch (mode) {
    case Mode::Recording:
        note_changes();
        break;
    case Mode::Watching:
        apply_due_changes();
        watching.tickBits = take_tick_bits(best, &watching.cursor);
        swap_in();
        break;
    case Mode::Idle:
        break;
    }
}

void replay_tick_ends(HPS hps)
{
    switch (mode) {
    case Mode::Recording: note_tick(); break;
    case Mode::Watching: watched_tick_ends(hps); break;
    case Mode::Idle: break;
    }
}

void redraw_replay_label(HPS hps)
{
    if (mode != Mode::Watching) return;
    for (GameObject* glyph : watching.label)
        if (glyph->drawn) redraw_object(hps, glyph);
}

bool key_ends_replay(MPARAM mp1, MPARAM mp2)
{
    if (mode != Mode::Watching) return false;
    const USHORT flags = SHORT1FROMMP(mp1);
    // A key let go, or held since before, is no press.
    if (flags & (KC_KEYUP | KC_PREVDOWN)) return false;
    // Shift, Ctrl and Alt alone are the start of a key combination.
    const USHORT key = SHORT2FROMMP(mp2);
    if ((flags & KC_VIRTUALKEY) && (key == VK_SHIFT || key == VK_CTRL || key == VK_ALT || key == VK_ALTGRAF))
        return false;
    end_replay();
    return true;
}

bool hiscore_message_of_replay()
{
    if (!replayHiscorePending) return false;
    replayHiscorePending = false;
    return true;
}

void keep_best_game(LONG row, ULONG score)
{
    // Only the game just recorded, whole and ended with this very score.
    if (row != 0 || !recording.usable || !recording.ended || recording.game.finalScore != score) return;
    if (!replay_consistent(recording.game)) return;
    if (!save_replay(recording.game)) return;
    best = recording.game;
    bestWatchable = true;
}

void forget_replays()
{
    give_back();
    destroy_label();
    mode = Mode::Idle;
    recording = Recording{};
    watching = Watching{};
    best = Replay{};
    bestWatchable = false;
    replayHiscorePending = false;
}
