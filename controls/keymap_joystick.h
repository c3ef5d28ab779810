// The joystick page of the key mapping dialog (dialog 113): the stick to use,
// and inputs captured by polling the joystick while a field has the focus.
#pragma once

#include "controls/bindings.h"
#include "controls/capture_field.h"

// The selection and inputs being edited; committed on Ok.
extern LONG workJoystickSelect;
extern LONG workJoystickBindings[ACTION_COUNT];

// Index 0..3 of the joystick field that has the focus, -1 when none.
extern LONG focusedJoystickField;
// Button bits of the previous poll (a clear bit is a button held down).
extern USHORT previousButtonBits;
// Left, right, up and down deflection at the previous poll.
extern LONG wasDeflected[4];

// The input that one poll detects, 0 when none: the lowest button pressed
// since the previous poll (1..4), else the first direction, in the order
// left, right, up, down (5..8), that is deflected now and was not before.
LONG detect_joystick_input(USHORT previousBits, USHORT bits, const LONG was[4], const LONG now[4]);

// Enables the calibrate buttons of the sticks that are present, and disables
// the controls of a stick or device that is missing.
void update_joystick_buttons(HWND page);

MRESULT EXPENTRY JoystickPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
