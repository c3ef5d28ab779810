// A window's relations: whether a handle is a window, its parent, owner,
// children and siblings, its id and its anchor block.
#include <algorithm>
#include <vector>

#include "pm/win/win.h"

// Answers questions about a window from its slot in the window table. No lists of children are
// kept: window_children scans the table on each call, so first, last, next and previous follow
// slot order. A new window takes the lowest free slot and may precede older siblings.
BOOL WinIsWindow(HAB, HWND hwnd)
{
    return window_slot(hwnd) ? TRUE : FALSE;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry)
        return 0;
    switch (cmd) {
    case QW_PARENT:
        return entry->parent;
    case QW_OWNER:
        return entry->owner;
    case QW_TOP:
    case QW_BOTTOM: {
        std::vector<HWND> children = window_children(hwnd);
        if (children.empty())
            return 0;
        return cmd == QW_TOP ? children.front() : children.back();
    }
    case QW_NEXT:
    case QW_PREV: {
        // Parent 0 matches too, so parentless windows are siblings.
        std::vector<HWND> siblings = window_children(entry->parent);
        auto it = std::find(siblings.begin(), siblings.end(), hwnd);
        if (cmd == QW_NEXT)
            return (it != siblings.end() && it + 1 != siblings.end()) ? *(it + 1) : 0;
        return (it != siblings.end() && it != siblings.begin()) ? *(it - 1) : 0;
    }
    default:
        return 0;
    }
}

HWND WinWindowFromID(HWND hwndParent, ULONG id)
{
    // Direct children only; with duplicate ids the lowest slot wins. The handles are live, so
    // window_slot finds each.
    for (HWND child : window_children(hwndParent))
        if (window_slot(child)->id == id)
            return child;
    return 0;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || index != QWS_ID)
        return 0;
    return entry->id;
}

HAB WinQueryAnchorBlock(HWND hwnd)
{
    if (!layer_running())
        return 0;
    // The special handles have no slot, hence the separate tests.
    if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT || window_slot(hwnd))
        return 1;
    return 0;
}
