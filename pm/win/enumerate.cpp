// Enumeration of a window's direct children, top of the z-order first.
#include <algorithm>
#include <vector>

#include "pm/win/window_table.h"

namespace {

// Lets a caller walk a window's children through a handle. WinBeginEnumWindows takes a sorted
// snapshot of them, WinGetNextWindow steps through it, and WinEndEnumWindows frees the entry for
// reuse. Entries are never erased, so a handle stays valid as an index while others end.
struct Enumeration {
    std::vector<HWND> windows;
    size_t next = 0;
    bool used = false;
};
// An HENUM is the index + 1 of its entry.
std::vector<Enumeration> enumerations;

Enumeration* find_enumeration(HENUM henum)
{
    // Zero is tested first, since henum - 1 would wrap round.
    if (henum == 0 || henum > enumerations.size() || !enumerations[henum - 1].used)
        return nullptr;
    return &enumerations[henum - 1];
}

}  // namespace

HENUM WinBeginEnumWindows(HWND hwnd)
{
    if (hwnd != HWND_DESKTOP && !window_slot(hwnd))
        return 0;
    std::vector<HWND> children = window_children(hwnd);
    std::stable_sort(children.begin(), children.end(),
                     [](HWND a, HWND b) { return window_slot(a)->zOrder < window_slot(b)->zOrder; });
    // An ended entry is reused before the vector grows: with handles 1 and 3 in use and 2 ended,
    // the next one is 2.
    auto free = std::find_if(enumerations.begin(), enumerations.end(), [](const Enumeration& e) { return !e.used; });
    if (free == enumerations.end())
        free = enumerations.insert(enumerations.end(), Enumeration{});
    *free = Enumeration{std::move(children), 0, true};
    return static_cast<HENUM>(free - enumerations.begin() + 1);
}

HWND WinGetNextWindow(HENUM henum)
{
    Enumeration* e = find_enumeration(henum);
    if (!e)
        return 0;
    // Windows destroyed since the enumeration began are passed over.
    while (e->next < e->windows.size()) {
        HWND hwnd = e->windows[e->next++];
        if (window_slot(hwnd))
            return hwnd;
    }
    return 0;
}

BOOL WinEndEnumWindows(HENUM henum)
{
    Enumeration* e = find_enumeration(henum);
    if (!e)
        return FALSE;
    *e = Enumeration{};
    return TRUE;
}
