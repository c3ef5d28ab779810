// Watching the best game: a game played through the real main window with
// keys, a joystick and a change of detail and language is recorded, ends in
// the first row of the table, leaves Replay.bin, and plays back tick by tick
// as it was, at any window size, whatever the player does meanwhile; the
// replay leaves the table, the settings and the files as they were, and ends
// on the title screen however it is left.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTimer>
#include <QWindow>

#include "app/added_menu_items.h"
#include "app/best_game.h"
#include "app/game_session.h"
#include "app/hiscore_entry.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/name_dialog.h"
#include "app/replay_watching.h"
#include "app/score_display.h"
#include "app/shell.h"
#include "controls/bindings.h"
#include "controls/mouse.h"
#include "controls/port_joystick.h"
#include "objects/lists.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "play/level.h"
#include "play/ship.h"
#include "play/state.h"
#include "pm/gpi/testing.h"
#include "pm/win/testing.h"
#include "store/hiscores.h"
#include "store/replay_file.h"
#include "store/settings.h"
#include "tests/app/score_pels.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/keys.h"

namespace {

constexpr UCHAR scanLeft = 0x63;
constexpr UCHAR scanRight = 0x64;
constexpr LONG joystickFire = 1;    // button 1
constexpr LONG joystickThrust = 7;  // stick up

// The level clock of the recording: the seconds a real game would have
// counted by the tick it has reached.
int clockTick = 0;
ULONG ticking_clock_at(ULONG tick)
{
    return 700300 + tick * 31 / 1000;
}
std::time_t ticking_clock()
{
    return ticking_clock_at(static_cast<ULONG>(clockTick));
}

// One line per object of both lists, and the play values, after a tick.
std::string world_dump()
{
    std::string dump;
    char line[96];
    std::snprintf(line, sizeof line, "state %d timer %d score %d lives %d level %d targets %d nodes %d shield %d\n",
                  gameState, stateTimer, score, lives, level, targetsLeft, nodeCount, shield);
    dump += line;
    for (const ObjectList* list : {&worldList, &effectList}) {
        for (const ObjectNode* node = list->head; node != nullptr; node = node->next) {
            const GameObject* o = node->object;
            std::snprintf(line, sizeof line, "%d %d %d %d %d\n", o->type, o->x, o->y, o->facing, o->life);
            dump += line;
        }
    }
    return dump;
}

// Degrees from the ship to the nearest target across the joined edges, and
// its distance; false when there is none.
bool nearest_target(LONG* bearing, double* distance)
{
    bool found = false;
    for (const ObjectNode* node = worldList.head; node != nullptr; node = node->next) {
        const GameObject* o = node->object;
        if (!is_target_type(o->type) || o->drawn == 0) continue;
        double dx = o->x - playerShip->x;
        double dy = o->y - playerShip->y;
        dx -= 2000 * std::round(dx / 2000);
        dy -= 2000 * std::round(dy / 2000);
        const double d = std::hypot(dx, dy);
        if (found && d >= *distance) continue;
        found = true;
        *distance = d;
        *bearing = static_cast<LONG>(std::lround(std::atan2(dy, dx) * 180 / M_PI));
    }
    return found;
}

// A player who turns to the nearest target and shoots it, and from the
// second level on flies into it.
unsigned autopilot()
{
    if (playerShip == nullptr || levelActive == 0) return 0;
    const bool ramming = level >= 2 && stateTimer == 0;
    unsigned bits = ramming ? 0u : 8u;
    LONG bearing = 0;
    double distance = 0;
    // Nothing has been drawn in full size during the intro: fire straight on.
    if (!nearest_target(&bearing, &distance)) return bits;
    LONG off = (bearing - playerShip->facing) % 360;
    if (off > 180) off -= 360;
    if (off < -180) off += 360;
    if (off > 5) bits |= 1u;
    if (off < -5) bits |= 2u;
    if (ramming && off > -30 && off < 30) bits |= 4u;
    return bits;
}

// The Return key on the name dialog, once it is up; `*asked` tells whether it came.
void answer_name_dialog(const std::shared_ptr<bool>& asked)
{
    when_dialog_active([asked](HWND dialog) {
        if (!dialog) return;
        *asked = true;
        click_key(window_of(dialog), Qt::Key_Return);
    });
}

// A recorded game of 30 ticks whose last ship is lost at `points`: true when
// the name dialog came (and was answered with Return).
bool game_ends_with(ULONG points)
{
    command(ID_PLAY);
    tick(30);
    score = static_cast<LONG>(points);
    gameOver = 1;
    const auto asked = std::make_shared<bool>(false);
    answer_name_dialog(asked);
    tick();
    pump_messages();
    return *asked;
}

// Answers with Esc any dialog that opens while it lives, and remembers that
// one did.
class DialogGuard {
public:
    DialogGuard()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (const HWND dialog = active_dialog()) {
                seen = true;
                click_key(window_of(dialog), Qt::Key_Escape);
            }
        });
        timer_.start();
    }
    bool seen = false;

