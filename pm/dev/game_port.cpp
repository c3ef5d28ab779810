// The game-port device "GAME$   " on SDL2's joystick and game-controller
// subsystems: the first device SDL finds when the port opens is stick A, the
// second stick B. Positions are reported in a game port's range, 0..800 with
// the centre at 400 and y growing downward; a button's status bit is clear
// while it is held. SDL is polled when a reading is asked for, never through
// its event queue, so nothing here waits or needs a thread.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <vector>

#include "pm/dev/sdl_input.h"
#include "pm/os2.h"

namespace {

constexpr int portMin = 0;
constexpr int portCentre = 400;
constexpr int portMax = 800;
constexpr USHORT stickInUse = 0x02 | 0x04;  // use bits of a stick that is there
constexpr USHORT buttonBits[4] = {0x10, 0x20, 0x40, 0x80};
constexpr int portButtons = 4;
constexpr ULONG fileExisted = 1;  // the open's action: the device was there

// Record sizes of the three requests.
constexpr ULONG parmSize = 16;
constexpr ULONG calibSize = 24;
constexpr ULONG statusSize = 18;
constexpr ULONG largestRecord = 24;

// A gamepad's buttons 1..4 are its face buttons in this order.
constexpr SDL_GameControllerButton padButtons[portButtons] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};

// One stick of the port. A device SDL knows as a gamepad is read through its
// layout (left stick, face buttons, D-pad); any other through its first two
// axes, first four buttons and first hat.
struct Stick {
    bool inUse = false;  // a device was there when the port opened
    SDL_GameController* pad = nullptr;
    SDL_Joystick* joystick = nullptr;  // the pad's own, or the plain joystick
};

struct Reading {
    int x = portCentre;
    int y = portCentre;
    unsigned held = 0;  // bit n: button n + 1 is down
};

struct GamePort {
    std::vector<HFILE> handles;  // open handles; the port runs while there is one
    HFILE nextHandle = 0x4A00;
    Uint32 subsystems = 0;  // what this port started in SDL
    bool pads = false;      // the game-controller subsystem is among them
    std::array<Stick, 2> sticks;
    int devicesSeen = 0;  // device count at the last look for a returning device
};

GamePort port;

// An axis of SDL (-32768..32767) in the port's range, rounded to the nearest
// position, so that SDL's rest value 0 reads as the centre.
int port_position(Sint16 axis)
{
    const int value = std::max<int>(axis, -32767);
    const int half = value >= 0 ? 32767 / 2 : -(32767 / 2);
    return portCentre + (value * (portMax - portCentre) + half) / 32767;
}

bool device_in_use(SDL_JoystickID id)
{
    for (const Stick& stick : port.sticks)
        if (stick.joystick && SDL_JoystickInstanceID(stick.joystick) == id)
            return true;
    return false;
}

bool open_stick(Stick& stick, int deviceIndex)
{
    if (port.pads && SDL_IsGameController(deviceIndex)) {
        stick.pad = SDL_GameControllerOpen(deviceIndex);
        if (stick.pad)
            stick.joystick = SDL_GameControllerGetJoystick(stick.pad);
    }
    if (!stick.joystick)
        stick.joystick = SDL_JoystickOpen(deviceIndex);
    return stick.joystick != nullptr;
}

void close_stick(Stick& stick)
{
    if (stick.pad)
        SDL_GameControllerClose(stick.pad);
    else if (stick.joystick)
        SDL_JoystickClose(stick.joystick);
    stick.pad = nullptr;
    stick.joystick = nullptr;
}

bool start_port()
{
    port.subsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
    if (!sdl_input_start(port.subsystems)) {
        port.subsystems = SDL_INIT_JOYSTICK;
        if (!sdl_input_start(port.subsystems)) {
            port.subsystems = 0;
            return false;
        }
    }
    port.pads = (port.subsystems & SDL_INIT_GAMECONTROLLER) != 0;

    const int devices = SDL_NumJoysticks();
    port.devicesSeen = devices;
    int next = 0;
    for (Stick& stick : port.sticks) {
        stick = Stick{};
        while (next < devices && !stick.joystick)
            open_stick(stick, next++);
        stick.inUse = stick.joystick != nullptr;
    }
    if (port.sticks[0].inUse)
        return true;
    SDL_QuitSubSystem(port.subsystems);
    port.subsystems = 0;
    return false;
}

void stop_port()
{
    for (Stick& stick : port.sticks) {
        close_stick(stick);
        stick.inUse = false;
    }
    if (port.subsystems)
        SDL_QuitSubSystem(port.subsystems);
    port.subsystems = 0;
}

// A stick whose device was unplugged gets the next device that appears and
// belongs to no other stick; SDL is asked only when its device count changes.
void follow_devices()
{
    bool lost = false;
    for (Stick& stick : port.sticks) {
        if (stick.joystick && !SDL_JoystickGetAttached(stick.joystick)) {
            close_stick(stick);
            lost = true;
        }
    }
    const int devices = SDL_NumJoysticks();
    if (devices == port.devicesSeen && !lost)
        return;
    port.devicesSeen = devices;
    for (Stick& stick : port.sticks) {
        if (!stick.inUse || stick.joystick)
            continue;
        for (int i = 0; i < devices && !stick.joystick; ++i)
            if (!device_in_use(SDL_JoystickGetDeviceInstanceID(i)))
                open_stick(stick, i);
    }
}

// The D-pad or hat moves the stick to the end of its range, so that a pad
// without a usable stick still steers.
void apply_direction_pad(Reading& r, bool left, bool right, bool up, bool down)
{
    if (left != right)
        r.x = left ? portMin : portMax;
    if (up != down)
        r.y = up ? portMin : portMax;
}

