// The end of the devices with the layer.
#include "pm/dev/dev.h"
#include "pm/dev/gamepad_device.h"
#include "pm/dev/sound.h"

void devices_end()
{
    sound_close();
    PmStopWatchingGamepads();
}
