#include "controls/mouse.h"

// Will run the joystick sampler, then pin the hidden pointer and turn its
// movement into the four mouse directions while steering is in force.
void poll_controls(HWND) {}

// Will show the pointer once if steering hid it.
void restore_pointer() {}

// Will restore the pointer and close the joystick device.
void shutdown_controls() {}
