// Calls declared in os2.h whose real implementation is being built. Each
// answers as the call does when it fails, so the game runs without the
// feature. An engineer who builds a call deletes it from this file.
#include "pm/os2.h"

HWND WinLoadDlg(HWND, HWND, PFNWP, HMODULE, ULONG, PVOID) { return NULLHANDLE; }
ULONG WinProcessDlg(HWND) { return DID_CANCEL; }
ULONG WinDlgBox(HWND, HWND, PFNWP, HMODULE, ULONG, PVOID) { return DID_CANCEL; }
BOOL WinDismissDlg(HWND, ULONG) { return FALSE; }
MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, msg, mp1, mp2); }
MRESULT WinSendDlgItemMsg(HWND, ULONG, ULONG, MPARAM, MPARAM) { return 0; }
ULONG WinQueryDlgItemText(HWND, ULONG, LONG lMaxText, PSZ pszText)
{
    if (pszText && lMaxText > 0) pszText[0] = '\0';
    return 0;
}
BOOL WinSetDlgItemText(HWND, ULONG, PCSZ) { return FALSE; }
HWND WinCreateWindow(HWND, PCSZ, PCSZ, ULONG, LONG, LONG, LONG, LONG, HWND, HWND, ULONG, PVOID, PVOID) { return NULLHANDLE; }
PFNWP WinSubclassWindow(HWND, PFNWP) { return nullptr; }
HENUM WinBeginEnumWindows(HWND) { return NULLHANDLE; }
HWND WinGetNextWindow(HENUM) { return NULLHANDLE; }
BOOL WinEndEnumWindows(HENUM) { return FALSE; }
LONG WinQuerySysColor(HWND, LONG, LONG) { return 0xCCCCCC; }

BOOL WinShowPointer(HWND, BOOL) { return FALSE; }
BOOL WinSetPointerPos(HWND, LONG, LONG) { return FALSE; }
BOOL WinQueryPointerPos(HWND, PPOINTL pptl)
{
    if (pptl) *pptl = POINTL{0, 0};
    return FALSE;
}
BOOL WinMapWindowPoints(HWND, HWND, PPOINTL, LONG) { return FALSE; }

APIRET DosOpen(PCSZ, HFILE* pHf, PULONG, ULONG, ULONG, ULONG, ULONG, PVOID)
{
    if (pHf) *pHf = NULLHANDLE;
    return ERROR_OPEN_FAILED;
}
APIRET DosDevIOCtl(HFILE, ULONG, ULONG, PVOID, ULONG, PULONG, PVOID, ULONG, PULONG) { return ERROR_INVALID_HANDLE; }
APIRET DosClose(HFILE) { return ERROR_INVALID_HANDLE; }