Reading read_pad(SDL_GameController* pad)
{
    Reading r;
    r.x = port_position(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    r.y = port_position(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    for (int b = 0; b < portButtons; ++b)
        if (SDL_GameControllerGetButton(pad, padButtons[b]))
            r.held |= 1u << b;
    apply_direction_pad(r, SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                        SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                        SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP),
                        SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    return r;
}

Reading read_joystick(SDL_Joystick* joystick)
{
    Reading r;
    const int axes = SDL_JoystickNumAxes(joystick);
    if (axes > 0)
        r.x = port_position(SDL_JoystickGetAxis(joystick, 0));
    if (axes > 1)
        r.y = port_position(SDL_JoystickGetAxis(joystick, 1));
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), portButtons);
    for (int b = 0; b < buttons; ++b)
        if (SDL_JoystickGetButton(joystick, b))
            r.held |= 1u << b;
    if (SDL_JoystickNumHats(joystick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
        apply_direction_pad(r, hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT, hat & SDL_HAT_UP, hat & SDL_HAT_DOWN);
    }
    return r;
}

// A stick without its device reads as centred with no button down.
Reading read_stick(const Stick& stick)
{
    if (!stick.joystick)
        return Reading{};
    return stick.pad ? read_pad(stick.pad) : read_joystick(stick.joystick);
}

void put_u16le(UCHAR* at, int value)
{
    const auto bits = static_cast<USHORT>(value);
    at[0] = static_cast<UCHAR>(bits & 0xFF);
    at[1] = static_cast<UCHAR>(bits >> 8);
}

// Use bits of A and B; the driver's mode and scaling fields stay 0.
void fill_parameters(UCHAR* record)
{
    put_u16le(record + 0, port.sticks[0].inUse ? stickInUse : 0);
    put_u16le(record + 2, port.sticks[1].inUse ? stickInUse : 0);
}

// Lower end, centre and upper end of A.x, A.y, B.x and B.y.
void fill_calibration(UCHAR* record)
{
    for (int axis = 0; axis < 4; ++axis) {
        put_u16le(record + 6 * axis + 0, portMin);
        put_u16le(record + 6 * axis + 2, portCentre);
        put_u16le(record + 6 * axis + 4, portMax);
    }
}

// A.x, A.y, B.x, B.y, then the button bits of both devices together, since
// a game port's four buttons belong to no one stick. The press counters at
// the end are not kept and read 0.
void fill_status(UCHAR* record)
{
    SDL_JoystickUpdate();
    follow_devices();
    USHORT bits = buttonBits[0] | buttonBits[1] | buttonBits[2] | buttonBits[3];
    for (int s = 0; s < 2; ++s) {
        const Reading r = read_stick(port.sticks[s]);
        put_u16le(record + 4 * s + 0, r.x);
        put_u16le(record + 4 * s + 2, r.y);
        for (int b = 0; b < portButtons; ++b)
            if (r.held & (1u << b))
                bits &= static_cast<USHORT>(~buttonBits[b]);
    }
    put_u16le(record + 8, bits);
}

bool handle_open(HFILE handle)
{
    return handle != 0 && std::find(port.handles.begin(), port.handles.end(), handle) != port.handles.end();
}

// The port's name with its padding blanks dropped, in any case.
bool names_game_port(PCSZ name)
{
    static constexpr char word[] = "GAME$";
    size_t length = std::strlen(name);
    while (length > 0 && name[length - 1] == ' ')
        --length;
    if (length != sizeof word - 1)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != word[i])
            return false;
    return true;
}

}  // namespace

APIRET DosOpen(PCSZ pszFileName, HFILE* pHf, PULONG pulAction, ULONG, ULONG, ULONG, ULONG, PVOID)
{
    if (pHf)
        *pHf = NULLHANDLE;
    if (!pszFileName || !pHf)
        return ERROR_INVALID_PARAMETER;
    // The game port is the only device, and files are not opened this way.
    if (!names_game_port(pszFileName))
        return ERROR_FILE_NOT_FOUND;
    if (port.handles.empty() && !start_port())
        return ERROR_OPEN_FAILED;
    const HFILE handle = port.nextHandle++;
    port.handles.push_back(handle);
    *pHf = handle;
    if (pulAction)
        *pulAction = fileExisted;
    return NO_ERROR;
}

APIRET DosDevIOCtl(HFILE hDevice, ULONG category, ULONG function, PVOID, ULONG, PULONG, PVOID pData,
                   ULONG cbDataLenMax, PULONG pcbDataLen)
{
    if (!handle_open(hDevice))
        return ERROR_INVALID_HANDLE;
    if (category != IOCTL_CAT_USER)
        return ERROR_INVALID_FUNCTION;
    ULONG size;
    void (*fill)(UCHAR*);
    switch (function) {
    case GAME_GET_PARMS:
        size = parmSize;
        fill = fill_parameters;
        break;
    case GAME_GET_CALIB:
        size = calibSize;
        fill = fill_calibration;
        break;
    case GAME_GET_STATUS:
        size = statusSize;
        fill = fill_status;
        break;
    default:
        return ERROR_INVALID_FUNCTION;
    }
    // Nothing is written past the caller's buffer.
    if (!pData || cbDataLenMax < size)
        return ERROR_INVALID_PARAMETER;
    UCHAR record[largestRecord] = {};
    fill(record);
    std::memcpy(pData, record, size);
    if (pcbDataLen)
        *pcbDataLen = size;
    return NO_ERROR;
}

APIRET DosClose(HFILE hFile)
{
    auto at = std::find(port.handles.begin(), port.handles.end(), hFile);
    if (hFile == 0 || at == port.handles.end())
        return ERROR_INVALID_HANDLE;
    port.handles.erase(at);
    if (port.handles.empty())
        stop_port();
    return NO_ERROR;
}