private:
    QTimer timer_;
};

class WatchReplayTest : public ShellTest {
protected:
    void prepare_files() override
    {
        // A table of ten empty rows: any point takes the first.
        put_file(HISCORE_FILE, std::vector<unsigned char>(HISCORE_FILE_SIZE, 0));
        prepare_replay();
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
        joystickSelect = 1;
        joystickBindings[ACTION_FIRE] = joystickFire;
        joystickBindings[ACTION_THRUST] = joystickThrust;
    }
    // Runs in the test's directory before the window opens: a replay to find.
    virtual void prepare_replay() {}

    void SetUp() override
    {
        savedClock = levelClock;
        ShellTest::SetUp();
        ASSERT_NE(joystickHandle, 0u) << "the virtual joystick was not opened";
        // The test gives every tick itself, and the dialogs take the focus
        // without pausing anything.
        stop_frame_timer();
        backgroundRun = 1;
        clockTick = 0;
        levelClock = ticking_clock;
    }

    void TearDown() override
    {
        hold(0);
        drain_key_messages(clientWindow);
        close_joystick();
        if (stick) SDL_JoystickClose(stick);
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        ShellTest::TearDown();
        levelClock = savedClock;
    }

    // Holds exactly the actions in `bits`: the turns on their keys, fire on
    // the joystick's button and thrust on its stick.
    void hold(unsigned bits)
    {
        const unsigned changed = bits ^ held;
        if (changed & 1u) send_scan_code(clientWindow, scanLeft, (bits & 1u) != 0);
        if (changed & 2u) send_scan_code(clientWindow, scanRight, (bits & 2u) != 0);
        if (changed & 4u) SDL_JoystickSetVirtualAxis(stick, 1, (bits & 4u) ? -32767 : 0);
        if (changed & 8u) SDL_JoystickSetVirtualButton(stick, 0, (bits & 8u) ? 1 : 0);
        drain_key_messages(clientWindow);
        held = bits;
    }

    // Plays a game from the Play command to the title: the autopilot flies,
    // the detail goes to Low and the language to Dutch on the way, the game
    // is paused and resumed before tick resumeTick when there is one, and
    // the name dialog is answered. The world after every tick.
    std::vector<std::string> record_game(bool recorded = true)
    {
        // Each game starts from the same values, a reload time that the game
        // before left among them.
        command(ID_DETAIL_HIGH);
        command(ID_LANGUAGE_FIRST);
        fireCooldown = startCooldown;
        clockTick = 0;
        if (recorded)
            command(ID_PLAY);
        else
            new_game();
        std::vector<std::string> ticks;
        const auto asked = std::make_shared<bool>(false);
        bool ended = false;
        while (gameState == STATE_PLAYING && ticks.size() < maxTicks) {
            if (ticks.size() == detailTick) command(ID_DETAIL_LOW);
            if (ticks.size() == languageTick) command(ID_LANGUAGE_FIRST + 2);
            if (ticks.size() == resumeTick) pause_and_resume();
            hold(autopilot());
            clockTick = static_cast<int>(ticks.size());
            tick();
            ticks.push_back(world_dump());
            if (eachTick) eachTick();
            if (gameOver != 0 && !ended) {
                ended = true;
                gameOverAt = ticks.size() - 1;
                hold(0);
                answer_name_dialog(asked);
                pump_messages();
            }
        }
        hold(0);
        EXPECT_TRUE(*asked) << "no name was asked for";
        return ticks;
    }

    // The Pause command twice: the game runs on with the timer restarted a
    // little faster. The test goes on giving the ticks itself.
    void pause_and_resume()
    {
        command(ID_PAUSE);
        ASSERT_EQ(paused, 1);
        command(ID_PAUSE);
        ASSERT_EQ(paused, 0);
        stop_frame_timer();
    }

