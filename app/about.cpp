/*
 * Shows the About dialog modally over the client window; its procedure handles only the OK command
 * and defaults the rest.
 */
#include "app/about.h"

#include "app/mainwindow.h"

void run_about_box()
{
    WinDlgBox(HWND_DESKTOP, clientWindow, AboutDiaProc, NULLHANDLE, ID_ABOUT_DIALOG, nullptr);
}

MRESULT EXPENTRY AboutDiaProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == DID_OK) {
        WinDismissDlg(hwnd, TRUE);
        return MRFROMLONG(0);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
