// The thread's message queue: posting, sending, waiting, dispatching, the
// default window procedure and invalidation.
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <deque>

#include "pm/layer.h"
#include "pm/queue.h"
#include "pm/window_table.h"

namespace {

std::deque<QMSG> queue;
QEventLoop* waiting = nullptr;  // the innermost WinGetMsg that is waiting

bool matches(const QMSG& message, HWND hwndFilter, ULONG first, ULONG last)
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

bool take_queued(QMSG* out, HWND hwndFilter, ULONG first, ULONG last)
{
    auto it = std::find_if(queue.begin(), queue.end(),
                           [&](const QMSG& m) { return matches(m, hwndFilter, first, last); });
    if (it == queue.end())
        return false;
    *out = *it;
    queue.erase(it);
    return true;
}

// A paint message for the first visible window with an invalid area.
bool take_paint(QMSG* out, HWND hwndFilter, ULONG first, ULONG last)
{
    for (HWND hwnd : window_all()) {
        WindowSlot* record = window_slot(hwnd);
        if (record->invalid.isEmpty() || !record->widget || !record->widget->isVisible())
            continue;
        QMSG paint{hwnd, WM_PAINT, MPVOID, MPVOID, 0, {0, 0}, 0};
        if (!matches(paint, hwndFilter, first, last))
            continue;
        paint.time = static_cast<ULONG>(QDateTime::currentMSecsSinceEpoch());
        *out = paint;
        return true;
    }
    return false;
}

}  // namespace

void queue_wake()
{
    if (waiting)
        waiting->quit();
}

void queue_wait()
{
    QEventLoop loop;
    QEventLoop* outer = waiting;
    waiting = &loop;
    loop.exec();
    waiting = outer;
    // A wait nested inside the outer one's event handling may have left work
    // (a message, an invalid area) that the outer wait was never told about;
    // the outer WinGetMsg looks again and waits again if there is none.
    if (outer)
        outer->quit();
}

void queue_remove_window(HWND hwnd)
{
    queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const QMSG& m) { return m.hwnd == hwnd; }),
                queue.end());
}

void queue_remove_timer(HWND hwnd, ULONG id)
{
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&](const QMSG& m) {
                                   return m.hwnd == hwnd && m.msg == WM_TIMER && ULONGFROMMP(m.mp1) == id;
                               }),
                queue.end());
}

void queue_post_timer(HWND hwnd, ULONG id)
{
    bool pending = std::any_of(queue.begin(), queue.end(), [&](const QMSG& m) {
        return m.hwnd == hwnd && m.msg == WM_TIMER && ULONGFROMMP(m.mp1) == id;
    });
    if (!pending)
        WinPostMsg(hwnd, WM_TIMER, MPFROMLONG(id), MPVOID);
}

void queue_clear()
{
    queue.clear();
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (!layer_running() || (hwnd != NULLHANDLE && !window_slot(hwnd)))
        return FALSE;
    QMSG message{hwnd, msg, mp1, mp2, static_cast<ULONG>(QDateTime::currentMSecsSinceEpoch()), {0, 0}, 0};
    queue.push_back(message);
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
    for (;;) {
        if (take_queued(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast) ||
            take_paint(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast))
            return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
        queue_wait();
    }
}

BOOL WinPeekMsg(HAB, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast, ULONG fl)
{
    if (!pqmsg || !layer_running())
        return FALSE;
    QCoreApplication::processEvents();
    auto it = std::find_if(queue.begin(), queue.end(),
                           [&](const QMSG& m) { return matches(m, hwndFilter, msgFilterFirst, msgFilterLast); });
    if (it != queue.end()) {
        *pqmsg = *it;
        if (fl & PM_REMOVE)
            queue.erase(it);
        return TRUE;
    }
    return take_paint(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast);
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

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM, MPARAM)
{
    switch (msg) {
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