    // Watches the best game to its end, while the player turns the stick,
    // holds the fire button and changes the detail and the language. The
    // period the frame timer is to tick at during each tick is in watchedPace.
    std::vector<std::string> watch_game()
    {
        watchedPace.clear();
        command(ID_WATCH_REPLAY);
        EXPECT_TRUE(replayRunning != 0);
        // A clock the replay must not read.
        clockTick = 1 << 20;
        DialogGuard guard;
        std::vector<std::string> ticks;
        while (gameState == STATE_PLAYING && ticks.size() < maxTicks) {
            SDL_JoystickSetVirtualAxis(stick, 0, ticks.size() % 40 < 20 ? -32767 : 32767);
            SDL_JoystickSetVirtualButton(stick, 0, ticks.size() % 2);
            if (ticks.size() == 150) command(ID_DETAIL_MEDIUM);
            if (ticks.size() == 160) command(ID_LANGUAGE_FIRST + 3);
            tick();
            ticks.push_back(world_dump());
            if (eachTick) eachTick();
            watchedPace.push_back(pacedTickMs);
            pump_messages();
        }
        SDL_JoystickSetVirtualAxis(stick, 0, 0);
        SDL_JoystickSetVirtualButton(stick, 0, 0);
        EXPECT_FALSE(guard.seen) << "a watched game asked for a name";
        return ticks;
    }

    static constexpr std::size_t maxTicks = 12000;
    static constexpr std::size_t detailTick = 250;
    static constexpr std::size_t languageTick = 300;
    static constexpr LONG startCooldown = 6;
    std::size_t resumeTick = maxTicks;
    std::size_t gameOverAt = 0;  // the tick of the recorded game's game over
    std::vector<ULONG> watchedPace;
    // Called after every tick of record_game and watch_game, when set.
    std::function<void()> eachTick;

    SDL_Joystick* stick = nullptr;
    unsigned held = 0;
    std::time_t (*savedClock)() = nullptr;
};

void expect_same_ticks(const std::vector<std::string>& watched, const std::vector<std::string>& played)
{
    for (std::size_t t = 0; t < watched.size() && t < played.size(); ++t) {
        ASSERT_EQ(watched[t], played[t]) << "first difference after tick " << t;
    }
    EXPECT_EQ(watched.size(), played.size());
}

struct Snapshot {
    std::vector<unsigned char> table;
    std::string name;
    std::vector<unsigned char> replayFile;
    std::vector<unsigned char> hiscoreFile;
    std::vector<std::string> files;
};

Snapshot snapshot(const ScratchDirectory& scratch)
{
    Snapshot s;
    s.table.assign(reinterpret_cast<const unsigned char*>(hiScores),
                   reinterpret_cast<const unsigned char*>(hiScores) + sizeof hiScores);
    s.name.assign(enteredName, sizeof enteredName);
    s.replayFile = file_bytes(REPLAY_FILE);
    s.hiscoreFile = file_bytes(HISCORE_FILE);
    s.files = scratch.entries();
    return s;
}

void expect_unchanged(const Snapshot& before, const Snapshot& after)
{
    EXPECT_EQ(after.table, before.table) << "the high-score table changed";
    EXPECT_EQ(after.name, before.name) << "the entered name changed";
    EXPECT_EQ(after.replayFile, before.replayFile) << "Replay.bin changed";
    EXPECT_EQ(after.hiscoreFile, before.hiscoreFile) << "Hiscore.bin changed";
    EXPECT_EQ(after.files, before.files);
}

// A replay that holds fire for `ticks` ticks on a fixed level and claims to
// end at its last tick.
Replay steady_replay(ULONG ticks)
{
    Replay replay;
    replay.detail = ID_DETAIL_HIGH;
    replay.startLevel = 1;
    replay.finalLevel = 1;
    replay.seeds = {{0, 4321}};
    for (ULONG t = 0; t < ticks; ++t) append_tick(&replay, 8);
    replay.gameOverTick = ticks - 1;
    return replay;
}

class WithAReplay : public WatchReplayTest {
protected:
    void prepare_replay() override { ASSERT_TRUE(save_replay(steady_replay(replayTicks))); }
    ULONG replayTicks = 3000;
};

// Too short for the game to end in: it cannot arrive where it claims to.
class WithAShortReplay : public WithAReplay {
protected:
    WithAShortReplay() { replayTicks = 40; }
};

void press_key(bool press, int key, quint32 evdev, const char* text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    send_native_key(window_of(clientWindow), press, key, evdev, QString::fromLatin1(text), modifiers);
}

void click_key_on_client(int key, quint32 evdev, const char* text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    press_key(true, key, evdev, text, modifiers);
    press_key(false, key, evdev, text, modifiers);
    pump_messages();
}

// Pels of the label's colour in the band at the top of the field.
int label_pels()
{
    int count = 0;
    const LONG bottom = 1850 * clientHeight / 2000;
    const LONG top = 1950 * clientHeight / 2000;
    for (LONG y = bottom; y <= top; ++y)
        for (LONG x = 0; x < clientWidth; ++x) count += PmQuerySurfacePel(clientWindow, x, y) == 0x808080;
    return count;
}

