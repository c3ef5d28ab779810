// The joystick sampler on the game-port device: opening it, reading the
// sticks every tick, and recalibrating a stick's centre.
#include "controls/port_joystick.h"

#include <cstdio>
#include <cstdlib>

#include "controls/bindings.h"

HFILE joystickHandle = 0;
LONG joystickPresent[JOYSTICK_STICKS] = {0, 0};
JoystickPosition joystickCentre[JOYSTICK_STICKS] = {};
const USHORT joystickButtonBits[JOYSTICK_BUTTONS] = {0x10, 0x20, 0x40, 0x80};

namespace {

// The device name is the word padded with blanks to eight characters.
constexpr PCSZ gamePortName = "GAME$   ";

// Sizes of the driver's records and the offsets the game reads in them.
constexpr ULONG parmSize = 16;
constexpr ULONG calibSize = 24;
constexpr ULONG statusSize = 18;
constexpr int parmUseA = 0;
constexpr int parmUseB = 2;
constexpr USHORT useBitsInUse = 0x02 | 0x04;
constexpr int calibCentre[JOYSTICK_STICKS][2] = {{2, 8}, {14, 20}};  // x, y of A and B
constexpr int statusPosition[JOYSTICK_STICKS][2] = {{0, 2}, {4, 6}};
constexpr int statusButtons = 8;

// Joystick input codes.
constexpr LONG firstButtonInput = 1;
constexpr LONG lastButtonInput = 4;
constexpr LONG firstStickInput = 5;
constexpr LONG lastStickInput = 8;

USHORT get_u16le(const UCHAR* at)
{
    return static_cast<USHORT>(at[0] | (at[1] << 8));
}

SHORT get_i16le(const UCHAR* at)
{
    return static_cast<SHORT>(get_u16le(at));
}

// One request of the game port, no parameter packet, `size` bytes of data.
APIRET game_port_request(ULONG function, UCHAR* data, ULONG size)
{
    ULONG parmLength = 0;
    ULONG dataLength = size;
    return DosDevIOCtl(joystickHandle, IOCTL_CAT_USER, function, nullptr, 0, &parmLength, data, size, &dataLength);
}

void read_parameters()
{
    UCHAR parms[parmSize] = {};
    if (game_port_request(GAME_GET_PARMS, parms, parmSize) != NO_ERROR) {
        DosClose(joystickHandle);
        joystickHandle = 0;
        return;
    }
    joystickPresent[JOYSTICK_A] = (get_u16le(parms + parmUseA) & useBitsInUse) != 0 ? 1 : 0;
    joystickPresent[JOYSTICK_B] = (get_u16le(parms + parmUseB) & useBitsInUse) != 0 ? 1 : 0;
}

// Without calibration data the centres keep their values.
void read_centres()
{
    UCHAR calib[calibSize] = {};
    if (game_port_request(GAME_GET_CALIB, calib, calibSize) != NO_ERROR) return;
    for (int s = 0; s < JOYSTICK_STICKS; ++s) {
        joystickCentre[s].x = get_i16le(calib + calibCentre[s][0]);
        joystickCentre[s].y = get_i16le(calib + calibCentre[s][1]);
    }
}

// The threshold grows with the centre's distance from zero: a tenth, plus one.
LONG threshold(SHORT centre)
{
    return std::abs(static_cast<LONG>(centre)) / 10 + 1;
}

}  // namespace

void open_joystick()
{
    // Opened again, the handle it had is given back first.
    close_joystick();
    HFILE handle = 0;
    ULONG action = 0;
    if (DosOpen(gamePortName, &handle, &action, 0, FILE_READONLY, OPEN_ACTION_OPEN_IF_EXISTS,
                OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR)
        handle = 0;
    joystickHandle = handle;
    if (joystickHandle) read_parameters();
    if (joystickHandle) read_centres();
    // A stored selection of a stick that is not there turns the joystick off.
    if ((joystickSelect == 1 && !joystickPresent[JOYSTICK_A]) || (joystickSelect == 2 && !joystickPresent[JOYSTICK_B]))
        joystickSelect = 0;
    if (joystickHandle == 0) joystickSelect = 0;
}

BOOL read_joystick_status(JoystickStatus* status)
{
    if (!joystickHandle || !status) return FALSE;
    UCHAR data[statusSize] = {};
    if (game_port_request(GAME_GET_STATUS, data, statusSize) != NO_ERROR) return FALSE;
    for (int s = 0; s < JOYSTICK_STICKS; ++s) {
        status->stick[s].x = get_i16le(data + statusPosition[s][0]);
        status->stick[s].y = get_i16le(data + statusPosition[s][1]);
    }
    status->buttons = get_u16le(data + statusButtons);
    return TRUE;
}

void joystick_directions(SHORT x, SHORT y, SHORT cx, SHORT cy, LONG flags[JOYSTICK_DIRECTIONS])
{
    const LONG tx = threshold(cx);
    const LONG ty = threshold(cy);
    // The deflections are 16-bit: a reading far from the centre wraps.
    const SHORT dx = static_cast<SHORT>(x - cx);
    const SHORT dy = static_cast<SHORT>(y - cy);
    flags[JOYSTICK_LEFT] = dx < -tx ? 1 : 0;
    flags[JOYSTICK_RIGHT] = dx > tx ? 1 : 0;
    flags[JOYSTICK_UP] = dy < -ty ? 1 : 0;
    flags[JOYSTICK_DOWN] = dy > ty ? 1 : 0;
}

LONG joystick_button_down(USHORT buttons, int button)
{
    if (button < 0 || button >= JOYSTICK_BUTTONS) return 0;
    return (buttons & joystickButtonBits[button]) == 0 ? 1 : 0;
}

void poll_joystick()
{
    for (LONG& state : joystickActionState) state = 0;
    if (joystickSelect == 0 || joystickHandle == 0) return;
    JoystickStatus status;
    if (!read_joystick_status(&status)) return;
    const int s = joystickSelect == 1 ? JOYSTICK_A : JOYSTICK_B;
    LONG flags[JOYSTICK_DIRECTIONS];
    joystick_directions(status.stick[s].x, status.stick[s].y, joystickCentre[s].x, joystickCentre[s].y, flags);
    // Buttons belong to no stick: any of the four works with either selected.
    for (int k = 0; k < ACTION_COUNT; ++k) {
        const LONG code = joystickBindings[k];
        if (code >= firstButtonInput && code <= lastButtonInput)
            joystickActionState[k] = joystick_button_down(status.buttons, code - firstButtonInput);
        else if (code >= firstStickInput && code <= lastStickInput)
            joystickActionState[k] = flags[code - firstStickInput];
    }
}

void calibrate_joystick(HWND owner, BOOL stickA)
{
    if (joystickHandle == 0) return;
    const char letter = stickA ? 'A' : 'B';
    char text[48];
    char title[32];
    std::snprintf(text, sizeof text, "Center Joystick %c, then click OK.", letter);
    std::snprintf(title, sizeof title, "Calibrate Joystick %c", letter);
    if (WinMessageBox(HWND_DESKTOP, owner, text, title, 0, MB_OKCANCEL | MB_INFORMATION) != MBID_OK) return;
    JoystickStatus status;
    if (!read_joystick_status(&status)) return;
    const int s = stickA ? JOYSTICK_A : JOYSTICK_B;
    joystickCentre[s] = status.stick[s];
}

void close_joystick()
{
    if (joystickHandle != 0) DosClose(joystickHandle);
    joystickHandle = 0;
}
