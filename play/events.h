// What happens in play that the player may hear or feel. The rules raise an
// event where it happens; the sound and the gamepad's rumble listen. Hearing
// an event never changes the game: listeners draw no random number and touch
// no play state.
#pragma once

enum class PlayEvent {
    PlayerShot,        // a volley leaves the ship
    EnemyShot,         // a satellite, gunship or fighter fires
    LargeRockBroken,
    MediumRockBroken,
    SmallRockBroken,
    EnemyDestroyed,    // shot, or rammed under the shield
    ShipDestroyed,     // the hit that ends the game
    ShieldHit,         // the shield takes a ram
    LifeLost,          // a shot costs a life, and the game goes on
    PickupTaken,
    Thrusting,         // every tick the ship thrusts
    LevelStart,        // a level is set up
    LevelCleared,      // its last target is gone
    GameOver,          // "game over" is shown
};
constexpr int PLAY_EVENT_COUNT = static_cast<int>(PlayEvent::GameOver) + 1;

using PlayEventListener = void (*)(PlayEvent event);

// Adds a listener (a few at most; the same one twice counts once).
void listen_to_play(PlayEventListener listener);
// Removes one; unknown listeners are ignored.
void stop_listening_to_play(PlayEventListener listener);
// Tells every listener, in the order they were added.
void raise_play_event(PlayEvent event);
