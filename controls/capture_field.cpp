#include "controls/capture_field.h"

PFNWP savedEntryFieldProc = nullptr;

namespace {

// Keys that keep their usual meaning in the dialog: moving the focus,
// closing it and help.
bool is_dialog_key(USHORT flags, UCHAR virtualKey)
{
    if (!(flags & KC_VIRTUALKEY)) return false;
    return virtualKey == VK_TAB || virtualKey == VK_BACKTAB || virtualKey == VK_ESC || virtualKey == VK_F1;
}

MRESULT pass_on(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (!savedEntryFieldProc) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    return savedEntryFieldProc(hwnd, msg, mp1, mp2);
}

MRESULT report(HWND field, const CaptureEvent& event)
{
    HWND page = WinQueryWindow(field, QW_OWNER);
    USHORT id = WinQueryWindowUShort(field, QWS_ID);
    CaptureEvent copy = event;
    return WinSendMsg(page, UM_CAPTURE, MPFROMSHORT(id), MPFROMP(&copy));
}

}  // namespace

KeyRoute route_key(MPARAM mp1, MPARAM mp2, CaptureEvent* event)
{
    USHORT flags = SHORT1FROMMP(mp1);
    UCHAR virtualKey = static_cast<UCHAR>(SHORT2FROMMP(mp2));
    // Alt stays with the field so that the pages' mnemonics keep working.
    if (flags & KC_ALT) return KeyRoute::PassOn;
    if (is_dialog_key(flags, virtualKey)) return KeyRoute::PassOn;
    if (flags & KC_KEYUP) return KeyRoute::Drop;
    *event = CaptureEvent{CAPTURE_KEY, flags, virtualKey, CHAR4FROMMP(mp1), SHORT1FROMMP(mp2), 0};
    return KeyRoute::Report;
}

MRESULT EXPENTRY CaptureFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_BUTTON1DOWN:
    case WM_BUTTON2DOWN:
    case WM_BUTTON3DOWN: {
        USHORT button = static_cast<USHORT>((msg - WM_BUTTON1DOWN) / (WM_BUTTON2DOWN - WM_BUTTON1DOWN));
        // A click the page does not take focuses the field as usual.
        if (LONGFROMMR(report(hwnd, CaptureEvent{CAPTURE_BUTTON, 0, 0, 0, 0, button})) != 0)
            return MRFROMLONG(TRUE);
        return pass_on(hwnd, msg, mp1, mp2);
    }
    case WM_CHAR: {
        CaptureEvent event{};
        switch (route_key(mp1, mp2, &event)) {
        case KeyRoute::PassOn: return pass_on(hwnd, msg, mp1, mp2);
        case KeyRoute::Drop: return MRFROMLONG(TRUE);
        case KeyRoute::Report:
            // The field itself never sees the key, whatever the page answered.
            report(hwnd, event);
            return MRFROMLONG(TRUE);
        }
        return MRFROMLONG(TRUE);
    }
    default:
        return pass_on(hwnd, msg, mp1, mp2);
    }
}

void subclass_capture_field(HWND page, ULONG id)
{
    HWND field = WinWindowFromID(page, id);
    if (!field) return;
    PFNWP previous = WinSubclassWindow(field, CaptureFieldProc);
    if (!savedEntryFieldProc) savedEntryFieldProc = previous;
}
