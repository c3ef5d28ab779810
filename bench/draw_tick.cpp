// What one frame of a busy scene costs next to clearing the whole client:
// 300 particles, 40 rocks and 60 glyphs erased and redrawn through a
// presentation space mapped like the game's, against one black fill of the
// 1024 x 768 client. Each side is timed up to the screen having been
// repainted with what it changed, since that copy is part of what a tick
// costs. Also reports how much of the client each tick shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/mainwindow.h"
#include "bench/support/bench_window.h"
#include "objects/draw.h"
#include "objects/motion.h"
#include "objects/object.h"
#include "objects/random.h"
#include "objects/shapes.h"
#include "objects/text.h"
#include "objects/trig.h"
#include "pm/gpi/testing.h"
#include "pm/os2.h"
#include "pm/win/testing.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr LONG largeWidth = 1024;
constexpr LONG largeHeight = 768;
constexpr int particles = 300;
constexpr int rocks = 40;
constexpr int glyphs = 60;

std::vector<GameObject*> make_scene()
{
    std::vector<GameObject*> scene;
    seed_random(2024);
    for (int i = 0; i < particles; ++i) {
        scene.push_back(create_object(TYPE_PARTICLE, next_random() % 2000 + 1, next_random() % 2000 + 1,
                                      next_random() % 360, static_cast<float>(next_random() % 10 + 5), DRAW_PIXEL, 0,
                                      CLR_WHITE, particleShape, 1));
    }
    for (int i = 0; i < rocks; ++i) {
        random_polygon(rockShapeLarge, 10, 100);
        scene.push_back(create_object(TYPE_ROCK_LARGE, next_random() % 2000 + 1, next_random() % 2000 + 1,
                                      next_random() % 360, 3.0f, DRAW_POLYLINE, 0, CLR_GREEN, rockShapeLarge, 10));
    }
    const char line[] = "level 07 score 01234 wow bigspace";
    for (int i = 0; i < glyphs; ++i) {
        LONG count = 0;
        const POINTL* shape = glyph_shape(line[i % (sizeof line - 1)], &count);
        if (shape == nullptr) {
            shape = glyph_shape('o', &count);
        }
        scene.push_back(create_object(TYPE_GLYPH, 400 + 30 * (i % 40), 1600 - 200 * (i / 40), 0, 0.0f,
                                      DRAW_POLYLINE, 0, CLR_YELLOW, shape, count));
    }
    return scene;
}

void draw_tick(HWND client, const std::vector<GameObject*>& scene)
{
    HPS hps = prepare_surface(WinGetPS(client));  // the game's own page on the whole client
    for (GameObject* object : scene) {
        object->facing += object->type == TYPE_ROCK_LARGE ? object->spin : 0;
        move_object(object);
        draw_object(hps, object);
    }
    WinReleasePS(hps);
}

void BM_DrawTickAgainstFullClear(benchmark::State& state)
{
    HWND client = open_bench_client(largeWidth, largeHeight);
    clientWidth = USHORT(largeWidth);  // what the game's surface set-up maps onto
    clientHeight = USHORT(largeHeight);
    build_trig_tables();
    std::vector<GameObject*> scene = make_scene();
    draw_tick(client, scene);  // the first erase of a new scene is not a normal tick
    PmRepaintNow();
    double pelsBefore = 0;
    const ULONG paintsBefore = PmQueryScreenPaints(client, &pelsBefore);

    double tickSeconds = 0.0;
    double clearSeconds = 0.0;
    double tickRepaintSeconds = 0.0;
    double clearRepaintSeconds = 0.0;
    double presented = 0.0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        draw_tick(client, scene);
        Clock::time_point drawn = Clock::now();
        PmRepaintNow();
        Clock::time_point middle = Clock::now();
        presented += PmQueryPresentedArea(client);
        clear_bench_client(client, largeWidth, largeHeight);
        Clock::time_point cleared = Clock::now();
        PmRepaintNow();
        Clock::time_point end = Clock::now();
        tickSeconds += std::chrono::duration<double>(middle - start).count();
        clearSeconds += std::chrono::duration<double>(end - middle).count();
        tickRepaintSeconds += std::chrono::duration<double>(middle - drawn).count();
        clearRepaintSeconds += std::chrono::duration<double>(end - cleared).count();
    }
    double pelsAfter = 0;
    const ULONG paints = PmQueryScreenPaints(client, &pelsAfter) - paintsBefore;
    const double iterations = static_cast<double>(state.iterations());
    SIZEL surface{};
    PmQuerySurfaceSize(client, &surface);
    const double clientArea = static_cast<double>(surface.cx) * surface.cy;
    state.counters["tick_us"] = tickSeconds / iterations * 1e6;
    state.counters["clear_us"] = clearSeconds / iterations * 1e6;
    state.counters["tick_per_clear"] = tickSeconds / clearSeconds;
    // How much of each side the repaint is.
    state.counters["tick_repaint_us"] = tickRepaintSeconds / iterations * 1e6;
    state.counters["clear_repaint_us"] = clearRepaintSeconds / iterations * 1e6;
    state.counters["presented_share"] = clientArea > 0 ? presented / iterations / clientArea : 0.0;
    // Two paints an iteration, one for each side, covering what was presented.
    state.counters["paints_per_iteration"] = paints / iterations;
    state.counters["painted_share"] = clientArea > 0 ? (pelsAfter - pelsBefore) / iterations / clientArea : 0.0;
    state.counters["surface_w"] = surface.cx;
    state.counters["surface_h"] = surface.cy;

    for (GameObject* object : scene) {
        destroy_object(object);
    }
    close_bench_client(client);
}

}  // namespace

BENCHMARK(BM_DrawTickAgainstFullClear)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK_MAIN();
