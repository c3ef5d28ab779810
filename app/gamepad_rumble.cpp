#include "app/gamepad_rumble.h"

#include "app/shell.h"
#include "play/events.h"
#include "pm/dev/gamepad_device.h"

namespace {

// What the pad feels of the play.
struct Rumble {
    PlayEvent event;
    USHORT low;   // strength of the low-frequency motor
    USHORT high;  // and of the high-frequency one
    ULONG ms;
};

constexpr Rumble rumbles[] = {
    // event                     low     high    ms
    {  PlayEvent::ShipDestroyed, 0xFFFF, 0xFFFF, 400 },  // the end of the game: strong and short
    {  PlayEvent::LifeLost,      0x4000, 0x2000, 150 },  // a shot costs a life: light
    {  PlayEvent::ShieldHit,     0x4000, 0x2000, 150 },  // a ram on the shield: light
};

void rumble_with(PlayEvent event)
{
    // Only a game being played rumbles: never the attract screens, a pause or
    // a replay.
    if (rumbleOn == 0 || gameState != STATE_PLAYING || paused || replayRunning) return;
    for (const Rumble& r : rumbles) {
        if (r.event != event) continue;
        PmRumbleGamepads(r.low, r.high, r.ms);
        return;
    }
}

}  // namespace

void start_rumble()
{
    listen_to_play(rumble_with);
}

void stop_rumble()
{
    stop_listening_to_play(rumble_with);
}

void quiet_gamepad()
{
    PmRumbleGamepads(0, 0, 0);
}
