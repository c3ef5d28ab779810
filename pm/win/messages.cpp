// The thread's message queue: posting, sending, waiting, dispatching, the
// default window procedure and invalidation.
//
// WinGetMsg takes, in this order: posted messages, then keyboard and mouse
// input, then a WM_PAINT for a window with an invalid area, then the WM_TIMER
// of a timer whose tick is waiting (sent messages never queue: WinSendMsg
// calls the procedure at once). When there is none it waits in the toolkit's
// event dispatcher, which runs the toolkit's events and timers meanwhile.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <deque>

#include "pm/win/layer.h"
#include "pm/win/menus.h"
#include "pm/win/queue.h"
#include "pm/win/timers.h"
#include "pm/win/window_table.h"

namespace {

std::deque<QMSG> posted;  // WinPostMsg
std::deque<QMSG> input;   // keys and mouse buttons
int waits = 0;            // waits in progress, nested ones included
bool workArrived = false; // something for WinGetMsg came during the innermost wait
// Some window may have an invalid area: set by every invalidation (the only
// way an area becomes invalid), cleared by a look at every window that finds
// none. Most calls of WinGetMsg then need not look at the windows at all.
bool invalidSomewhere = false;

ULONG now_ms()
{
    return static_cast<ULONG>(QDateTime::currentMSecsSinceEpoch());
}

bool take_from(std::deque<QMSG>& from, QMSG* out, HWND hwndFilter, ULONG first, ULONG last, bool remove)
{
    auto it = std::find_if(from.begin(), from.end(),
                           [&](const QMSG& m) { return queue_filter_matches(m, hwndFilter, first, last); });
    if (it == from.end())
        return false;
    *out = *it;
    if (remove)
        from.erase(it);
    return true;
}

// A paint message for the first visible window with an invalid area. It stays
// on offer until the area is valid.
bool take_paint(QMSG* out, HWND hwndFilter, ULONG first, ULONG last)
{
    if (!invalidSomewhere)
        return false;
    bool invalidSeen = false;
    for (HWND hwnd : window_all()) {
        WindowSlot* record = window_slot(hwnd);
        if (record->invalid.isEmpty())
            continue;
        invalidSeen = true;
        if (!record->widget || !record->widget->isVisible())
            continue;
        QMSG paint{hwnd, WM_PAINT, MPVOID, MPVOID, 0, {0, 0}, 0};
        if (!queue_filter_matches(paint, hwndFilter, first, last))
            continue;
        paint.time = now_ms();
        *out = paint;
        return true;
    }
    invalidSomewhere = invalidSeen;
    return false;
}

bool take_next(QMSG* out, HWND hwndFilter, ULONG first, ULONG last, bool remove)
{
    return take_from(posted, out, hwndFilter, first, last, remove) ||
           take_from(input, out, hwndFilter, first, last, remove) || take_paint(out, hwndFilter, first, last) ||
           timers_take_tick(out, hwndFilter, first, last, remove);
}

}  // namespace

bool queue_filter_matches(const QMSG& message, HWND hwndFilter, ULONG first, ULONG last)
{
    if (hwndFilter && message.hwnd != hwndFilter)
        return false;
    if (first == 0 && last == 0)
        return true;
    if (first <= last)
        return message.msg >= first && message.msg <= last;
    // A reversed range means everything outside it.
    return message.msg >= first || message.msg <= last;
}

void queue_wake()
{
    // Whatever gives us work runs on this thread: during a wait it runs inside
    // the dispatcher's call, which returns once that event is handled, so the
    // dispatcher needs no wake-up of its own; between waits nothing is needed.
    if (waits > 0)
        workArrived = true;
}

