// What play sounds like: the game hears its own play events and has the
// layer play one effect for each, while a game runs and nothing holds it
// (a pause, an ended game, the Sound choice off). The sound device is open
// only while a game can be heard: it opens for a new or resumed game, and
// rests when the game is paused, quit or over, or the choice is turned off.
// A game that has ended and is then held (the name dialog of a high score
// takes the focus) lets the sounds that play end first; its engine stops.
#pragma once

#include <span>

#include "play/events.h"
#include "pm/dev/sound.h"

// Starts hearing play, with the device closed as no game runs yet. Called at
// the end of the client's creation.
void start_sound();
// Plays once each effect that the tick's play raised, holds the engine loop
// while the ship thrusts and lets it go on the first tick without thrust.
// Called at the end of every frame tick.
void sound_after_tick();
// Falls silent at once when the game no longer runs or is held, and opens the
// device when it can be heard again; called after the shell has paused,
// resumed or quit a game and after the Sound choice has changed.
void follow_game_with_sound();

// The effect that stands for `event` (its place in the layer's table).
int effect_of(PlayEvent event);
// The table the device opens with: an effect for every play event, in the
// order of PlayEvent, and the voices of each kind of effect.
std::span<const SoundEffect> play_sound_effects();
std::span<const unsigned char> play_sound_voices();
