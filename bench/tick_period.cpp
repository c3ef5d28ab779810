// Period of the frame timer as the running window sees it: 200 ticks of a
// 31 ms timer through the real message loop, median, spread and the 99th
// percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/support/bench_window.h"
#include "pm/os2.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int TICKS = 200;
std::vector<double> periods;
Clock::time_point lastTick;
// False until the first tick, which has no earlier one to measure from, so 200 periods take 201
// ticks.
bool haveTick = false;

MRESULT EXPENTRY TickWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_TIMER)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    Clock::time_point now = Clock::now();
    if (haveTick)
        periods.push_back(std::chrono::duration<double, std::milli>(now - lastTick).count());
    lastTick = now;
    haveTick = true;
    // WM_QUIT makes WinGetMsg return FALSE, which ends the message loop in BM_FrameTimerPeriod.
    if (static_cast<int>(periods.size()) >= TICKS)
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
    return MRFROMLONG(0);
}

// Takes the nearest element without interpolating. `sorted` must be ascending and not empty, and p
// between 0 and 1. With 200 values, p 0.5 gives 99.5, rounded up to index 100, and p 0.99 gives
// 197.01, index 197.
double percentile(const std::vector<double>& sorted, double p)
{
    size_t i = static_cast<size_t>(std::lround(p * (sorted.size() - 1)));
    return sorted[i];
}

void BM_FrameTimerPeriod(benchmark::State& state)
{
    const HAB hab = bench_anchor_block();
    const HWND client = open_bench_client(320, 240, TickWndProc);
    for (auto _ : state) {
        periods.clear();
        // Keeps the gap since an earlier run's last tick from counting as a period.
        haveTick = false;
        WinStartTimer(hab, client, 1, 31);
        QMSG qmsg;
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
            WinDispatchMsg(hab, &qmsg);
        WinStopTimer(hab, client, 1);
    }
    // Holds the last iteration's periods only, since each iteration clears them first.
    std::vector<double> sorted = periods;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double p : sorted)
        mean += p;
    mean /= sorted.size();
    double var = 0;
    for (double p : sorted)
        var += (p - mean) * (p - mean);
    state.counters["median_ms"] = percentile(sorted, 0.5);
    state.counters["p5_ms"] = percentile(sorted, 0.05);
    state.counters["p95_ms"] = percentile(sorted, 0.95);
    state.counters["p99_ms"] = percentile(sorted, 0.99);
    state.counters["min_ms"] = sorted.front();
    state.counters["max_ms"] = sorted.back();
    // The population form: the squared deviations are divided by the count, not by the count less
    // one.
    state.counters["stddev_ms"] = std::sqrt(var / sorted.size());
    close_bench_client(client);
}

}  // namespace

// One iteration already lasts about 201 x 31 ms, some 6.2 seconds.
BENCHMARK(BM_FrameTimerPeriod)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