void queue_wait()
{
    ++waits;
    workArrived = false;
    // Events the toolkit posted to itself go first: what they do may be work
    // for us (a shown window's invalid area), and then there is no blocking.
    QCoreApplication::sendPostedEvents();
    if (!workArrived)
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    --waits;
    // Widgets whose deletion was put off (a window destroyed from inside one of
    // its own events) go once no wait is left on the stack: inside a nested
    // wait, the event that started it may still belong to one of them.
    if (waits == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void queue_remove_window(HWND hwnd)
{
    for (std::deque<QMSG>* from : {&posted, &input})
        from->erase(std::remove_if(from->begin(), from->end(), [&](const QMSG& m) { return m.hwnd == hwnd; }),
                    from->end());
}

void queue_clear()
{
    posted.clear();
    input.clear();
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (!layer_running() || (hwnd != NULLHANDLE && !window_slot(hwnd)))
        return FALSE;
    posted.push_back(QMSG{hwnd, msg, mp1, mp2, now_ms(), {0, 0}, 0});
    queue_wake();
    return TRUE;
}

BOOL queue_post_input(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (!layer_running() || !window_slot(hwnd))
        return FALSE;
    input.push_back(QMSG{hwnd, msg, mp1, mp2, now_ms(), {0, 0}, 0});
    queue_wake();
    return TRUE;
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || !entry->proc)
        return 0;
    return entry->proc(hwnd, msg, mp1, mp2);
}

BOOL WinGetMsg(HAB, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast)
{
    if (!pqmsg || !layer_running())
        return FALSE;
    while (!take_next(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, true))
        queue_wait();
    return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
}

BOOL WinPeekMsg(HAB, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast, ULONG fl)
{
    if (!pqmsg || !layer_running())
        return FALSE;
    QCoreApplication::processEvents();
    return take_next(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, (fl & PM_REMOVE) != 0) ? TRUE : FALSE;
}

MRESULT WinDispatchMsg(HAB, PQMSG pqmsg)
{
    if (!pqmsg)
        return 0;
    const WindowSlot* before = window_slot(pqmsg->hwnd);
    const ULONG paintsBefore = before ? before->paintsBegun : 0;
    MRESULT result = WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
    // A paint handler that never began painting leaves the area valid all the
    // same, or the loop would offer the same paint for ever. One that did
    // keeps whatever it invalidated after it began.
    if (pqmsg->msg == WM_PAINT)
        if (WindowSlot* record = window_slot(pqmsg->hwnd); record && record->paintsBegun == paintsBefore)
            record->invalid = QRegion();
    return result;
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CHAR:
        // Alt and a letter that the window leaves alone opens that menu of its
        // frame, and F10 the first one.
        return MRFROMLONG(menu_open_by_mnemonic(hwnd, mp1, mp2) || menu_open_by_f10(hwnd, mp1, mp2) ? TRUE : FALSE);
    case WM_CLOSE:
        WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
        return 0;
    case WM_PAINT:
        if (WindowSlot* record = window_slot(hwnd))
            record->invalid = QRegion();
        return 0;
    default:
        return 0;
    }
}

BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return FALSE;
    // A frame has nothing to paint of its own: its client does.
    if (entry->kind == WindowKind::Frame) {
        if (fIncludeChildren && window_slot(entry->client))
            return WinInvalidateRect(entry->client, prcl, TRUE);
        return TRUE;
    }
    QWidget* widget = entry->widget;
    if (!widget)
        return TRUE;
    double ratio = widget->devicePixelRatioF();
    int width = static_cast<int>(std::lround(widget->width() * ratio));
    int height = static_cast<int>(std::lround(widget->height() * ratio));
    QRect whole(0, 0, width, height);
    QRect area = whole;
    if (prcl) {
        // Device pels, y up, right and top exclusive, to Qt's orientation.
        auto clamp = [](LONG v, int limit) { return static_cast<int>(std::clamp<int64_t>(v, 0, limit)); };
        int left = clamp(std::min(prcl->xLeft, prcl->xRight), width);
        int right = clamp(std::max(prcl->xLeft, prcl->xRight), width);
        int bottom = clamp(std::min(prcl->yBottom, prcl->yTop), height);
        int top = clamp(std::max(prcl->yBottom, prcl->yTop), height);
        area = QRect(left, height - top, right - left, top - bottom);
    }
    if (area.isEmpty())
        return TRUE;
    entry->invalid += area;
    invalidSomewhere = true;
    queue_wake();
    return TRUE;
}

bool queue_run_nested(const bool& done)
{
    QMSG message;
    while (!done) {
        if (!WinGetMsg(1, &message, NULLHANDLE, 0, 0)) {
            WinPostMsg(message.hwnd, WM_QUIT, message.mp1, message.mp2);
            return false;
        }
        WinDispatchMsg(1, &message);
    }
    return true;
}
