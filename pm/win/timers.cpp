// Window timers: one precise toolkit timer per (window, id). An expiry marks
// the timer's tick as waiting; WinGetMsg hands it out as WM_TIMER once no
// other message and no paint is waiting, so a timer never has more than one
// tick waiting and a slow window procedure gets ticks no faster than it can
// take them.
#include <QDateTime>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "pm/win/layer.h"
#include "pm/win/queue.h"
#include "pm/win/timers.h"
#include "pm/win/window_table.h"

namespace {

struct WindowTimer;
void tick(WindowTimer* timer);

// The toolkit's timer, which marks the tick of its window timer itself
// rather than through its timeout signal: an expiry then costs no signal
// delivery, many times a second.
class TickTimer : public QTimer {
public:
    explicit TickTimer(WindowTimer* owner) : owner(owner) { setTimerType(Qt::PreciseTimer); }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == timerId())
            tick(owner);
        else
            QTimer::timerEvent(event);
    }

private:
    WindowTimer* owner;
};

struct WindowTimer {
    std::unique_ptr<TickTimer> timer;
    bool tickWaiting = false;
    unsigned long long waitingSince = 0;  // order in which ticks began to wait
};

using TimerKey = std::pair<HWND, ULONG>;
std::map<TimerKey, WindowTimer> timers;  // nodes stay put: the timers point at them
unsigned long long ticksSoFar = 0;

void tick(WindowTimer* timer)
{
    if (!timer->tickWaiting) {
        timer->tickWaiting = true;
        timer->waitingSince = ++ticksSoFar;
    }
    queue_wake();
}

}  // namespace

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout)
{
    if (!layer_running() || (hwnd != NULLHANDLE && !window_slot(hwnd)) || idTimer == 0)
        return 0;
    WindowTimer& entry = timers[{hwnd, idTimer}];
    if (!entry.timer) entry.timer = std::make_unique<TickTimer>(&entry);
    entry.timer->start(static_cast<int>(std::min<ULONG>(dtTimeout, 0x7FFFFFFF)));
    return idTimer;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer)
{
    // A waiting tick goes with the timer: none arrives after the stop.
    return timers.erase({hwnd, idTimer}) ? TRUE : FALSE;
}

ULONG PmQueryTimerPeriod(HWND hwnd, ULONG id)
{
    auto it = timers.find({hwnd, id});
    if (it == timers.end() || !it->second.timer->isActive())
        return 0;
    return static_cast<ULONG>(it->second.timer->interval());
}

bool timers_take_tick(QMSG* out, HWND hwndFilter, ULONG first, ULONG last, bool remove)
{
    WindowTimer* oldest = nullptr;
    QMSG message{};
    for (auto& [key, entry] : timers) {
        if (!entry.tickWaiting || (oldest && oldest->waitingSince < entry.waitingSince))
            continue;
        QMSG candidate{key.first, WM_TIMER, MPFROMLONG(key.second), MPVOID, 0, {0, 0}, 0};
        if (!queue_filter_matches(candidate, hwndFilter, first, last))
            continue;
        oldest = &entry;
        message = candidate;
    }
    if (!oldest)
        return false;
    if (remove)
        oldest->tickWaiting = false;
    message.time = static_cast<ULONG>(QDateTime::currentMSecsSinceEpoch());
    *out = message;
    return true;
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
