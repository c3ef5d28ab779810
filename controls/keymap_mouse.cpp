/*
 * Edits the mouse inputs in a working array that opening the page fills and Ok copies back. A
 * capture event from a field goes through capture_mouse_input, which decides from its arguments
 * alone and touches no window; the caller then shows the new name and answers 0 for a declined
 * event, 1 for one that was bound or ignored.
 */
#include "controls/keymap_mouse.h"

#include "controls/keymap_ids.h"
#include "controls/keymap_page.h"
#include "controls/names.h"

LONG workMouseBindings[ACTION_COUNT] = {};

namespace {

// Buttons follow the four moves, so event.button 0 becomes input 5 and event.button 2 becomes 7.
constexpr LONG firstButtonInput = 5;  // "Left Button"

// Keys of the mouse page: a move of the pointer, or none.
struct MouseKey {
    UCHAR virtualKey;
    LONG code;
};

constexpr MouseKey mouseKeys[] = {
    // virtual key   mouse input
    {VK_UP,          1},  // Move Up
    {VK_DOWN,        2},  // Move Down
    {VK_LEFT,        3},  // Move Left
    {VK_RIGHT,       4},  // Move Right
    {VK_DELETE,      0},  // None
    {VK_BACKSPACE,   0},  // None
};

void show_input(HWND page, int k)
{
    WinSetDlgItemText(page, ID_MOUSE_FIELD + k, mouse_input_name(workMouseBindings[k]));
}

void init_page(HWND page)
{
    set_button_check(page, ID_MOUSE_ENABLE, mouseControl != 0);
    for (int k = 0; k < ACTION_COUNT; ++k) {
        workMouseBindings[k] = mouseBindings[k];
        show_input(page, k);
        subclass_capture_field(page, ID_MOUSE_FIELD + k);
    }
    show_action_names(page, ID_MOUSE_NAME);
    enable_all_except(page, ID_MOUSE_ENABLE, mouseControl != 0);
}

MRESULT captured(HWND page, ULONG id, const CaptureEvent& event)
{
    if (id < ID_MOUSE_FIELD || id >= ID_MOUSE_FIELD + ACTION_COUNT) return MRFROMLONG(0);
    int k = static_cast<int>(id - ID_MOUSE_FIELD);
    // The focus is read while the event is handled, so a click that is to focus a field must
    // arrive before the focus moves, or it would bind at once.
    bool focused = WinQueryFocus(HWND_DESKTOP) == WinWindowFromID(page, id);
    Capture result = capture_mouse_input(event, focused, &workMouseBindings[k]);
    if (result == Capture::Bound) show_input(page, k);
    return MRFROMLONG(result == Capture::Declined ? 0 : 1);
}

// Only enables or disables the other controls; mouseControl changes in commit, which reads the box
// again.
void control(HWND page, USHORT id, USHORT notification)
{
    if (id == ID_MOUSE_ENABLE && notification == BN_CLICKED)
        enable_all_except(page, ID_MOUSE_ENABLE, button_checked(page, ID_MOUSE_ENABLE));
}

void commit(HWND page)
{
    mouseControl = button_checked(page, ID_MOUSE_ENABLE) ? 1 : 0;
    for (int k = 0; k < ACTION_COUNT; ++k) mouseBindings[k] = workMouseBindings[k];
}

}  // namespace

Capture capture_mouse_input(const CaptureEvent& event, bool focused, LONG* code)
{
    if (event.kind == CAPTURE_BUTTON) {
        if (!focused) return Capture::Declined;
        *code = firstButtonInput + event.button;
        return Capture::Bound;
    }
    // The virtual key counts only with this flag, so a plain character key binds nothing, yet
    // captured answers 1 for it.
    if (!(event.flags & KC_VIRTUALKEY)) return Capture::Ignored;
    for (const MouseKey& key : mouseKeys) {
        if (key.virtualKey == event.virtualKey) {
            *code = key.code;
            return Capture::Bound;
        }
    }
    return Capture::Ignored;
}

MRESULT EXPENTRY MousePageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        init_page(hwnd);
        break;
    case WM_CONTROL:
        control(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return MRFROMLONG(0);
    case UM_CAPTURE:
        return captured(hwnd, SHORT1FROMMP(mp1), *static_cast<const CaptureEvent*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        // The page stays open: default handling of a command would dismiss it.
        if (SHORT1FROMMP(mp1) == DID_OK) commit(hwnd);
        return MRFROMLONG(0);
    default:
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