void expect_title_as_after_quit(const char* what)
{
    EXPECT_FALSE(replayRunning != 0) << what;
    EXPECT_EQ(gameState, STATE_TITLE) << what;
    EXPECT_EQ(stateTimer, 200) << what;
    EXPECT_EQ(nodeCount, 0) << what;
    EXPECT_EQ(paused, 0) << what;
    EXPECT_FALSE(item_disabled(ID_PLAY)) << what;
    EXPECT_TRUE(item_disabled(ID_QUIT_GAME)) << what;
    EXPECT_TRUE(item_disabled(ID_PAUSE)) << what;
}

// The client size the playback runs at, next to the recording's.
class WatchAtClientSize : public WatchReplayTest, public testing::WithParamInterface<bool> {};

}  // namespace

TEST_P(WatchAtClientSize, TheBestGamePlaysBackTickByTickAsItWasPlayed)
{
    const std::vector<std::string> played = record_game();
    ASSERT_EQ(gameState, STATE_TITLE);
    ASSERT_GT(hiScores[0].score, 0u);
    ASSERT_GE(hiScores[0].level, 2) << "the game should have seen a second level";
    Replay stored;
    ASSERT_TRUE(load_replay(&stored)) << "no Replay.bin after the best game";
    // Both levels' seeds, the changes at their ticks, and the end.
    ASSERT_EQ(stored.seeds.size(), 2u);
    EXPECT_EQ(stored.seeds[0].seed, ticking_clock_at(0));
    EXPECT_EQ(stored.seeds[1].seed, ticking_clock_at(stored.seeds[1].tick));
    EXPECT_NE(stored.seeds[1].seed, stored.seeds[0].seed);
    ASSERT_EQ(stored.changes.size(), 2u);
    EXPECT_EQ(stored.changes[0].tick, detailTick);
    EXPECT_EQ(stored.changes[0].value, ID_DETAIL_LOW);
    EXPECT_EQ(stored.changes[1].tick, languageTick);
    EXPECT_EQ(stored.changes[1].value, 2);
    EXPECT_EQ(stored.finalScore, hiScores[0].score);
    EXPECT_EQ(stored.finalLevel, hiScores[0].level);
    EXPECT_EQ(stored.detail, ID_DETAIL_HIGH);
    EXPECT_EQ(stored.language, 0);
    EXPECT_EQ(stored.fireCooldown, startCooldown);
    EXPECT_EQ(stored.gameOverTick, gameOverAt);
    tick();
    EXPECT_FALSE(item_disabled(ID_WATCH_REPLAY));

    if (GetParam()) {
        const USHORT recordedWidth = clientWidth;
        WinSetWindowPos(frameWindow, HWND_TOP, 0, 0, 533, 311, SWP_SIZE);
        pump_messages();
        ASSERT_NE(clientWidth, recordedWidth);
    }
    // The player's own values, which the replay must neither use nor change.
    command(ID_DETAIL_HIGH);
    command(ID_LANGUAGE_FIRST + 4);
    fireCooldown = 5;
    const Snapshot before = snapshot(*scratch);

    const std::vector<std::string> watched = watch_game();
    expect_same_ticks(watched, played);
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_FALSE(replayRunning != 0);
    // What the player chose during the replay is in force afterwards.
    EXPECT_EQ(detailLevel, ID_DETAIL_MEDIUM);
    EXPECT_EQ(burstLarge, 18);
    EXPECT_EQ(exhaustCount, 5);
    EXPECT_EQ(language, 3);
    EXPECT_EQ(checked_among(ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST), "304");
    EXPECT_EQ(fireCooldown, 5);
    pump_messages();
    expect_unchanged(before, snapshot(*scratch));
    tick();
    EXPECT_FALSE(item_disabled(ID_WATCH_REPLAY)) << "a replay that played back right stays on offer";
}

INSTANTIATE_TEST_SUITE_P(SameAndOtherSize, WatchAtClientSize, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "OtherClientSize" : "SameClientSize";
                         });

TEST_F(WatchReplayTest, RecordingAGameChangesNothingInIt)
{
    const std::vector<std::string> recorded = record_game(true);
    const std::vector<std::string> unrecorded = record_game(false);
    expect_same_ticks(recorded, unrecorded);
}

