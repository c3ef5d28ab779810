// What a tick of the running game costs against the bare frame tick: the
// process's CPU time per tick of the title screen and of play, each through
// the real message loop on the 31 ms frame timer with the game's own tick
// and paint, next to a plain toolkit widget whose 31 ms precise timer does
// nothing (the floor), in alternating rounds of one run. Play is scripted
// as a player plays: fire held, turning left and right by turns, thrust in
// bursts, a new game whenever one ends.
//
// Run it on the screen it is to be measured on: with DISPLAY set the frames
// go to that X server the way the game's do (xvfb-run -s "-screen 0
// 3840x2160x24" gives room for the large client); without one, headless on
// the toolkit's offscreen platform, whose screen is made large enough.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/client_handlers.h"
#include "app/game_session.h"
#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/start_values.h"
#include "app/states.h"
#include "app/title.h"
#include "bench/support/bench_window.h"
#include "controls/bindings.h"
#include "controls/mouse.h"
#include "objects/lists.h"
#include "objects/trig.h"
#include "play/state.h"
#include "pm/gpi/glow.h"
#include "pm/gpi/testing.h"
#include "pm/os2.h"

namespace {

constexpr int TICKS = 64;  // a round: about two seconds of the game
constexpr ULONG PERIOD_MS = 31;

int ticksLeft = 0;
unsigned tickCount = 0;
bool scripted = false;  // play: the player's keys are held

// The keys of a two-second cycle: fire held throughout, thrust twice for a
// third of a second, turning left in one cycle and right in the next.
unsigned script(unsigned tick)
{
    const unsigned at = tick % TICKS;
    unsigned bits = 1u << ACTION_FIRE;
    bits |= (tick / TICKS) % 2 ? 1u << ACTION_TURN_RIGHT : 1u << ACTION_TURN_LEFT;
    if ((at >= 6 && at < 16) || (at >= 32 && at < 42)) bits |= 1u << ACTION_THRUST;
    return bits;
}

// The game's tick with the script's keys held, as tick_client runs it.
void tick(HWND client)
{
    poll_controls(client);
    if (scripted) {
        const unsigned bits = script(tickCount);
        for (int k = 0; k < ACTION_COUNT; ++k) joystickActionState[k] = (bits >> k) & 1u;
        if (gameState != STATE_PLAYING) new_game();
    }
    ++tickCount;
    const HPS hps = WinGetPS(client);
    step_state(prepare_surface(hps));
    WinReleasePS(hps);
}

MRESULT EXPENTRY GameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_TIMER:
        tick(hwnd);
        if (--ticksLeft == 0) WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
        return MRFROMLONG(0);
    case WM_PAINT:
        paint_client(hwnd);
        return MRFROMLONG(0);
    default:
        // The score entry a game over asks for, and the rest, go unanswered.
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

double process_micros()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Our side: TICKS ticks of the game through WinGetMsg and WinDispatchMsg.
double game_round(HWND client)
{
    const HAB hab = bench_anchor_block();
    ticksLeft = TICKS;
    const double start = process_micros();
    WinStartTimer(hab, client, FRAME_TIMER_ID, PERIOD_MS);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinStopTimer(hab, client, FRAME_TIMER_ID);
    return (process_micros() - start) / TICKS;
}

// The floor: a shown widget with a precise timer whose slot does nothing.
double floor_round(QWidget& widget)
{
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int left = TICKS;
    QObject::connect(&timer, &QTimer::timeout, &widget, [&] {
        if (--left == 0) loop.quit();
    });
    const double start = process_micros();
    timer.start(int(PERIOD_MS));
    loop.exec();
    timer.stop();
    return (process_micros() - start) / TICKS;
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

enum class Scene { Title, Play };

// state.range: client width, height, the scene, glow (1) or not.
void BM_GameTickAgainstFloor(benchmark::State& state)
{
    const LONG width = LONG(state.range(0));
    const LONG height = LONG(state.range(1));
    const Scene scene = state.range(2) ? Scene::Play : Scene::Title;
    PmSetGlow(state.range(3) ? TRUE : FALSE);
    const HWND client = open_bench_client(width, height, GameProc);
    reset_start_values();
    build_trig_tables();
    clientWindow = client;
    clientWidth = USHORT(width);
    clientHeight = USHORT(height);
    SIZEL surface{};
    PmQuerySurfaceSize(client, &surface);
    if (surface.cx != width || surface.cy != height) {
        state.SkipWithError(("the screen leaves room for a client of only " + std::to_string(surface.cx) + " x " +
                             std::to_string(surface.cy))
                                .c_str());
        close_bench_client(client);
        return;
    }
    // Small and in the screen's far corner, clear of the game's window, so
    // that every frame of the game reaches the screen whole.
    QWidget plain;
    plain.setAttribute(Qt::WA_OpaquePaintEvent);
    plain.setGeometry(QRect(QGuiApplication::primaryScreen()->geometry().topRight() - QPoint(64, 0), QSize(64, 48)));
    plain.show();
    QCoreApplication::processEvents();

    create_title_letters();
    tickCount = 0;
    scripted = scene == Scene::Play;
    if (scripted) {
        new_game();
    } else {
        gameState = STATE_TITLE;
        stateTimer = SCREEN_TICKS;
    }
    game_round(client);  // the first frames of a new scene are not typical

    // Each round of ours is set against the floor's round next to it; the
    // median of those ratios is what other work on the machine disturbs least.
    std::vector<double> ours, floor, ratios;
    for (auto _ : state) {
        if (!scripted && (gameState != STATE_TITLE || stateTimer <= TICKS)) {
            // The title's 200 ticks over and over, its zoom and its turning
            // letters: the information page that follows is still.
            clear_lists();
            gameState = STATE_TITLE;
            stateTimer = SCREEN_TICKS;
        }
        ours.push_back(game_round(client));
        floor.push_back(floor_round(plain));
        ratios.push_back(floor.back() > 0 ? ours.back() / floor.back() : 0);
    }
    state.counters["ours_us"] = median(ours);
    state.counters["floor_us"] = median(floor);
    state.counters["ratio"] = median(ratios);
    scripted = false;
    clear_lists();
    gameState = STATE_TITLE;
    PmSetGlow(FALSE);
    close_bench_client(client);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"w", "h", "play", "glow"});
    for (int play : {0, 1}) b->Args({160, 120, play, 0});
    for (int play : {0, 1}) b->Args({1024, 768, play, 0});
    for (int play : {0, 1}) b->Args({1024, 768, play, 1});
    b->Args({1920, 1080, 1, 0});
    b->Args({1920, 1080, 1, 1});
    b->Args({3840, 2160, 1, 0});
}

}  // namespace

BENCHMARK(BM_GameTickAgainstFloor)->Apply(sizes)->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Headless, the offscreen screen is made large enough for every client.
    char config[] = "/tmp/quarn-bench-screen-XXXXXX";
    const bool headless = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    if (headless) {
        const int fd = mkstemp(config);
        if (fd >= 0) {
            const char json[] = "{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": 3840, "
                                "\"height\": 2160, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
            if (write(fd, json, sizeof json - 1) == ssize_t(sizeof json - 1))
                setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + std::string(config)).c_str(), 0);
            close(fd);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench_anchor_block();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (headless) unlink(config);
    return 0;
}
