// What one play tick of a heavy scene costs next to clearing the whole
// 1024 x 768 client, and how many ticks a second the game runs for a million
// ticks of play on a small client. The heavy scene: 40 targets of every kind,
// 300 particles, 60 glyphs, shots in flight, and the ship thrusting and
// firing twin and rear guns. Each side of the comparison is timed up to the
// screen having been repainted with what it changed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "app/game_session.h"
#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/states.h"
#include "bench/support/bench_window.h"
#include "controls/bindings.h"
#include "objects/draw.h"
#include "objects/lists.h"
#include "objects/object.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "objects/text.h"
#include "objects/trig.h"
#include "play/state.h"
#include "pm/gpi/testing.h"
#include "pm/os2.h"
#include "pm/win/testing.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr LONG smallWidth = 160;
constexpr LONG smallHeight = 120;

void hold(unsigned bits)
{
    for (int k = 0; k < ACTION_COUNT; ++k) {
        joystickActionState[k] = (bits >> k) & 1u;
    }
}

void add(ObjectList* list, GameObject* object, HPS hps)
{
    draw_object(hps, object);
    add_list(object, list);
}

// The heavy scene, drawn once so that everything in it can be hit.
void build_heavy_scene(HPS hps)
{
    clear_lists();
    seed_random(2024);
    gameState = STATE_PLAYING;
    stateTimer = 0;
    gameOver = 0;
    gameOverTimer = 150;
    levelActive = 1;
    lives = 3;
    shield = 0;
    level = 5;
    gunMode = 2;
    rearGun = 1;
    missileLife = 20;
    fireDelay = 8;
    fireCooldown = 0;
    turnStep = 10;
    targetsLeft = 0;

    struct Kind {
        LONG type;
        const POINTL* shape;
        LONG points;
        LONG count;
    };
    const Kind kinds[] = {
        {TYPE_ROCK_LARGE, rockShapeLarge, 10, 20},
        {TYPE_SATELLITE, satelliteShape, 8, 10},
        {TYPE_FIGHTER, fighterShape, 5, 4},
        {TYPE_GUNSHIP, gunshipShape, 7, 4},
        {TYPE_FACTORY, factoryShape, 8, 2},
    };
    int placed = 0;
    for (const Kind& kind : kinds) {
        for (LONG i = 0; i < kind.count; ++i, ++placed) {
            if (kind.type == TYPE_ROCK_LARGE) {
                random_polygon(rockShapeLarge, 10, 100);
            }
            // A ring around the ship, clear of it.
            const double angle = placed * 2.0 * M_PI / 40.0;
            const LONG x = 1000 + static_cast<LONG>(700 * std::cos(angle));
            const LONG y = 1000 + static_cast<LONG>(700 * std::sin(angle));
            add(&worldList, create_object(kind.type, x, y, placed * 9, 3.0f, DRAW_POLYLINE, 0, CLR_GREEN, kind.shape,
                                          kind.points), hps);
            ++targetsLeft;
        }
    }
    for (int i = 0; i < 20; ++i) {
        add(&worldList, create_object(TYPE_SHOT, 1000, 1000, i * 18, 40.0f, DRAW_SEGMENTS, 12, CLR_PINK, shotShape,
                                      2), hps);
    }
    for (int i = 0; i < 300; ++i) {
        add(&effectList, create_object(TYPE_PARTICLE, next_random() % 2000 + 1, next_random() % 2000 + 1,
                                       next_random() % 360, static_cast<float>(next_random() % 10 + 5), DRAW_PIXEL,
                                       15, CLR_WHITE, particleShape, 1), hps);
    }
    text_to_glyphs(1600, 0, "%s", "level 05 heavy scene for");
    text_to_glyphs(1200, 0, "%s", "score 01234 and sixty glyphs");
    text_to_glyphs(800, 0, "%s", "wow bigspace level 05 clear");
    for (ObjectNode* node = effectList.head; node != nullptr; node = node->next) {
        if (node->object->type == TYPE_GLYPH) {
            draw_object(hps, node->object);
        }
    }
    playerShip = create_object(TYPE_SHIP, 1000, 1000, 0, 0.0f, DRAW_POLYLINE, 0, CLR_RED, shipShape, 5);
    add(&worldList, playerShip, hps);
    hold((1u << ACTION_THRUST) | (1u << ACTION_FIRE) | (1u << ACTION_TURN_LEFT));
}

// One tick as the client runs it while playing.
void play_tick(HWND client)
{
    HPS hps = prepare_surface(WinGetPS(client));
    playing_step(hps);
    WinReleasePS(hps);
}

