#include "controls/joystick.h"

// Will open the joystick device, note the sticks in use and take their centres.
void open_joystick() {}
