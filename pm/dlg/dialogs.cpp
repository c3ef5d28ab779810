// Dialogs from templates: the dialog window, its size and place from
// dialog units, its controls, and WM_INITDLG.
#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "pm/dlg/controls.h"
#include "pm/dlg/dialogs.h"
#include "pm/win/win.h"

namespace {

const DialogTemplate* find_template(ULONG id)
{
    for (ULONG i = 0; i < programResources.dialogCount; ++i)
        if (programResources.dialogs[i] && programResources.dialogs[i]->id == id)
            return programResources.dialogs[i];
    return nullptr;
}

int scaled(SHORT units, double unit)
{
    return static_cast<int>(std::lround(units * unit));
}

// The items of the template, placed in the dialog's area (`areaHeight`
// logical pels high) from their dialog units, y up; auto radio buttons
// form one exclusive group from each WS_GROUP item to the next.
void create_items(HWND dialog, const DialogTemplate& dlg, DialogUnits units, int areaHeight)
{
    QWidget* widget = window_slot(dialog)->widget;
    QButtonGroup* group = nullptr;
    for (ULONG i = 0; i < dlg.count; ++i) {
        const DialogItemTemplate& item = dlg.items[i];
        if (item.style & WS_GROUP)
            group = nullptr;
        HWND control = control_create(dialog, dialog, item.windowClass, item.text, item.style, item.id);
        WindowSlot* slot = window_slot(control);
        if (!slot)
            continue;
        slot->zOrder = static_cast<LONG>(i);
        int height = scaled(item.cy, units.y);
        slot->widget->setGeometry(scaled(item.x, units.x), areaHeight - scaled(item.y, units.y) - height,
                                  scaled(item.cx, units.x), height);
        if (slot->kind == WindowKind::Button && (item.style & 0x000F) == BS_AUTORADIOBUTTON) {
            if (!group)
                group = new QButtonGroup(widget);
            control_join_radio_group(control, group);
        }
    }
}

// A dialog of its own, `inner` its area below the title bar, opens centred
// over its owner's window (or the screen without one), all of it on the
// screen's free area. The window manager's decorations go around it as they
// go around the owner, with at least the title bar that its size includes.
void place_top_level(HWND dialog, QSize inner, QWidget* ownerWindow)
{
    WindowSlot* slot = window_slot(dialog);
    QScreen* screen = ownerWindow && ownerWindow->screen() ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect();
    QRect over = area;
    QMargins decorations;
    if (ownerWindow) {
        if (QWindow* handle = ownerWindow->windowHandle())
            decorations = handle->frameMargins();
        over = ownerWindow->geometry().marginsAdded(decorations);
    }
    decorations.setTop(std::max(decorations.top(), slot->titleHeight));
    QSize outer = inner.grownBy(decorations);
    int x = over.x() + (over.width() - outer.width()) / 2;
    int y = over.y() + (over.height() - outer.height()) / 2;
    x = std::clamp(x, area.left(), std::max(area.left(), area.x() + area.width() - outer.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.y() + area.height() - outer.height()));
    set_top_level_geometry(*slot, QRect(QPoint(x + decorations.left(), y + decorations.top()), inner));
}

HWND first_tab_stop(HWND dialog)
{
    HWND first = 0;
    LONG best = 0;
    for (HWND child : window_children(dialog)) {
        WindowSlot* slot = window_slot(child);
        if (!(slot->style & WS_TABSTOP) || !slot->widget || slot->widget->isHidden() || !slot->widget->isEnabled())
            continue;
        if (!first || slot->zOrder < best) {
            first = child;
            best = slot->zOrder;
        }
    }
    return first;
}

}  // namespace

namespace {

// The dialog's window and widget, with its title, not yet placed. A dialog
// of its own stays above its owner's window and blocks it while it runs.
HWND new_dialog_window(HWND parent, HWND owner, PFNWP proc, const DialogTemplate& dlg)
{
    WindowSlot* parentSlot = window_slot(parent);
    bool topLevel = !parentSlot || !parentSlot->widget;
    WindowSlot* ownerSlot = window_slot(owner);
    HWND dialog = window_create(WindowKind::Dialog, topLevel ? HWND_DESKTOP : parent, ownerSlot ? owner : 0,
                                static_cast<USHORT>(dlg.id));
    WindowSlot* slot = window_slot(dialog);
    if (!slot)
        return 0;
    slot->proc = dialog_window_proc;
    slot->dialogProc = proc;
    slot->className = "#1";
    slot->style = dlg.style;
    slot->text = dlg.text ? dlg.text : "";
    QWidget* ownerWindow = ownerSlot && ownerSlot->widget ? ownerSlot->widget->window() : nullptr;
    auto* widget = new DialogWidget(dialog, topLevel ? ownerWindow : parentSlot->widget, topLevel);
    window_bind_widget(dialog, widget);
    control_show_text(dialog);
    if (topLevel && (dlg.frameFlags & FCF_TITLEBAR))
        slot->titleHeight = static_cast<int>(std::lround(dialog_title_bar_height() / widget->devicePixelRatioF()));
    return dialog;
}

// Size and place from the template's dialog units, then the items.
void lay_out_dialog(HWND dialog, const DialogTemplate& dlg)
{
    WindowSlot* slot = window_slot(dialog);
    QWidget* widget = slot->widget;
    DialogUnits units = dialog_units(widget);
    int width = scaled(dlg.cx, units.x);
    int height = std::max(1, scaled(dlg.cy, units.y) - slot->titleHeight);
    if (widget->isWindow()) {
        WindowSlot* owner = window_slot(slot->owner);
        place_top_level(dialog, QSize(std::max(1, width), height),
                        owner && owner->widget ? owner->widget->window() : nullptr);
    } else {
        int parentHeight = widget->parentWidget()->height();
        widget->setGeometry(scaled(dlg.x, units.x), parentHeight - scaled(dlg.y, units.y) - height, width, height);
    }
    create_items(dialog, dlg, units, height);
}

}  // namespace

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE, ULONG idDlg, PVOID pCreateParams)
{
    const DialogTemplate* dlg = find_template(idDlg);
    if (!layer_running() || !dlg)
        return 0;
    HWND dialog = new_dialog_window(hwndParent, hwndOwner, pfnDlgProc, *dlg);
    if (!dialog)
        return 0;
    lay_out_dialog(dialog, *dlg);

    HWND focus = first_tab_stop(dialog);
    MRESULT keepFocus = WinSendMsg(dialog, WM_INITDLG, MPFROMHWND(focus), MPFROMP(pCreateParams));
    WindowSlot* slot = window_slot(dialog);
    if (!slot)
        return 0;
    slot->dialogReady = true;
    dialog_sync_size(dialog);  // may run the procedure, which may destroy the dialog
    slot = window_slot(dialog);
    if (!slot)
        return 0;
    QWidget* widget = slot->widget;
    // Unless the procedure placed the focus itself, the first tab stop gets it.
    if (widget->isWindow() && !keepFocus && focus && window_slot(focus)) {
        QWidget* current = widget->focusWidget();
        if (!current || current == widget)
            window_slot(focus)->widget->setFocus(Qt::TabFocusReason);
    }
    if (!widget->isWindow() && (dlg->style & WS_VISIBLE))
        widget->show();
    return dialog;
}
