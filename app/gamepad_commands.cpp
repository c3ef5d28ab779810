#include "app/gamepad_commands.h"

#include "app/gamepad_rumble.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/replay_watching.h"
#include "app/shell.h"
#include "controls/bindings.h"
#include "controls/keymap_ids.h"

namespace {

void post_command(USHORT id)
{
    WinPostMsg(clientWindow, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

// Start in the main window, the one place where it becomes a command: on the
// title and information screens a new game (as Ctrl+N), in a game pause and
// resume (as Ctrl+P).
void start_pressed()
{
    // A replay is watched, not played: Start ends it, like any key.
    if (replayRunning) {
        end_replay();
        return;
    }
    post_command(gameState == STATE_PLAYING ? ID_PAUSE : ID_PLAY);
}

// Back quits a paused game (as Ctrl+Q); in a running one a stray press loses
// nothing.
void back_pressed()
{
    if (gameState == STATE_PLAYING && paused) post_command(ID_QUIT_GAME);
}

// A capture field of the key mapping's joystick page has the focus: it takes
// the pad's face buttons as the port's buttons 1 and 2.
bool joystick_field_focused()
{
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    const USHORT id = focus ? WinQueryWindowUShort(focus, QWS_ID) : 0;
    return id >= ID_JOYSTICK_FIELD && id < ID_JOYSTICK_FIELD + ACTION_COUNT;
}

struct DialogKey {
    UCHAR scanCode;
    USHORT character;
    USHORT virtualKey;
};
constexpr DialogKey enterKey = {0x1C, 0x0D, VK_NEWLINE};
constexpr DialogKey escKey = {0x01, 0x1B, VK_ESC};

// A key press as the keyboard gives it, for the dialog itself rather than
// its focused control: TRUE when the dialog took it.
bool send_dialog_key(HWND dialog, const DialogKey& key)
{
    const MPARAM mp1 = MPFROMSH2CH(KC_CHAR | KC_VIRTUALKEY | KC_SCANCODE, 1, key.scanCode);
    return WinSendMsg(dialog, WM_CHAR, mp1, MPFROM2SHORT(key.character, key.virtualKey)) != 0;
}

// A presses the dialog's default button (Enter) and B cancels it (Esc). The
// key mapping has no default button: A ends it with its Ok.
void dialog_button(HWND dialog, USHORT button)
{
    if (joystick_field_focused()) return;
    if (button == GPB_B) {
        send_dialog_key(dialog, escKey);
        return;
    }
    if (button != GPB_A || send_dialog_key(dialog, enterKey)) return;
    const HWND ok = WinWindowFromID(dialog, DID_OK);
    if (ok && WinIsWindowEnabled(ok)) WinSendMsg(ok, BM_CLICK, MPVOID, MPVOID);
}

}  // namespace

void open_gamepad(HWND client)
{
    // The buttons are read at the frame timer's pace, also while it is stopped.
    PmWatchGamepads(client, START_TICK_MS);
    start_rumble();
}

void close_gamepad()
{
    stop_rumble();
    PmStopWatchingGamepads();
}

void gamepad_pressed(USHORT button)
{
    // Only what has the focus hears the pad: the main window or a dialog of ours.
    const HWND active = WinQueryActiveWindow(HWND_DESKTOP);
    if (active == NULLHANDLE) return;
    if (active != frameWindow) {
        dialog_button(active, button);
        return;
    }
    if (button == GPB_START) start_pressed();
    if (button == GPB_BACK) back_pressed();
}
