// The pad feels the play: a strong rumble when the ship is destroyed, a light
// one when a shot costs a life or a rock rams the shield, and only while a
// game is being played with rumble on (Quarn.ini). The motors are the layer's
// gamepad device.
#pragma once

// Starts and stops rumbling with the play; called when the gamepad is opened
// and closed.
void start_rumble();
void stop_rumble();
// Stops a rumble that runs; called when a game pauses or is quit.
void quiet_gamepad();
