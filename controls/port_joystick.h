// The joystick as the game reads it through the game port: the port opened at
// start, sampled every tick into the actions the sticks and buttons are bound
// to, and the centres that decide what counts as a deflection. The port device
// itself is the layer's; what a gamepad's own buttons and rumble do is the
// shell's (app/gamepad_commands.h).
#pragma once

#include "pm/os2.h"

// Stick A is index 0, stick B index 1.
constexpr int JOYSTICK_A = 0;
constexpr int JOYSTICK_B = 1;
constexpr int JOYSTICK_STICKS = 2;
constexpr int JOYSTICK_BUTTONS = 4;

// Direction flags of joystick_directions, in the order of the stick inputs
// (joystick input codes 5..8).
constexpr int JOYSTICK_LEFT = 0;
constexpr int JOYSTICK_RIGHT = 1;
constexpr int JOYSTICK_UP = 2;
constexpr int JOYSTICK_DOWN = 3;
constexpr int JOYSTICK_DIRECTIONS = 4;

struct JoystickPosition {
    SHORT x;
    SHORT y;  // grows downward, as on a game port
};

// One reading of the device: both sticks and the button bits, in which a
// clear bit is a button held down.
struct JoystickStatus {
    JoystickPosition stick[JOYSTICK_STICKS];
    USHORT buttons;
};

extern HFILE joystickHandle;                            // 0 = no joystick device
extern LONG joystickPresent[JOYSTICK_STICKS];           // 1 when the driver reports the stick
extern JoystickPosition joystickCentre[JOYSTICK_STICKS];  // what counts as at rest
extern const USHORT joystickButtonBits[JOYSTICK_BUTTONS];  // status bit of buttons 1..4

// Opens the joystick device and reads which sticks are present and their
// centres; called once while the main window is created, after the settings.
// Without a device the game runs without a joystick and joystickSelect is 0.
void open_joystick();
// Fills joystickActionState from the selected stick and the buttons; called
// first in every frame tick. Never waits for the device.
void poll_joystick();
// Asks the player to centre stick A (`stickA` non-zero) or B and, on Ok,
// takes its position as the new centre. Modal message box owned by `owner`.
void calibrate_joystick(HWND owner, BOOL stickA);
// Closes the device; called once at exit.
void close_joystick();

// Reads both sticks and the buttons now. FALSE (and `*status` unchanged) when
// there is no device or the reading fails.
BOOL read_joystick_status(JoystickStatus* status);
// The four direction flags (JOYSTICK_LEFT..JOYSTICK_DOWN, each 0 or 1) of a
// stick at (x, y) with centre (cx, cy): a deflection must exceed a tenth of
// the centre's distance from zero, plus one.
void joystick_directions(SHORT x, SHORT y, SHORT cx, SHORT cy, LONG flags[JOYSTICK_DIRECTIONS]);
// 1 while button 0..3 (buttons 1..4) is down in `buttons`, else 0.
LONG joystick_button_down(USHORT buttons, int button);
