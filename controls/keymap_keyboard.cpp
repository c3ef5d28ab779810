#include "controls/keymap_keyboard.h"

#include "controls/keymap_ids.h"
#include "controls/keymap_page.h"
#include "controls/names.h"

KeyBinding workKeyBindings[ACTION_COUNT] = {};

namespace {

// Highest virtual key that a binding keeps (the function keys up to F18).
constexpr UCHAR lastBoundVirtualKey = VK_F18;

void show_key(HWND page, int k)
{
    char name[KEY_NAME_SIZE];
    key_name(workKeyBindings[k], name, sizeof name);
    WinSetDlgItemText(page, ID_KEY_FIELD + k, name);
}

void init_page(HWND page)
{
    show_action_names(page, ID_KEY_NAME);
    for (int k = 0; k < ACTION_COUNT; ++k) {
        workKeyBindings[k] = keyBindings[k];
        show_key(page, k);
        subclass_capture_field(page, ID_KEY_FIELD + k);
    }
}

MRESULT captured(HWND page, ULONG id, const CaptureEvent& event)
{
    if (id < ID_KEY_FIELD || id >= ID_KEY_FIELD + ACTION_COUNT) return MRFROMLONG(0);
    int k = static_cast<int>(id - ID_KEY_FIELD);
    Capture result = capture_key(event, &workKeyBindings[k]);
    if (result == Capture::Bound) show_key(page, k);
    return MRFROMLONG(result == Capture::Declined ? 0 : 1);
}

}  // namespace

Capture capture_key(const CaptureEvent& event, KeyBinding* key)
{
    if (event.kind != CAPTURE_KEY) return Capture::Declined;
    bool modifier = event.virtualKey == VK_SHIFT || event.virtualKey == VK_CTRL || event.virtualKey == VK_ALT;
    if (modifier || event.scanCode == 0) return Capture::Ignored;
    // Only the scan code makes the key work; the rest names it. There is no
    // key that clears a binding: Delete and Backspace bind like any other.
    *key = KeyBinding{event.scanCode, 0, 0};
    if ((event.flags & KC_VIRTUALKEY) && event.virtualKey >= 1 && event.virtualKey <= lastBoundVirtualKey)
        key->virtualKey = event.virtualKey;
    else if ((event.flags & KC_CHAR) && event.character > 0x20 && event.character < 0x7F)
        key->character = event.character;
    return Capture::Bound;
}

MRESULT EXPENTRY KeyboardPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        init_page(hwnd);
        break;
    case UM_CAPTURE:
        return captured(hwnd, SHORT1FROMMP(mp1), *static_cast<const CaptureEvent*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        // Ok of the frame; no command closes a page.
        if (SHORT1FROMMP(mp1) == DID_OK)
            for (int k = 0; k < ACTION_COUNT; ++k) keyBindings[k] = workKeyBindings[k];
        return MRFROMLONG(0);
    default:
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
