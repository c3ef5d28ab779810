// WinCreateWindow: controls and windows of registered classes as children
// of a window.
#include <QWidget>
#include <algorithm>

#include "pm/dlg/dlg.h"
#include "pm/gpi/gpi.h"
#include "pm/win/client_widget.h"
#include "pm/win/layer.h"

namespace {

// Its place among its siblings: on top unless asked for the bottom.
void set_z_order(HWND hwnd, HWND parent, HWND behind)
{
    LONG top = 0, bottom = 0;
    for (HWND sibling : window_children(parent)) {
        if (sibling == hwnd)
            continue;
        LONG z = window_slot(sibling)->zOrder;
        top = std::min(top, z);
        bottom = std::max(bottom, z);
    }
    window_slot(hwnd)->zOrder = behind == HWND_BOTTOM ? bottom + 1 : top - 1;
    if (QWidget* widget = window_slot(hwnd)->widget) {
        if (behind == HWND_BOTTOM)
            widget->lower();
        else
            widget->raise();
    }
}

HWND create_of_class(HWND parent, const WindowClass& windowClass, PCSZ text, ULONG style, HWND owner, USHORT id)
{
    WindowSlot* parentSlot = window_slot(parent);
    HWND hwnd = window_create(WindowKind::Client, parent, window_slot(owner) ? owner : 0, id);
    WindowSlot* slot = window_slot(hwnd);
    if (!slot)
        return 0;
    slot->proc = windowClass.proc;
    slot->classStyle = windowClass.style;
    slot->style = style;
    slot->className = windowClass.name;
    slot->text = text ? text : "";
    slot->surface = surface_create();
    // Hidden until its procedure has taken WM_CREATE: a shown widget would
    // report its size first.
    QWidget* widget = client_widget_create(hwnd, parentSlot ? parentSlot->widget : nullptr);
    widget->hide();
    widget->setEnabled(!(style & WS_DISABLED));
    return hwnd;
}

// WM_CREATE, then the window's place and size (WM_SIZE), then, when asked
// for, its showing. A window that refuses its creation hears nothing more.
bool create_client(HWND hwnd, PVOID createData, LONG x, LONG y, LONG cx, LONG cy)
{
    if (!client_send_create(hwnd, createData)) {
        WinDestroyWindow(hwnd);
        return false;
    }
    WinSetWindowPos(hwnd, 0, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
    client_sync_size(hwnd);  // a hidden widget hears of its size only when shown
    WindowSlot* slot = window_slot(hwnd);
    if (slot && (slot->style & WS_VISIBLE))
        WinShowWindow(hwnd, TRUE);
    return window_slot(hwnd) != nullptr;
}

}  // namespace

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                     HWND hwndOwner, HWND hwndInsertBehind, ULONG id, PVOID pCtlData, PVOID)
{
    if (!layer_running())
        return 0;
    WindowSlot* parentSlot = window_slot(hwndParent);
    if (hwndParent != HWND_DESKTOP && (!parentSlot || !parentSlot->widget))
        return 0;
    USHORT windowId = static_cast<USHORT>(id);
    HWND hwnd = 0;
    if (control_class_known(pszClass)) {
        if (!parentSlot)
            return 0;
        hwnd = control_create(hwndParent, hwndOwner, pszClass, pszName, flStyle, windowId);
    } else if (const WindowClass* windowClass = find_class(pszClass)) {
        hwnd = create_of_class(hwndParent, *windowClass, pszName, flStyle, hwndOwner, windowId);
    }
    if (!hwnd)
        return 0;
    set_z_order(hwnd, hwndParent, hwndInsertBehind);
    if (window_slot(hwnd)->kind == WindowKind::Client)
        return create_client(hwnd, pCtlData, x, y, cx, cy) ? hwnd : 0;
    WinSetWindowPos(hwnd, 0, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
    return hwnd;
}
