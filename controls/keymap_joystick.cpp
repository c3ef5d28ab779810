/*
 * Lets the player bind joystick inputs to the four actions on one page of the key mapping
 * notebook. Opening the page copies the committed selection and bindings into working globals and
 * starts a timer. Each tick compares the chosen stick with the previous reading and puts a newly
 * made input into the field that has the focus. Key events from the capture fields serve only to
 * clear a binding. The working copy reaches the committed globals when the dialog passes on
 * DID_OK; on cancel it is left behind and overwritten at the next opening.
 */
#include "controls/keymap_joystick.h"

#include "controls/keymap_ids.h"
#include "controls/keymap_page.h"
#include "controls/names.h"
#include "controls/port_joystick.h"

// 0 is joystick off, 1 stick A, 2 stick B, as in joystickSelect.
LONG workJoystickSelect = 0;
LONG workJoystickBindings[ACTION_COUNT] = {};
// Index of the capture field with the focus, -1 for none; control() sets it and poll() binds into
// it.
LONG focusedJoystickField = -1;
// Button bits of the last good reading. A bit is clear while its button is down, so all ones means
// none pressed.
USHORT previousButtonBits = 0xFFFF;
LONG wasDeflected[4] = {};

namespace {

constexpr ULONG pollTimer = 1;
// A press that begins and ends between two polls goes unnoticed.
constexpr ULONG pollPeriodMs = 50;
constexpr LONG firstDirectionInput = 5;  // "Axis L"

// ---------------------------------------------------------------- device ---

bool device_open() { return joystickHandle != 0; }
bool stick_present(int stick) { return joystickPresent[stick] != 0; }

// Reads the four direction flags of `stick` against its current centre and
// the button bits; false when there is no reading, and then nothing is written.
bool read_stick(int stick, LONG deflected[JOYSTICK_DIRECTIONS], USHORT* bits)
{
    JoystickStatus status{};
    if (!read_joystick_status(&status)) return false;
    const JoystickPosition& at = status.stick[stick];
    joystick_directions(at.x, at.y, joystickCentre[stick].x, joystickCentre[stick].y, deflected);
    *bits = status.buttons;
    return true;
}

// The stick that a selection reads: B for 2, else A.
int selected_stick(LONG select) { return select == 2 ? JOYSTICK_B : JOYSTICK_A; }

// ------------------------------------------------------------------ page ---

void show_input(HWND page, int k)
{
    WinSetDlgItemText(page, ID_JOYSTICK_FIELD + k, joystick_input_name(workJoystickBindings[k]));
}

void init_page(HWND page)
{
    workJoystickSelect = joystickSelect;
    for (int k = 0; k < ACTION_COUNT; ++k) workJoystickBindings[k] = joystickBindings[k];
    focusedJoystickField = -1;
    previousButtonBits = 0xFFFF;
    // Cleared first because read_stick leaves the flags untouched when it fails.
    for (LONG& flag : wasDeflected) flag = 0;
    // A stick already held over when the page opens is no new movement.
    USHORT bits = 0;
    if (device_open()) read_stick(selected_stick(workJoystickSelect), wasDeflected, &bits);

    set_button_check(page, ID_JOYSTICK_ENABLE, workJoystickSelect != 0);
    // With the joystick off, A is preselected, so ticking Enable Joystick has a stick to pick up.
    set_button_check(page, workJoystickSelect == 2 ? ID_JOYSTICK_B : ID_JOYSTICK_A, true);
    show_action_names(page, ID_JOYSTICK_NAME);
    for (int k = 0; k < ACTION_COUNT; ++k) {
        show_input(page, k);
        subclass_capture_field(page, ID_JOYSTICK_FIELD + k);
    }
    enable_all_except(page, ID_JOYSTICK_ENABLE, workJoystickSelect != 0);
    // Comes after enable_all_except because it only ever disables the radio buttons of absent
    // sticks. The calibrate buttons it sets both ways, so they depend on the device and not on the
    // tick box.
    update_joystick_buttons(page);
    WinStartTimer(WinQueryAnchorBlock(page), page, pollTimer, pollPeriodMs);
}

void poll(HWND page)
{
    if (!device_open() || workJoystickSelect == 0) return;
    LONG deflected[JOYSTICK_DIRECTIONS] = {};
    USHORT bits = 0;
    // A failed read leaves the previous poll's state for the next one.
    if (!read_stick(selected_stick(workJoystickSelect), deflected, &bits)) return;
    LONG input = detect_joystick_input(previousButtonBits, bits, wasDeflected, deflected);
    // An input while no field has the focus is used up all the same.
    if (input != 0 && focusedJoystickField >= 0 && focusedJoystickField < ACTION_COUNT) {
        workJoystickBindings[focusedJoystickField] = input;
        show_input(page, static_cast<int>(focusedJoystickField));
    }
    // Stored after every good reading, bound or not, so an input held across several polls counts
    // once and must be released before it counts again.
    previousButtonBits = bits;
    for (int d = 0; d < JOYSTICK_DIRECTIONS; ++d) wasDeflected[d] = deflected[d];
}

void control(HWND page, USHORT id, USHORT notification)
{
    if (id >= ID_JOYSTICK_FIELD && id < ID_JOYSTICK_FIELD + ACTION_COUNT) {
        if (notification == EN_SETFOCUS) focusedJoystickField = id - ID_JOYSTICK_FIELD;
        if (notification == EN_KILLFOCUS) focusedJoystickField = -1;
        return;
    }
    if (notification != BN_CLICKED) return;
    if (id == ID_JOYSTICK_ENABLE) {
        // The radio buttons keep their choice while the joystick is off, so ticking the box again
        // returns to the same stick.
        bool enabled = button_checked(page, ID_JOYSTICK_ENABLE);
        if (!enabled) workJoystickSelect = 0;
        else workJoystickSelect = button_checked(page, ID_JOYSTICK_B) ? 2 : 1;
        enable_all_except(page, ID_JOYSTICK_ENABLE, enabled);
        update_joystick_buttons(page);
    } else if ((id == ID_JOYSTICK_A || id == ID_JOYSTICK_B) && workJoystickSelect != 0) {
        workJoystickSelect = id == ID_JOYSTICK_A ? 1 : 2;
    }
}

void command(HWND page, USHORT id)
{
    switch (id) {
    // The new centre counts at once and stays even if the dialog is cancelled.
    case ID_CALIBRATE_A: calibrate_joystick(page, TRUE); break;
    case ID_CALIBRATE_B: calibrate_joystick(page, FALSE); break;
    case DID_OK:
        joystickSelect = workJoystickSelect;
        for (int k = 0; k < ACTION_COUNT; ++k) joystickBindings[k] = workJoystickBindings[k];
        break;
    default: break;
    }
}

// Answering 0 to a click lets the field take it and gain the focus, which is how poll() learns
// where to bind. Every key is answered 1, but only Delete and Backspace act, setting the binding
// to 0.
MRESULT captured(ULONG id, const CaptureEvent& event, HWND page)
{
    if (event.kind != CAPTURE_KEY) return MRFROMLONG(0);
    bool clears = (event.flags & KC_VIRTUALKEY) &&
                  (event.virtualKey == VK_DELETE || event.virtualKey == VK_BACKSPACE);
    if (clears && id >= ID_JOYSTICK_FIELD && id < ID_JOYSTICK_FIELD + ACTION_COUNT) {
        int k = static_cast<int>(id - ID_JOYSTICK_FIELD);
        workJoystickBindings[k] = 0;
        show_input(page, k);
    }
    return MRFROMLONG(1);
}

}  // namespace

