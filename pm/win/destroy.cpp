// Destroying a window with its children and the windows it owns.
#include <QWidget>
#include <vector>

#include "pm/gpi/gpi.h"
#include "pm/win/queue.h"
#include "pm/win/timers.h"
#include "pm/win/win.h"

namespace {

void destroy_tree(HWND hwnd, std::vector<QWidget*>& widgets)
{
    WindowSlot* entry = window_slot(hwnd);
    if (!entry || entry->destroying)
        return;
    // The window hears of it first, while its children still exist (a dialog
    // reads its controls in WM_DESTROY); then its children and the windows it
    // owns go, as they depend on it.
    entry->destroying = true;
    if (entry->proc)
        entry->proc(hwnd, WM_DESTROY, MPVOID, MPVOID);
    for (HWND other : window_all()) {
        WindowSlot* child = window_slot(other);
        if (other != hwnd && child && (child->parent == hwnd || child->owner == hwnd))
            destroy_tree(other, widgets);
    }
    entry = window_slot(hwnd);
    if (!entry)
        return;
    timers_stop_window(hwnd);
    queue_remove_window(hwnd);
    presspaces_close_window(hwnd);
    if (entry->surface)
        surface_destroy(entry->surface);
    entry->surface = nullptr;
    if (entry->widget)
        widgets.push_back(entry->widget);
    window_free(hwnd);
}

}  // namespace

BOOL WinDestroyWindow(HWND hwnd)
{
    if (!window_slot(hwnd))
        return FALSE;
    std::vector<QWidget*> widgets;
    destroy_tree(hwnd, widgets);
    // The widgets go later: this call may come from inside one of their
    // events. Until then they show nothing.
    for (QWidget* widget : widgets) {
        widget->hide();
        widget->deleteLater();
    }
    return TRUE;
}
