#include "app/client.h"

#include "app/client_handlers.h"
#include "app/commands.h"
#include "app/focus.h"
#include "app/full_screen.h"
#include "app/gamepad_commands.h"
#include "app/hiscore_entry.h"
#include "app/mainwindow.h"
#include "app/replay_watching.h"
#include "app/shell.h"
#include "controls/bindings.h"
#include "pm/win/full_screen.h"

namespace {

// Buttons 1..3 down and up: d = msg - WM_BUTTON1DOWN runs 0, 1, 3, 4, 6, 7,
// so d / 3 is the button and d % 3 == 0 a press. Double clicks are not routed.
bool is_button_message(ULONG msg)
{
    switch (msg) {
    case WM_BUTTON1DOWN: case WM_BUTTON1UP:
    case WM_BUTTON2DOWN: case WM_BUTTON2UP:
    case WM_BUTTON3DOWN: case WM_BUTTON3UP: return true;
    default: return false;
    }
}

MRESULT route_mouse_button(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    const LONG d = static_cast<LONG>(msg - WM_BUTTON1DOWN);
    // A click ends a replay; the press then goes where it would on the title.
    if (d % 3 == 0) end_replay();
    set_mouse_button(d / 3, d % 3 == 0 ? 1 : 0);
    // While the mouse steers a game its buttons are the game's alone.
    if (mouse_owns_buttons() == 1) return MRFROMLONG(TRUE);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

void register_client_class()
{
    WinRegisterClass(anchorBlock, CLIENT_CLASS, ClientWndProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 0);
}

MRESULT EXPENTRY ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        create_client(hwnd);
        return MRFROMLONG(0);
    case WM_SIZE:
        size_client(mp2);
        return MRFROMLONG(0);
    case WM_PAINT:
        paint_client(hwnd);
        return MRFROMLONG(0);
    case WM_TIMER:
        tick_client(hwnd);
        return MRFROMLONG(0);
    case WM_COMMAND:
        run_command(SHORT1FROMMP(mp1));
        return MRFROMLONG(0);
    case WM_SETFOCUS:
        focus_changed(SHORT1FROMMP(mp2) != 0);
        return MRFROMLONG(0);
    case WM_INITMENU:
        menu_mode_changed(true);
        return MRFROMLONG(0);
    case WM_MENUEND:
        menu_mode_changed(false);
        return MRFROMLONG(0);
    case WM_SYSCOMMAND:
        return MRFROMLONG(0);
    case WM_CHAR:
        if (key_ends_replay(mp1, mp2)) return MRFROMLONG(TRUE);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case UM_ENTERHISCORE:
        record_hiscore(LONGFROMMP(mp1));
        return MRFROMLONG(0);
    case WM_GAMEPADBUTTON:
        gamepad_pressed(SHORT1FROMMP(mp1));
        return MRFROMLONG(0);
    case WM_FULLSCREEN:
        follow_full_screen();
        return MRFROMLONG(0);
    default:
        if (is_button_message(msg)) return route_mouse_button(hwnd, msg, mp1, mp2);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
