// Dialogs from templates: loading with their controls, the modal loop, the
// default dialog procedure, and the calls on dialog items.
#include <QApplication>
#include <QButtonGroup>
#include <algorithm>
#include <cmath>
#include <vector>

#include "pm/controls.h"
#include "pm/dialogs.h"
#include "pm/frame.h"
#include "pm/layer.h"
#include "pm/queue.h"

namespace {

// A modal loop of WinProcessDlg, on its stack; WinDismissDlg ends it. It
// is kept apart from the window's slot, which goes when the window does.
struct ModalRun {
    HWND dialog;
    bool done = false;
    ULONG result = DID_CANCEL;
};
std::vector<ModalRun*> modalRuns;

// Ends the loops running `dialog`; false when there was none.
bool end_runs(HWND dialog, ULONG result)
{
    bool ended = false;
    for (ModalRun* run : modalRuns) {
        if (run->dialog == dialog && !run->done) {
            run->done = true;
            run->result = result;
            ended = true;
        }
    }
    return ended;
}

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

// A dialog of its own goes where its template says, from the bottom-left
// corner of its owner's window, and stays on the screen.
void place_top_level(HWND dialog, const DialogTemplate& dlg, DialogUnits units, QWidget* ownerWindow)
{
    WindowSlot* slot = window_slot(dialog);
    QRect screen = primary_screen();
    int width = scaled(dlg.cx, units.x);
    int height = scaled(dlg.cy, units.y);
    int originX = 0, originY = 0;
    if (ownerWindow) {
        QRect owner = ownerWindow->frameGeometry();
        originX = owner.left() - screen.left();
        originY = screen.top() + screen.height() - (owner.top() + owner.height());
    }
    int x = std::clamp(originX + scaled(dlg.x, units.x), 0, std::max(0, screen.width() - width));
    int y = std::clamp(originY + scaled(dlg.y, units.y), 0, std::max(0, screen.height() - height));
    int inner = std::max(1, height - slot->titleHeight);
    slot->widget->setGeometry(screen.x() + x, screen.y() + screen.height() - y - inner, width, inner);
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

// The dialog that `hwnd` sits in, through its parents: a page's frame dialog.
HWND enclosing_dialog(HWND hwnd)
{
    WindowSlot* slot = window_slot(hwnd);
    for (HWND up = slot ? slot->parent : 0; WindowSlot* s = window_slot(up); up = s->parent)
        if (s->kind == WindowKind::Dialog)
            return up;
    return 0;
}

HWND default_button(HWND dialog)
{
    for (HWND child : window_children(dialog)) {
        WindowSlot* slot = window_slot(child);
        if (slot->kind == WindowKind::Button && button_is_push(*slot) && (slot->style & BS_DEFAULT) &&
            slot->widget && slot->widget->isEnabled())
            return child;
    }
    return 0;
}

// Esc cancels and Enter presses the default button. A page leaves both to
// the dialog it sits in, which the key reaches next.
MRESULT default_key(HWND dialog, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    USHORT vkey = SHORT2FROMMP(mp2);
    if ((flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY))
        return MRFROMLONG(FALSE);
    if (vkey == VK_ESC && !enclosing_dialog(dialog)) {
        WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
        return MRFROMLONG(TRUE);
    }
    if (vkey == VK_NEWLINE || vkey == VK_ENTER) {
        if (HWND button = default_button(dialog)) {
            WindowSlot* slot = window_slot(button);
            WinPostMsg(slot->owner, WM_COMMAND, MPFROMSHORT(slot->id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
            return MRFROMLONG(TRUE);
        }
    }
    return MRFROMLONG(FALSE);
}

}  // namespace

MRESULT EXPENTRY dialog_window_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    WindowSlot* slot = window_slot(hwnd);
    if (!slot)
        return 0;
    PFNWP proc = slot->dialogProc ? slot->dialogProc : WinDefDlgProc;
    MRESULT result = proc(hwnd, msg, mp1, mp2);
    // A dialog destroyed while it runs ends its loop.
    if (msg == WM_DESTROY)
        end_runs(hwnd, DID_CANCEL);
    return result;
}

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE, ULONG idDlg, PVOID pCreateParams)
{
    const DialogTemplate* dlg = find_template(idDlg);
    if (!layer_running() || !dlg)
        return 0;
    WindowSlot* parentSlot = window_slot(hwndParent);
    bool topLevel = !parentSlot || !parentSlot->widget;
    WindowSlot* ownerSlot = window_slot(hwndOwner);
    HWND dialog = window_create(WindowKind::Dialog, topLevel ? HWND_DESKTOP : hwndParent, ownerSlot ? hwndOwner : 0,
                                static_cast<USHORT>(dlg->id));
    WindowSlot* slot = window_slot(dialog);
    if (!slot)
        return 0;
    slot->proc = dialog_window_proc;
    slot->dialogProc = pfnDlgProc;
    slot->className = "#1";
    slot->style = dlg->style;
    slot->text = dlg->text ? dlg->text : "";

    // A dialog of its own stays above its owner's window and blocks it while it runs.
    QWidget* ownerWindow = ownerSlot && ownerSlot->widget ? ownerSlot->widget->window() : nullptr;
    auto* widget = new DialogWidget(dialog, topLevel ? ownerWindow : parentSlot->widget, topLevel);
    window_bind_widget(dialog, widget);
    control_show_text(dialog);
    DialogUnits units = dialog_units(widget);
    if (topLevel && (dlg->frameFlags & FCF_TITLEBAR))
        slot->titleHeight = static_cast<int>(std::lround(dialog_title_bar_height() / widget->devicePixelRatioF()));
    int width = scaled(dlg->cx, units.x);
    int height = std::max(1, scaled(dlg->cy, units.y) - slot->titleHeight);
    if (topLevel) {
        place_top_level(dialog, *dlg, units, ownerWindow);
    } else {
        int parentHeight = parentSlot->widget->height();
        widget->setGeometry(scaled(dlg->x, units.x), parentHeight - scaled(dlg->y, units.y) - height, width, height);
    }
    create_items(dialog, *dlg, units, height);

    HWND focus = first_tab_stop(dialog);
    MRESULT keepFocus = WinSendMsg(dialog, WM_INITDLG, MPFROMHWND(focus), MPFROMP(pCreateParams));
    slot = window_slot(dialog);
    if (!slot)
        return 0;
    slot->dialogReady = true;
    dialog_sync_size(dialog);
    // Unless the procedure placed the focus itself, the first tab stop gets it.
    if (topLevel && !keepFocus && focus && window_slot(focus)) {
        QWidget* current = widget->focusWidget();
        if (!current || current == widget)
            window_slot(focus)->widget->setFocus(Qt::TabFocusReason);
    }
    if (!topLevel && (dlg->style & WS_VISIBLE))
        widget->show();
    return dialog;
}

ULONG WinProcessDlg(HWND hwndDlg)
{
    WindowSlot* slot = window_slot(hwndDlg);
    if (!slot || slot->kind != WindowKind::Dialog || !slot->widget)
        return DID_ERROR;
    if (slot->dismissed)
        return slot->dialogResult;
    ModalRun run{hwndDlg};
    modalRuns.push_back(&run);
    QWidget* widget = slot->widget;
    if (widget->isWindow()) {
        widget->setWindowModality(Qt::ApplicationModal);
        widget->show();
        raise_window(widget);
        widget->activateWindow();
    }
    // Our own loop, so that timers, posted messages and paints of every
    // window go on while the dialog runs.
    queue_run_nested(run.done);
    modalRuns.erase(std::find(modalRuns.begin(), modalRuns.end(), &run));
    if (WindowSlot* still = window_slot(hwndDlg); still && still->widget && still->widget->isWindow())
        still->widget->hide();
    return run.result;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult)
{
    WindowSlot* slot = window_slot(hwndDlg);
    if (!slot || slot->kind != WindowKind::Dialog)
        return FALSE;
    slot->dismissed = true;
    slot->dialogResult = usResult;
    bool ended = end_runs(hwndDlg, usResult);
    if (slot->widget && slot->widget->isWindow())
        slot->widget->hide();
    // A waiting loop looks at its end only when a message comes.
    if (ended)
        WinPostMsg(hwndDlg, WM_NULL, MPVOID, MPVOID);
    return TRUE;
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg, PVOID pCreateParams)
{
    HWND dialog = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
    if (!dialog)
        return DID_ERROR;
    ULONG result = WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    activate_owner(hwndOwner);
    return result;
}

MRESULT EXPENTRY WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        return MRFROMLONG(FALSE);
    case WM_COMMAND:
        WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
        return 0;
    case WM_CLOSE:
        WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return 0;
    case WM_CHAR:
        return default_key(hwndDlg, mp1, mp2);
    default:
        return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
    }
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinSendMsg(item, msg, mp1, mp2) : 0;
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText)
{
    HWND item = WinWindowFromID(hwndDlg, idItem);
    if (!item) {
        if (pszText && lMaxText > 0)
            pszText[0] = '\0';
        return 0;
    }
    return static_cast<ULONG>(WinQueryWindowText(item, lMaxText, pszText));
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText)
{
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinSetWindowText(item, pszText) : FALSE;
}
