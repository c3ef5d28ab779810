/*
 * Describes a full-sized gamepad to SDL and registers it as a virtual joystick.
 */
#include "tests/support/virtual_pad.h"

int attach_virtual_pad(int(SDLCALL* rumble)(void* userdata, Uint16 low, Uint16 high), void* userdata)
{
    // Zeroing leaves every callback not set below null, so SDL skips it.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = userdata;
    desc.Rumble = rumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}
