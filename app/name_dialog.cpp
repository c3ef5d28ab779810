/*
 * Runs the name dialog, where only OK copies the field into enteredName.
 */
#include "app/name_dialog.h"

char enteredName[NAME_LENGTH] = {};

MRESULT EXPENTRY EnterHiScore(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        // The limit leaves room for the terminator: a buffer of 10 takes nine characters.
        WinSendDlgItemMsg(hwnd, ID_NAME_FIELD, EM_SETTEXTLIMIT, MPFROMSHORT(NAME_LENGTH - 1), MPVOID);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) != DID_OK) break;
        WinQueryDlgItemText(hwnd, ID_NAME_FIELD, NAME_LENGTH, enteredName);
        WinDismissDlg(hwnd, TRUE);
        return MRFROMLONG(0);
    default:
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
