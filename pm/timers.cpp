// Window timers: one precise toolkit timer per (window, id); each expiry
// queues a WM_TIMER unless one of the same timer is still waiting.
#include <QTimer>
#include <map>
#include <memory>
#include <utility>

#include "pm/layer.h"
#include "pm/queue.h"
#include "pm/timers.h"
#include "pm/window_table.h"

namespace {

using TimerKey = std::pair<HWND, ULONG>;
std::map<TimerKey, std::unique_ptr<QTimer>> timers;

}  // namespace

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout)
{
    if (!layer_running() || (hwnd != NULLHANDLE && !window_slot(hwnd)) || idTimer == 0)
        return 0;
    std::unique_ptr<QTimer>& timer = timers[{hwnd, idTimer}];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, [hwnd, idTimer] { queue_post_timer(hwnd, idTimer); });
    }
    timer->start(static_cast<int>(std::min<ULONG>(dtTimeout, 0x7FFFFFFF)));
    return idTimer;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer)
{
    auto it = timers.find({hwnd, idTimer});
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    // A tick that was already waiting would arrive after the stop.
    queue_remove_timer(hwnd, idTimer);
    return TRUE;
}

ULONG PmQueryTimerPeriod(HWND hwnd, ULONG id)
{
    auto it = timers.find({hwnd, id});
    if (it == timers.end() || !it->second->isActive())
        return 0;
    return static_cast<ULONG>(it->second->interval());
}

void timers_stop_window(HWND hwnd)
{
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->first.first == hwnd)
            it = timers.erase(it);
        else
            ++it;
    }
}

void timers_stop_all()
{
    timers.clear();
}
