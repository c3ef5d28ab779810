// What the bare frame tick costs: CPU time per tick of an empty window
// procedure driven by the 31 ms frame timer through the real message loop,
// against a plain toolkit widget whose 31 ms precise timer repaints nothing,
// measured in the same run, side by side in alternating rounds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <ctime>

#include "bench/support/bench_window.h"
#include "pm/os2.h"

namespace {

constexpr int TICKS = 64;
constexpr ULONG PERIOD_MS = 31;

int ticksLeft = 0;

MRESULT EXPENTRY EmptyTickProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_TIMER)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (--ticksLeft == 0)
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
    return MRFROMLONG(0);
}

// CPU time of the whole process (every thread, the toolkit's own included)
// and of this thread, in microseconds.
struct CpuClock {
    double process = 0;
    double thread = 0;
};

double micros(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

CpuClock cpu_now()
{
    return {micros(CLOCK_PROCESS_CPUTIME_ID), micros(CLOCK_THREAD_CPUTIME_ID)};
}

struct Round {
    double processPerTick = 0;
    double threadPerTick = 0;
};

Round per_tick(const CpuClock& start, const CpuClock& end)
{
    return {(end.process - start.process) / TICKS, (end.thread - start.thread) / TICKS};
}

// Our side: the frame timer of a client with an empty procedure, through
// WinGetMsg and WinDispatchMsg until the procedure posts WM_QUIT.
Round our_round(HWND client)
{
    const HAB hab = bench_anchor_block();
    ticksLeft = TICKS;
    const CpuClock start = cpu_now();
    WinStartTimer(hab, client, 1, PERIOD_MS);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
    WinStopTimer(hab, client, 1);
    return per_tick(start, cpu_now());
}

// The toolkit's side: a shown widget of the same size with a precise timer
// whose slot does nothing, in the toolkit's own event loop.
Round toolkit_round(QWidget& widget)
{
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int left = TICKS;
    QObject::connect(&timer, &QTimer::timeout, &widget, [&] {
        if (--left == 0)
            loop.quit();
    });
    const CpuClock start = cpu_now();
    timer.start(static_cast<int>(PERIOD_MS));
    loop.exec();
    timer.stop();
    return per_tick(start, cpu_now());
}

void BM_BareTickLoop(benchmark::State& state)
{
    const HWND client = open_bench_client(640, 480, EmptyTickProc);
    QWidget plain;
    plain.resize(640, 480);
    plain.setAttribute(Qt::WA_OpaquePaintEvent);
    plain.show();
    QCoreApplication::processEvents();

    Round ours{}, toolkit{};
    int rounds = 0;
    for (auto _ : state) {
        const Round a = our_round(client);
        const Round b = toolkit_round(plain);
        ours.processPerTick += a.processPerTick;
        ours.threadPerTick += a.threadPerTick;
        toolkit.processPerTick += b.processPerTick;
        toolkit.threadPerTick += b.threadPerTick;
        ++rounds;
    }
    state.counters["ours_us"] = ours.processPerTick / rounds;
    state.counters["ours_thread_us"] = ours.threadPerTick / rounds;
    state.counters["qt_us"] = toolkit.processPerTick / rounds;
    state.counters["qt_thread_us"] = toolkit.threadPerTick / rounds;
    state.counters["ratio"] = toolkit.processPerTick > 0 ? ours.processPerTick / toolkit.processPerTick : 0;
    close_bench_client(client);
}

}  // namespace

BENCHMARK(BM_BareTickLoop)->Iterations(4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The screen's platform when there is one; headless runs use offscreen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench_anchor_block();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