TEST_F(WatchReplayTest, TheBestGamePlaysBackAtThePaceItWasPlayed)
{
    // A game begun at the start period and resumed on the way, a little faster.
    resumeTick = 100;
    const std::vector<std::string> played = record_game();
    Replay stored;
    ASSERT_TRUE(load_replay(&stored));
    EXPECT_EQ(stored.tickMs, START_TICK_MS);
    ASSERT_EQ(stored.changes.size(), 3u);
    EXPECT_EQ(stored.changes[0].tick, resumeTick);
    EXPECT_EQ(stored.changes[0].kind, CHANGE_TICK_PERIOD);
    EXPECT_EQ(stored.changes[0].value, static_cast<LONG>(RESUME_TICK_MS));
    ASSERT_EQ(frameTickMs, RESUME_TICK_MS) << "the player's timer runs at the resumed period now";

    const std::vector<std::string> watched = watch_game();
    expect_same_ticks(watched, played);
    ASSERT_EQ(watchedPace.size(), played.size());
    // The last tick, in which the countdown ends, gives the player's period back.
    for (std::size_t t = 0; t + 1 < watchedPace.size(); ++t) {
        ASSERT_EQ(watchedPace[t], t < resumeTick ? START_TICK_MS : RESUME_TICK_MS) << "tick " << t;
    }
    EXPECT_EQ(pacedTickMs, 0u) << "the title after the replay ticks at the player's period";
}

TEST_F(WithAReplay, TheFrameTimerTicksAtTheRecordedPeriodsWhileAReplayRuns)
{
    Replay replay = steady_replay(200);
    replay.tickMs = START_TICK_MS;
    replay.changes = {{40, CHANGE_TICK_PERIOD, 45}, {80, CHANGE_TICK_PERIOD, 31}};
    ASSERT_TRUE(save_replay(replay));
    load_best_replay();
    // The player has resumed a game since the start: the title ticks at 30.
    start_frame_timer(RESUME_TICK_MS);
    command(ID_WATCH_REPLAY);
    EXPECT_EQ(PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID), 31u) << "a replay of a 31 ms game";
    tick(40);
    EXPECT_EQ(PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID), 31u) << "the change comes at its tick, not before";
    tick();
    EXPECT_EQ(PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID), 45u);
    tick(39);
    EXPECT_EQ(PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID), 45u);
    tick();
    EXPECT_EQ(PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID), 31u);
    end_replay();
    EXPECT_EQ(PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID), RESUME_TICK_MS) << "the player's own period again";
    stop_frame_timer();
}

TEST_F(WatchReplayTest, AfterAWatchedGameHasEndedARealHighScoreAsksForItsName)
{
    record_game();
    // The watched game's own game over enters nothing ...
    watch_game();
    ASSERT_EQ(gameState, STATE_TITLE);
    tick();
    // ... and the next game of the player's own that ends enters as always.
    const ULONG best = hiScores[0].score + 100;
    EXPECT_TRUE(game_ends_with(best)) << "the name dialog did not come";
    EXPECT_EQ(hiScores[0].score, best);
}

namespace {

// What a replayed tick ran with: the exhaust count of the detail level and
// the language in force while the ship control asked for its actions.
struct InTick {
    LONG exhaust = -1;
    LONG language = -1;
};
InTick inTick;
LONG (*replayedActions)(LONG action) = nullptr;

LONG noting_actions(LONG action)
{
    if (action == ACTION_TURN_LEFT) inTick = {exhaustCount, language};
    return replayedActions(action);
}

}  // namespace

TEST_F(WithAReplay, ADetailOrLanguageChangeTakesEffectInItsRecordedTick)
{
    Replay replay = steady_replay(200);
    replay.changes = {{20, CHANGE_DETAIL, ID_DETAIL_LOW}, {30, CHANGE_LANGUAGE, 2}};
    ASSERT_TRUE(save_replay(replay));
    load_best_replay();
    // The player's own: Medium (5 exhaust particles) and French.
    command(ID_DETAIL_MEDIUM);
    command(ID_LANGUAGE_FIRST + 4);
    command(ID_WATCH_REPLAY);
    replayedActions = shipAction;
    shipAction = noting_actions;
    for (int t = 0; t < 40; ++t) {
        inTick = InTick{};
        tick();
        EXPECT_EQ(inTick.exhaust, t < 20 ? 9 : 3) << "tick " << t;
        EXPECT_EQ(inTick.language, t < 30 ? 0 : 2) << "tick " << t;
    }
    EXPECT_EQ(exhaustCount, 5) << "between ticks the player's values";
    EXPECT_EQ(language, 4);
    shipAction = replayedActions;
    end_replay();
}

