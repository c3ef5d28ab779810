// Playback stands in front of the level clock and the action query with the
// recorded answers. The detail counts and the language are the player's
// settings, but a game reads them: a watched game gets its recorded values
// for the length of each of its ticks only, and between ticks, where menus,
// dialogs and the exit read and change them, they are the player's.
#include "app/replay_watching.h"

#include <ctime>
#include <vector>

#include "app/added_menu_items.h"
#include "app/best_game.h"
#include "app/game_inputs.h"
#include "app/game_recording.h"
#include "app/game_session.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
#include "objects/draw.h"
#include "objects/random.h"
#include "objects/text.h"
#include "play/replay.h"
#include "play/state.h"

namespace {

// The label shown at the top of the field while a replay runs.
constexpr const char* labelText = "replay";
constexpr LONG labelHeight = 1900;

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

// The UM_ENTERHISCORE that a watched game posted is still to come.
bool replayHiscorePending = false;

std::time_t replayed_clock()
{
    const Replay& best = best_replay();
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
    watching.playerValues = current_game_values();
    put_game_values(watching.replayValues);
}

void swap_out()
{
    put_game_values(watching.playerValues);
}

void apply_due_changes()
{
    const Replay& best = best_replay();
    ReplayCursor& cursor = watching.cursor;
    while (cursor.change < best.changes.size() && best.changes[cursor.change].tick <= cursor.tick) {
        const ReplayChange& change = best.changes[cursor.change++];
        switch (change.kind) {
        case CHANGE_DETAIL: set_detail(&watching.replayValues, change.value); break;
        case CHANGE_LANGUAGE: watching.replayValues.language = change.value; break;
        case CHANGE_TICK_PERIOD: pace_frame_timer(static_cast<ULONG>(change.value)); break;
        default: break;
        }
    }
}

void finish_watching()
{
    give_back();
    fireCooldown = watching.playerCooldown;
    seed_random(watching.playerRandom);
    destroy_label();
    replayRunning = 0;
    pace_frame_timer(0);
}

void check_game_over(ULONG tick)
{
    const Replay& best = best_replay();
    watching.sawGameOver = true;
    replayHiscorePending = true;
    if (watching.diverged || tick != best.gameOverTick || static_cast<ULONG>(score) != best.finalScore ||
        level != best.finalLevel)
        reject_best_replay();
}

}  // namespace

void watch_best_replay()
{
    if (!best_replay_watchable() || gameState == STATE_PLAYING) return;
    const Replay& best = best_replay();
    stop_recording();
    watching = Watching{};
    watching.playerCooldown = fireCooldown;
    watching.playerRandom = random_state();
    watching.replayValues = current_game_values();
    set_detail(&watching.replayValues, best.detail);
    watching.replayValues.language = best.language;
    make_label();
    stand_in(replayed_clock, replayed_action);
    replayRunning = 1;
    // The ticks come as fast as they came in the game, not as the title's.
    pace_frame_timer(best.tickMs);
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

void end_replay()
{
    if (!replayRunning) return;
    quit_game();
    finish_watching();
}

void watching_tick_begins()
{
    if (!replayRunning) return;
    apply_due_changes();
    watching.tickBits = take_tick_bits(best_replay(), &watching.cursor);
    swap_in();
}

void watching_tick_ends(HPS hps)
{
    if (!replayRunning) return;
    swap_out();
    const ULONG tick = watching.cursor.tick++;
    if (gameOver != 0 && !watching.sawGameOver) check_game_over(tick);
    if (gameState != STATE_PLAYING) {
        finish_watching();
        return;
    }
    // Past the recorded ticks without its game over, the game has gone
    // another way than the recording.
    if (!watching.sawGameOver && watching.cursor.tick >= best_replay().tickCount) {
        reject_best_replay();
        end_replay();
        return;
    }
    draw_label(hps);
}

void redraw_replay_label(HPS hps)
{
    if (!replayRunning) return;
    for (GameObject* glyph : watching.label)
        if (glyph->drawn) redraw_object(hps, glyph);
}

bool key_ends_replay(MPARAM mp1, MPARAM mp2)
{
    if (!replayRunning) return false;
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

void forget_replays()
{
    give_back();
    destroy_label();
    replayRunning = 0;
    pacedTickMs = 0;
    watching = Watching{};
    replayHiscorePending = false;
    forget_recording();
    forget_best_game();
}
