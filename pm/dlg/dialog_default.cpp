// The default dialog procedure: a command dismisses the dialog with its id,
// Esc and the close button cancel, Enter presses the default button.
#include "pm/dlg/controls.h"
#include "pm/dlg/dialogs.h"

namespace {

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
