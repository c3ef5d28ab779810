// Devices on SDL2: the game port behind DosOpen("GAME$"), the game
// controllers' own buttons and rumble, and sound (the audio device, the
// mixer and the synthesis of the effects). The game calls them through
// pm/os2.h, pm/dev/sound.h and pm/dev/gamepad_device.h; the window manager
// reaches them only through this header, to end them with the layer.
#pragma once

// Closes the audio device and ends the game controllers' watch; called when
// the layer ends.
void devices_end();
