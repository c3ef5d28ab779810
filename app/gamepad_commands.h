// What the game does with a gamepad's own buttons: Start and Back run the
// games in the main window, A and B the dialogs. The pad's rumble is
// app/gamepad_rumble.h; the device is the layer's (pm/dev/gamepad_device.h);
// the port's four buttons and the stick stay the port joystick's
// (controls/port_joystick.h).
#pragma once

#include "pm/dev/gamepad_device.h"
#include "pm/os2.h"

// Starts hearing the gamepads' buttons in `client` and rumbling with the
// play; called once, at the end of the client's creation.
void open_gamepad(HWND client);
// Ends both; called once, at exit.
void close_gamepad();
// The client's WM_GAMEPADBUTTON: `button` (GPB_*) was pressed.
void gamepad_pressed(USHORT button);