#include "controls/keymap_dialog.h"

#include <algorithm>
#include <iterator>

#include "app/language.h"
#include "app/mainwindow.h"
#include "controls/keymap_ids.h"
#include "controls/keymap_joystick.h"
#include "controls/keymap_keyboard.h"
#include "controls/keymap_mouse.h"
#include "controls/mouse.h"
#include "controls/names.h"

HWND notebookWindow = 0;
ULONG notebookPageIds[KEYMAP_PAGES] = {};
HWND notebookPages[KEYMAP_PAGES] = {};

namespace {

constexpr int titleRow = 34;  // the menu text of the command
constexpr LONG margin = 4;

struct Page {
    const char* tab;
    ULONG dialog;
    PFNWP proc;
};

// In this order on the tabs, and in this order told to commit on Ok.
constexpr Page pages[] = {
    // tab          dialog            procedure
    {"Keyboard",    ID_KEYBOARD_PAGE, KeyboardPageProc},
    {"Mouse",       ID_MOUSE_PAGE,    MousePageProc},
    {"Joystick",    ID_JOYSTICK_PAGE, JoystickPageProc},
};
static_assert(std::size(pages) == KEYMAP_PAGES);

void set_title(HWND dialog)
{
    char title[64];
    strip_menu_text(language_text(titleRow), title, sizeof title);
    WinSetWindowText(dialog, title);
}

// Centred over the game's window (the screen while there is none) and kept
// on the screen; moved there and activated, not resized.
void centre(HWND dialog)
{
    SWP pos{};
    WinQueryWindowPos(dialog, &pos);
    const LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    SWP game{};
    if (!WinQueryWindowPos(frameWindow, &game)) {
        game.x = game.y = 0;
        game.cx = screenWidth;
        game.cy = screenHeight;
    }
    const LONG x = std::max<LONG>(0, std::min(game.x + (game.cx - pos.cx) / 2, screenWidth - pos.cx));
    const LONG y = std::max<LONG>(0, std::min(game.y + (game.cy - pos.cy) / 2, screenHeight - pos.cy));
    WinSetWindowPos(dialog, NULLHANDLE, x, y, 0, 0, SWP_MOVE | SWP_ACTIVATE);
}

// The notebook fills the dialog above the button row, with a margin.
void lay_out_notebook(HWND dialog)
{
    SWP frame{};
    SWP ok{};
    WinQueryWindowPos(dialog, &frame);
    WinQueryWindowPos(WinWindowFromID(dialog, DID_OK), &ok);
    LONG y = ok.y + ok.cy + margin;
    LONG cx = frame.cx - 2 * margin;
    LONG cy = frame.cy - y - margin - WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    WinSetWindowPos(notebookWindow, NULLHANDLE, margin, y, cx, cy, SWP_MOVE | SWP_SIZE);
}

void add_pages()
{
    LONG background = WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0);
    WinSendMsg(notebookWindow, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(background), MPFROMLONG(BKA_BACKGROUNDPAGECOLOR));
    for (int p = 0; p < KEYMAP_PAGES; ++p) {
        MRESULT id = WinSendMsg(notebookWindow, BKM_INSERTPAGE, MPFROMLONG(0),
                                MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST));
        notebookPageIds[p] = static_cast<ULONG>(LONGFROMMR(id));
        WinSendMsg(notebookWindow, BKM_SETTABTEXT, MPFROMLONG(notebookPageIds[p]), MPFROMP(pages[p].tab));
    }
    for (int p = 0; p < KEYMAP_PAGES; ++p) {
        notebookPages[p] = WinLoadDlg(notebookWindow, notebookWindow, pages[p].proc, NULLHANDLE, pages[p].dialog,
                                    nullptr);
        WinSendMsg(notebookWindow, BKM_SETPAGEWINDOWHWND, MPFROMLONG(notebookPageIds[p]), MPFROMHWND(notebookPages[p]));
    }
    WinSendMsg(notebookWindow, BKM_TURNTOPAGE, MPFROMLONG(notebookPageIds[0]), MPVOID);
}

// Returns false when the dialog cannot have its notebook.
bool init_frame(HWND dialog)
{
    set_title(dialog);
    centre(dialog);
    notebookWindow = WinCreateWindow(dialog, WC_NOTEBOOK, "", WS_VISIBLE | WS_TABSTOP | BKS_TABBEDDIALOG | BKS_BACKPAGESBR,
                                     0, 0, 1, 1, dialog, HWND_TOP, ID_NOTEBOOK, nullptr, nullptr);
    if (!notebookWindow) return false;
    lay_out_notebook(dialog);
    add_pages();
    return true;
}

void command(HWND dialog, USHORT id)
{
    if (id == DID_OK) {
        // Each page commits its working copy, the keyboard first.
        for (HWND page : notebookPages)
            WinSendMsg(page, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        WinDismissDlg(dialog, 1);
    } else if (id == DID_CANCEL) {
        WinDismissDlg(dialog, 0);
    }
}

}  // namespace

void open_key_mapping_dialog(HWND owner)
{
    restore_pointer();
    notebookWindow = 0;
    WinDlgBox(HWND_DESKTOP, owner, KeyMappingDlgProc, NULLHANDLE, ID_KEYMAP_DIALOG, nullptr);
    // The dialog and its pages are gone; what Ok changed is committed.
    notebookWindow = 0;
    for (int p = 0; p < KEYMAP_PAGES; ++p) notebookPages[p] = 0;
}

MRESULT EXPENTRY KeyMappingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        if (!init_frame(hwnd)) {
            // Without its notebook the dialog ends at once, as if cancelled.
            WinDismissDlg(hwnd, 0);
            return MRFROMLONG(TRUE);
        }
        break;
    case WM_SIZE:
        if (notebookWindow) lay_out_notebook(hwnd);
        break;
    case WM_COMMAND:
        command(hwnd, SHORT1FROMMP(mp1));
        return MRFROMLONG(0);
    default:
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
