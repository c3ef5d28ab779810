/*
 * Reads and sets the controls of a dialog page by item id, keeping no state of its own, so the
 * caller passes the page window every time.
 */
#include "controls/keymap_page.h"

#include "app/language.h"
#include "controls/bindings.h"

void enable_all_except(HWND page, ULONG id, BOOL enable)
{
    // Walks direct children only; the enumeration handle must be released after the loop.
    HENUM children = WinBeginEnumWindows(page);
    while (HWND child = WinGetNextWindow(children))
        if (WinQueryWindowUShort(child, QWS_ID) != id)
            WinEnableWindow(child, enable);
    WinEndEnumWindows(children);
}

void show_action_names(HWND page, ULONG firstId)
{
    for (int k = 0; k < ACTION_COUNT; ++k)
        WinSetDlgItemText(page, firstId + k, language_text(actionNameRow[k]));
}

bool button_checked(HWND page, ULONG id)
{
    return SHORT1FROMMR(WinSendDlgItemMsg(page, id, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
}

void set_button_check(HWND page, ULONG id, bool checked)
{
    WinSendDlgItemMsg(page, id, BM_SETCHECK, MPFROMSHORT(checked ? 1 : 0), MPVOID);
}