TEST_F(WatchReplayTest, AReplayThatEndsDifferentlyIsOfferedNoMore)
{
    const std::vector<std::string> played = record_game();
    Replay recorded;
    ASSERT_TRUE(load_replay(&recorded));
    ASSERT_EQ(recorded.seeds.size(), 2u);
    struct Spoil {
        const char* what;
        void (*spoil)(Replay* replay);
    };
    const Spoil spoils[] = {
        {"another final score", [](Replay* replay) { replay->finalScore += 5; }},
        // The same game plays out, but its second level came a tick early.
        {"the second level's seed a tick late", [](Replay* replay) { ++replay->seeds[1].tick; }},
        // The same game, which ended a tick after the recording says.
        {"the game over a tick early", [](Replay* replay) { --replay->gameOverTick; }},
    };
    for (const Spoil& s : spoils) {
        SCOPED_TRACE(s.what);
        Replay spoilt = recorded;
        s.spoil(&spoilt);
        ASSERT_TRUE(save_replay(spoilt));
        const std::vector<unsigned char> file = file_bytes(REPLAY_FILE);
        load_best_replay();
        testing::internal::CaptureStderr();
        const std::vector<std::string> watched = watch_game();
        const std::string said = testing::internal::GetCapturedStderr();
        // It ran as recorded, game over and all, and only then was found out.
        EXPECT_EQ(watched.size(), played.size());
        EXPECT_EQ(gameState, STATE_TITLE);
        const std::string complaint = "did not play back as recorded";
        ASSERT_NE(said.find(complaint), std::string::npos) << said;
        EXPECT_EQ(said.find(complaint, said.find(complaint) + 1), std::string::npos) << "said more than once: " << said;
        tick();
        EXPECT_TRUE(item_disabled(ID_WATCH_REPLAY));
        command(ID_WATCH_REPLAY);
        EXPECT_EQ(gameState, STATE_TITLE);
        EXPECT_EQ(file_bytes(REPLAY_FILE), file) << "the file is the player's and stays";
    }
}

TEST_F(WithAShortReplay, AReplayThatRunsOutBeforeItsEndGoesBackToTheTitleAndIsOfferedNoMore)
{
    tick();
    ASSERT_FALSE(item_disabled(ID_WATCH_REPLAY));
    command(ID_WATCH_REPLAY);
    testing::internal::CaptureStderr();
    int ticks = 0;
    while (gameState == STATE_PLAYING && ticks < 100) {
        tick();
        ++ticks;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ticks, 40);
    expect_title_as_after_quit("after the recorded ticks");
    EXPECT_NE(said.find("did not play back as recorded"), std::string::npos) << said;
    tick();
    EXPECT_TRUE(item_disabled(ID_WATCH_REPLAY));
}

TEST_F(WatchReplayTest, WithoutAReplayThereIsNothingToWatch)
{
    tick();
    EXPECT_TRUE(item_disabled(ID_WATCH_REPLAY));
    command(ID_WATCH_REPLAY);
    EXPECT_EQ(gameState, STATE_TITLE);
}

TEST_F(WithAReplay, TheItemIsOfferedOnTheTitleAndInformationScreensOnly)
{
    tick();
    EXPECT_FALSE(item_disabled(ID_WATCH_REPLAY));
    tick(200);
    ASSERT_EQ(gameState, STATE_INFO);
    EXPECT_FALSE(item_disabled(ID_WATCH_REPLAY));
    command(ID_WATCH_REPLAY);
    ASSERT_TRUE(replayRunning != 0);
    tick();
    // Like a game, but it can be left for one's own and not paused.
    EXPECT_TRUE(item_disabled(ID_WATCH_REPLAY));
    EXPECT_FALSE(item_disabled(ID_QUIT_GAME));
    EXPECT_TRUE(item_disabled(ID_PAUSE));
    EXPECT_FALSE(item_disabled(ID_PLAY));
    command(ID_PLAY);
    EXPECT_FALSE(replayRunning != 0);
    EXPECT_EQ(gameState, STATE_PLAYING);
    EXPECT_TRUE(item_disabled(ID_WATCH_REPLAY));
    EXPECT_TRUE(item_disabled(ID_PLAY));
    command(ID_QUIT_GAME);
    tick();
    EXPECT_FALSE(item_disabled(ID_WATCH_REPLAY));
}