// Returns one input per call, 0 for none: buttons come before directions, lower numbers first.
// Button index b gives b + 1 and direction d gives 5 + d, so was {0,0,0,0} and now {0,1,0,0} with
// no new button gives 6. When two inputs start in the same poll, the later one in this order is
// dropped.
LONG detect_joystick_input(USHORT previousBits, USHORT bits, const LONG was[4], const LONG now[4])
{
    // Pressed since the last poll: set then, clear now.
    USHORT pressed = static_cast<USHORT>(previousBits & ~bits);
    for (int b = 0; b < JOYSTICK_BUTTONS; ++b)
        if (pressed & joystickButtonBits[b]) return b + 1;
    for (int d = 0; d < JOYSTICK_DIRECTIONS; ++d)
        if (now[d] && !was[d]) return firstDirectionInput + d;
    return 0;
}

void update_joystick_buttons(HWND page)
{
    bool open = device_open();
    WinEnableWindow(WinWindowFromID(page, ID_CALIBRATE_A), open && stick_present(JOYSTICK_A));
    WinEnableWindow(WinWindowFromID(page, ID_CALIBRATE_B), open && stick_present(JOYSTICK_B));
    if (!open) WinEnableWindow(WinWindowFromID(page, ID_JOYSTICK_ENABLE), FALSE);
    if (!stick_present(JOYSTICK_A)) WinEnableWindow(WinWindowFromID(page, ID_JOYSTICK_A), FALSE);
    if (!stick_present(JOYSTICK_B)) WinEnableWindow(WinWindowFromID(page, ID_JOYSTICK_B), FALSE);
}

MRESULT EXPENTRY JoystickPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        init_page(hwnd);
        break;
    case WM_DESTROY:
        // Matches the timer started in init_page; both must use the same window and id.
        WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, pollTimer);
        break;
    case WM_TIMER:
        poll(hwnd);
        return MRFROMLONG(0);
    case WM_CONTROL:
        control(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return MRFROMLONG(0);
    case WM_COMMAND:
        command(hwnd, SHORT1FROMMP(mp1));
        return MRFROMLONG(0);
    case UM_CAPTURE:
        return captured(SHORT1FROMMP(mp1), *static_cast<const CaptureEvent*>(PVOIDFROMMP(mp2)), hwnd);
    default:
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
