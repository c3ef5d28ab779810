// The game-port joystick.
#pragma once

// Opens the joystick device and reads which sticks are present and their
// centres; called once while the main window is created, after the settings.
void open_joystick();