TEST_F(WithAReplay, AKeyAClickEscOrQuitGameEndsAReplayOnTheTitle)
{
    struct Way {
        const char* what;
        void (*act)();
        bool ends;
    };
    const Way ways[] = {
        {"a letter", [] { click_key_on_client(Qt::Key_A, 30, "a"); }, true},
        {"Space, the fire key", [] { click_key_on_client(Qt::Key_Space, 57, " "); }, true},
        {"Esc", [] { click_key_on_client(Qt::Key_Escape, 1, "\x1b"); }, true},
        {"Ctrl+Q", [] { click_key_on_client(Qt::Key_Q, 16, "\x11", Qt::ControlModifier); }, true},
        {"a click", [] {
             click_control(clientWindow);
             pump_messages();
         }, true},
        {"a gamepad's Start", [] { end_replay(); }, true},
        {"Shift alone", [] { click_key_on_client(Qt::Key_Shift, 42, ""); }, false},
        {"Ctrl alone", [] { click_key_on_client(Qt::Key_Control, 29, ""); }, false},
        {"a key let go", [] {
             press_key(false, Qt::Key_A, 30, "a");
             pump_messages();
         }, false},
        {"a key held since before, repeating", [] {
             send_native_key(window_of(clientWindow), true, Qt::Key_A, 30, QStringLiteral("a"), Qt::NoModifier, true);
             press_key(false, Qt::Key_A, 30, "a");
             pump_messages();
         }, false},
        {"Ctrl+P, whose item is disabled", [] { click_key_on_client(Qt::Key_P, 25, "\x10", Qt::ControlModifier); }, false},
    };
    for (const Way& way : ways) {
        fireCooldown = 6;
        const ULONG random = random_state();
        command(ID_WATCH_REPLAY);
        ASSERT_TRUE(replayRunning != 0) << way.what;
        tick(30);
        way.act();
        if (!way.ends) {
            EXPECT_TRUE(replayRunning != 0) << way.what;
            EXPECT_EQ(gameState, STATE_PLAYING) << way.what;
            end_replay();
        }
        expect_title_as_after_quit(way.what);
        // The game before the replay is where it was.
        EXPECT_EQ(fireCooldown, 6) << way.what;
        EXPECT_EQ(random_state(), random) << way.what;
        tick();
    }
}

TEST_F(WithAReplay, FocusLossPausesAReplayAndQuitEndsThePause)
{
    backgroundRun = 0;
    command(ID_WATCH_REPLAY);
    tick(30);
    set_focus(false);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID), 0u);
    set_focus(true);
    EXPECT_EQ(paused, 0);
    // The resumed replay goes on at its game's pace, not the resume's.
    ASSERT_NE(best_replay().tickMs, RESUME_TICK_MS);
    EXPECT_EQ(PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID), best_replay().tickMs);
    set_focus(false);
    command(ID_QUIT_GAME);
    expect_title_as_after_quit("quit while paused");
    EXPECT_EQ(PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID), RESUME_TICK_MS);
    EXPECT_FALSE(item_checked(ID_PAUSE));
    stop_frame_timer();
}

TEST_F(WithAReplay, TheLabelShowsAtTheTopOutsideTheGamesLists)
{
    command(ID_PLAY);
    tick(30);
    EXPECT_EQ(label_pels(), 0) << "a game of one's own has no label";
    command(ID_QUIT_GAME);
    command(ID_WATCH_REPLAY);
    tick(30);
    EXPECT_GT(label_pels(), 100);
    // A paused replay is repainted with its label.
    backgroundRun = 0;
    set_focus(false);
    ASSERT_EQ(paused, 1);
    WinInvalidateRect(clientWindow, nullptr, TRUE);
    pump_messages();
    EXPECT_GT(label_pels(), 100);
    end_replay();
    stop_frame_timer();
}

namespace {

// The line the score display is to show, in English or Dutch.
std::string score_line()
{
    const char* format = language == 2 ? "score %05d  levens %d  niveau %02d" : "score %05d  lives %d  level %02d";
    char line[64];
    std::snprintf(line, sizeof line, format, static_cast<int>(score), static_cast<int>(lives), static_cast<int>(level));
    return line;
}

// A shot whose tip lies on the middle of the ship, as the ship was drawn.
void shoot_at_ship()
{
    GameObject* shot = create_object(TYPE_SHOT, playerShip->x - 26, playerShip->y, 0, 0.0f, DRAW_POLYLINE, 20,
                                     CLR_PINK, shotShape, 2);
    add_list(shot, &worldList);
}

}  // namespace

