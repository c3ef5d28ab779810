// Mouse steering: the hidden pointer is pinned to the centre of the client,
// and where it went since the last tick gives the four mouse directions.
#include "controls/mouse.h"

#include "app/shell.h"
#include "controls/bindings.h"
#include "controls/port_joystick.h"

LONG pointerHidden = 0;

namespace {

// Mouse input codes.
constexpr int inputUp = 1;
constexpr int inputDown = 2;
constexpr int inputLeft = 3;
constexpr int inputRight = 4;
constexpr int firstButtonInput = 5;
constexpr int lastInput = 7;

// Whether the pointer got to the centre when it was last put there, and
// where it really was then: on a screen with more device pels than the
// pointer can take, the pel next to the centre. Each reading is a movement
// from there, so that a push along one axis never reads on the other. Where
// the window system lets no program move the pointer, a reading would be a
// displacement without end, so none is taken then.
bool pointerPinned = false;
POINTL pinnedAt{0, 0};

bool steering_in_force(HWND client)
{
    // A replay flies the ship by itself and leaves the pointer alone.
    return mouseControl != 0 && gameState == STATE_PLAYING && paused == 0 && replayRunning == 0 &&
           WinQueryFocus(HWND_DESKTOP) == client;
}

POINTL client_centre(HWND client)
{
    RECTL rect{0, 0, 0, 0};
    WinQueryWindowRect(client, &rect);
    POINTL centre{(rect.xRight - rect.xLeft) / 2, (rect.yTop - rect.yBottom) / 2};
    WinMapWindowPoints(client, HWND_DESKTOP, &centre, 1);
    return centre;
}

void pin_pointer(POINTL centre)
{
    pointerPinned = WinSetPointerPos(HWND_DESKTOP, centre.x, centre.y) != FALSE &&
                    WinQueryPointerPos(HWND_DESKTOP, &pinnedAt) != FALSE;
}

void read_directions()
{
    POINTL at;
    if (!pointerPinned || !WinQueryPointerPos(HWND_DESKTOP, &at)) return;
    // No dead zone: one pel is a movement.
    mouseInputState[inputUp] = at.y - pinnedAt.y > 0 ? 1 : 0;
    mouseInputState[inputDown] = at.y - pinnedAt.y < 0 ? 1 : 0;
    mouseInputState[inputLeft] = pinnedAt.x - at.x > 0 ? 1 : 0;
    mouseInputState[inputRight] = pinnedAt.x - at.x < 0 ? 1 : 0;
}

}  // namespace

void poll_controls(HWND client)
{
    poll_joystick();
    const bool steering = steering_in_force(client);
    for (int input = 0; input < firstButtonInput; ++input) mouseInputState[input] = 0;
    for (LONG& state : mouseActionState) state = 0;
    if (!steering) {
        restore_pointer();
        // A button held across this tick counts again only after a new press.
        for (int input = firstButtonInput; input <= lastInput; ++input) mouseInputState[input] = 0;
        return;
    }
    const POINTL centre = client_centre(client);
    if (!pointerHidden) {
        WinShowPointer(HWND_DESKTOP, FALSE);
        pointerHidden = 1;
        pin_pointer(centre);
    }
    read_directions();
    pin_pointer(centre);
    for (int k = 0; k < ACTION_COUNT; ++k) {
        const LONG code = mouseBindings[k];
        if (code >= 1 && code <= lastInput) mouseActionState[k] = mouseInputState[code];
    }
}

void restore_pointer()
{
    if (!pointerHidden) return;
    WinShowPointer(HWND_DESKTOP, TRUE);
    pointerHidden = 0;
}

void shutdown_controls()
{
    restore_pointer();
    close_joystick();
}
