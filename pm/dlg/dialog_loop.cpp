// The modal loop of a dialog: WinProcessDlg runs the program's own message
// loop nested until WinDismissDlg; WinDlgBox loads, runs and destroys.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "pm/dlg/dialogs.h"
#include "pm/dlg/testing.h"
#include "pm/win/win.h"

namespace {

// A modal loop of WinProcessDlg, on its stack; WinDismissDlg ends it. It
// is kept apart from the window's slot, which goes when the window does.
struct ModalRun {
    HWND dialog;
    std::string title;  // as the loop began, for the test suite's watchdog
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

HWND PmQueryModalDialog(PSZ title, LONG size)
{
    for (auto run = modalRuns.rbegin(); run != modalRuns.rend(); ++run) {
        if ((*run)->done)
            continue;
        if (title && size > 0)
            std::snprintf(title, static_cast<size_t>(size), "%s", (*run)->title.c_str());
        return (*run)->dialog;
    }
    return 0;
}

ULONG WinProcessDlg(HWND hwndDlg)
{
    WindowSlot* slot = window_slot(hwndDlg);
    if (!slot || slot->kind != WindowKind::Dialog || !slot->widget)
        return DID_ERROR;
    if (slot->dismissed)
        return slot->dialogResult;
    ModalRun run{hwndDlg, slot->text};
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