// A played game with Show Score on: after each kill, the lost life, the
// language change and the level change the display shows the new line, it
// is gone from the tick the game is over, and the title shows none of it.
TEST_F(WatchReplayTest, TheScoreDisplayFollowsKillsALostLifeAndTheLevel)
{
    command(ID_SHOW_SCORE);
    ASSERT_EQ(showScore, 1);
    std::string last;
    int kills = 0, shownAfterLostLife = 0, levels = 0;
    bool shot = false;
    eachTick = [&] {
        if (gameState != STATE_PLAYING || gameOver != 0) {
            ASSERT_EQ(display_pels(), 0u) << "state " << gameState << ", game over " << gameOver;
            return;
        }
        const std::string line = score_line();
        if (line != last) {
            ASSERT_TRUE(display_shows(line)) << "score " << score << " lives " << lives << " level " << level;
            kills += last.rfind("score ", 0) == 0 && line.substr(0, 11) != last.substr(0, 11);
            shownAfterLostLife += lives == 2;
            levels += level == 2 && last.find("level 02") == std::string::npos &&
                      last.find("niveau 02") == std::string::npos;
            last = line;
        }
        // As the second level begins, a shot takes a life.
        if (!shot && level == 2 && stateTimer == 0 && playerShip != nullptr) {
            shoot_at_ship();
            shot = true;
        }
    };
    record_game();
    eachTick = nullptr;
    EXPECT_GE(kills, 2) << "levels " << level << " lives " << lives;
    EXPECT_GE(shownAfterLostLife, 1) << "the lost life was never shown";
    EXPECT_EQ(levels, 1);
    tick(5);
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_EQ(display_pels(), 0u);
}

// A game recorded without the display plays back tick by tick the same with
// it: the display only reads the game. While the replay runs it stands
// clear of the replay's label, above it and to its left.
TEST_F(WatchReplayTest, TheScoreDisplayChangesNothingInAGameAndKeepsClearOfTheLabel)
{
    const std::vector<std::string> played = record_game();
    ASSERT_EQ(gameState, STATE_TITLE);
    tick();
    command(ID_SHOW_SCORE);
    int seen = 0;
    eachTick = [&] {
        if (gameState != STATE_PLAYING || gameOver != 0 || stateTimer != 0 || seen >= 20) return;
        const RECTL label = colour_box(0x808080, 1800);
        const RECTL display = colour_box(0x008080, 1800);
        ASSERT_GT(label.xRight, 0);
        ASSERT_GT(display.xRight, 0);
        EXPECT_LT(display.xRight, label.xLeft) << "left of the label";
        ++seen;
    };
    const std::vector<std::string> watched = watch_game();
    eachTick = nullptr;
    expect_same_ticks(watched, played);
    EXPECT_EQ(seen, 20);
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_EQ(display_pels(), 0u);
}

TEST_F(WithAReplay, AReplayLeavesThePointerToThePlayer)
{
    mouseControl = 1;
    command(ID_PLAY);
    tick(2);
    if (pointerHidden == 0) GTEST_SKIP() << "the client has not got the focus here, so nothing steers";
    command(ID_QUIT_GAME);
    command(ID_WATCH_REPLAY);
    tick(5);
    EXPECT_EQ(pointerHidden, 0);
    end_replay();
}

TEST_F(ShellTest, OnlyARecordedGameThatTakesTheFirstRowLeavesAReplay)
{
    // Games of the default table's second and first rows, each ended by
    // its last ship at the score it stands at.
    for (ULONG points : {1500u, 2500u}) {
        EXPECT_TRUE(game_ends_with(points));
        EXPECT_EQ(hiScores[points == 2500u ? 0 : 1].score, points);
        tick(151);
        ASSERT_EQ(gameState, STATE_TITLE);
        Replay stored;
        EXPECT_EQ(load_replay(&stored), points == 2500u) << points;
        if (points == 2500u) {
            EXPECT_EQ(stored.finalScore, 2500u);
        }
    }
    // A score that no recorded game ended with keeps what is there.
    const std::vector<unsigned char> file = file_bytes(REPLAY_FILE);
    const auto asked = std::make_shared<bool>(false);
    answer_name_dialog(asked);
    record_hiscore(3000);
    EXPECT_TRUE(*asked);
    EXPECT_EQ(file_bytes(REPLAY_FILE), file);
}

TEST_F(WithAReplay, SettingsSavedWhileAReplayRunsAreThePlayers)
{
    // The replay plays at High in English; the player has Low in German.
    command(ID_DETAIL_LOW);
    command(ID_LANGUAGE_FIRST + 3);
    command(ID_WATCH_REPLAY);
    tick(30);
    // What the exit saves, between two ticks.
    save_settings();
    const std::vector<unsigned char> saved = file_bytes(SETTINGS_FILE);
    ASSERT_EQ(saved.size(), SETTINGS_FILE_SIZE);
    EXPECT_EQ(saved[4], ID_DETAIL_LOW);
    EXPECT_EQ(saved[8], 3);
    EXPECT_EQ(burstLarge, 9);
    end_replay();
}