void BM_HeavyPlayTickAgainstFullClear(benchmark::State& state)
{
    const LONG largeWidth = LONG(state.range(0));
    const LONG largeHeight = LONG(state.range(1));
    HWND client = open_game_client(largeWidth, largeHeight);
    PmRepaintNow();
    ULONG paints = 0;
    double paintedPels = 0;
    double tickSeconds = 0.0;
    double clearSeconds = 0.0;
    double nodes = 0.0;
    double presented = 0.0;
    for (auto _ : state) {
        HPS hps = prepare_surface(WinGetPS(client));
        build_heavy_scene(hps);
        WinReleasePS(hps);
        PmRepaintNow();
        nodes += nodeCount;
        double pelsBefore = 0;
        const ULONG paintsBefore = PmQueryScreenPaints(client, &pelsBefore);
        const Clock::time_point start = Clock::now();
        play_tick(client);
        PmRepaintNow();
        const Clock::time_point middle = Clock::now();
        presented += PmQueryPresentedArea(client);
        clear_bench_client(client, largeWidth, largeHeight);
        PmRepaintNow();
        const Clock::time_point end = Clock::now();
        double pelsAfter = 0;
        paints += PmQueryScreenPaints(client, &pelsAfter) - paintsBefore;
        paintedPels += pelsAfter - pelsBefore;
        tickSeconds += std::chrono::duration<double>(middle - start).count();
        clearSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["tick_us"] = tickSeconds / iterations * 1e6;
    state.counters["clear_us"] = clearSeconds / iterations * 1e6;
    state.counters["tick_per_clear"] = tickSeconds / clearSeconds;
    state.counters["nodes"] = nodes / iterations;
    const double clientArea = static_cast<double>(largeWidth) * largeHeight;
    state.counters["presented_share"] = presented / iterations / clientArea;
    // Two paints an iteration, one for each side, covering what was presented.
    state.counters["paints_per_iteration"] = paints / iterations;
    state.counters["painted_share"] = paintedPels / iterations / clientArea;
    clear_lists();
    hold(0);
    close_bench_client(client);
}

// A player who turns toward the nearest target and fires, with stretches of
// random keys, so that games last and levels are cleared.
unsigned soak_actions(unsigned tick)
{
    if ((tick / 200) % 4 == 3) {
        return (tick * 2654435761u >> 13) & 0xF;
    }
    unsigned bits = 1u << ACTION_FIRE;
    if (playerShip == nullptr) {
        return bits;
    }
    double nearest = 1e9;
    double bearing = 0.0;
    for (const ObjectNode* node = worldList.head; node != nullptr; node = node->next) {
        const GameObject* object = node->object;
        if (!is_target_type(object->type) || object->life != 0) {
            continue;
        }
        const double d = std::hypot(object->x - playerShip->x, object->y - playerShip->y);
        if (d < nearest) {
            nearest = d;
            bearing = std::atan2(object->y - playerShip->y, object->x - playerShip->x) * 180.0 / M_PI;
        }
    }
    const double diff = std::remainder(bearing - playerShip->facing, 360.0);
    bits |= diff > 6 ? 1u << ACTION_TURN_LEFT : diff < -6 ? 1u << ACTION_TURN_RIGHT : 0u;
    return bits;
}

void BM_MillionTicksOfPlay(benchmark::State& state)
{
    HWND client = open_game_client(smallWidth, smallHeight);
    constexpr unsigned ticks = 1000000;
    double seconds = 0.0;
    double games = 0.0;
    double levels = 0.0;
    for (auto _ : state) {
        gameState = STATE_TITLE;
        const Clock::time_point start = Clock::now();
        for (unsigned tick = 0; tick < ticks; ++tick) {
            if (gameState != STATE_PLAYING) {
                new_game();
                games += 1;
            }
            hold(soak_actions(tick));
            const LONG before = level;
            play_tick(client);
            levels += level != before ? 1 : 0;
            // The game's own messages (score entries, repaints) go to the
            // default procedure, as a test window has no use for them.
            if (tick % 1024 == 0) {
                dispatch_queued();
            }
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["ticks_per_second"] = ticks * static_cast<double>(state.iterations()) / seconds;
    state.counters["games"] = games;
    state.counters["level_advances"] = levels;
    clear_lists();
    hold(0);
    close_bench_client(client);
}

}  // namespace

BENCHMARK(BM_HeavyPlayTickAgainstFullClear)->Args({160, 120})->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MillionTicksOfPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Headless unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
