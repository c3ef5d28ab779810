/*
 * Readies SDL input for polling, setting the hints before initialisation reads them.
 */
#include "pm/dev/sdl_input.h"

bool sdl_input_start(Uint32 subsystems)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(subsystems) != 0)
        return false;
    // With events off, callers must update SDL's state themselves before reading.
    SDL_JoystickEventState(SDL_IGNORE);
    if (subsystems & SDL_INIT_GAMECONTROLLER)
        SDL_GameControllerEventState(SDL_IGNORE);
    return true;
}
