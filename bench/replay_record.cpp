// What recording a game costs: the recording's own work in one tick (the
// four actions noted, the run extended or begun, the changes looked for),
// with actions that stay the same and with actions that change on every
// tick, the worst case for the runs; and whole play ticks with and without
// the recording, side by side, with keys that change at random on every
// tick so that games end and start again often.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "app/commands.h"
#include "app/game_recording.h"
#include "app/game_session.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
#include "app/states.h"
#include "bench/support/bench_window.h"
#include "controls/bindings.h"
#include "play/level.h"
#include "play/ship.h"
#include "play/state.h"

namespace {

using Clock = std::chrono::steady_clock;

// Sets the joystick's share of the four actions, which the action query reads.
void hold_on_joystick(unsigned bits)
{
    for (int k = 0; k < ACTION_COUNT; ++k) joystickActionState[k] = (bits >> k) & 1u;
}

// The same levels in both runs of the comparison, whatever the time.
unsigned levelSetUps = 0;
std::time_t counting_clock()
{
    return 1000 + levelSetUps++;
}

// A million ticks, some eight and a half hours of play, in one recording.
void BM_RecordingOfOneTick(benchmark::State& state)
{
    const bool changing = state.range(0) != 0;
    const HWND client = open_game_client(160, 120);
    run_command(ID_PLAY);
    unsigned tick = 0;
    for (auto _ : state) {
        hold_on_joystick(changing ? tick & 0xF : 0x9);
        recording_tick_begins();
        LONG active = 0;
        for (LONG action = 0; action < ACTION_COUNT; ++action) active += shipAction(action);
        benchmark::DoNotOptimize(active);
        recording_tick_ends();
        ++tick;
    }
    state.SetLabel(changing ? "actions change every tick" : "steady actions");
    run_command(ID_QUIT_GAME);
    hold_on_joystick(0);
    close_bench_client(client);
}
BENCHMARK(BM_RecordingOfOneTick)->Arg(0)->Arg(1)->Iterations(1000000);

void BM_PlayTicksRecordedOrNot(benchmark::State& state)
{
    const bool recorded = state.range(0) != 0;
    const HWND client = open_game_client(160, 120);
    constexpr unsigned ticks = 200000;
    double seconds = 0.0;
    double games = 0.0;
    const auto wallClock = levelClock;
    levelClock = counting_clock;
    for (auto _ : state) {
        gameState = STATE_TITLE;
        levelSetUps = 0;
        unsigned keys = 12345;
        const Clock::time_point start = Clock::now();
        for (unsigned tick = 0; tick < ticks; ++tick) {
            if (gameState != STATE_PLAYING) {
                recorded ? run_command(ID_PLAY) : new_game();
                games += 1;
            }
            keys = keys * 1103515245u + 12345u;
            hold_on_joystick(keys >> 28);
            HPS hps = prepare_surface(WinGetPS(client));
            playing_step(hps);
            WinReleasePS(hps);
            // The game's own messages go to the default procedure.
            if (tick % 1024 == 0) dispatch_queued();
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.SetLabel(recorded ? "recorded" : "not recorded");
    state.counters["ticks_per_second"] = ticks * static_cast<double>(state.iterations()) / seconds;
    state.counters["games"] = games;
    run_command(ID_QUIT_GAME);
    levelClock = wallClock;
    hold_on_joystick(0);
    close_bench_client(client);
}
BENCHMARK(BM_PlayTicksRecordedOrNot)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
