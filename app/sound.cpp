#include "app/sound.h"

#include <array>
#include <iterator>

#include "app/shell.h"
#include "play/state.h"

namespace {

// Effects of a kind share its voices; a new sound takes the oldest one.
enum SoundKind : unsigned char { SHOTS, BLASTS, SIGNALS, ENGINE };
constexpr unsigned char voicesOfKind[] = {
    // SHOTS  BLASTS  SIGNALS  ENGINE
       3,     4,      2,       1,
};

struct EventSound {
    PlayEvent event;
    SoundEffect effect;
};

// The sound of each play event, attack and length in ms. Shots are the
// quietest, since they come most often; what breaks is louder, the ship's
// explosion and the fanfares louder still; the mixer's limiter catches what
// the volumes leave over when many play at once. The engine is a roar whose
// band wanders between 250 Hz and 1.2 kHz: broad enough for small speakers,
// and never the same within its six seconds.
constexpr EventSound eventSounds[] = {
    // event                       wave                  from Hz  to Hz   steps  attack  length volume  kind     loop
    {PlayEvent::PlayerShot,       {Waveform::Square,     1200,    300,    0,     2,      90,    0.23f,  SHOTS,   false}},
    {PlayEvent::EnemyShot,        {Waveform::Sawtooth,    520,    160,    0,     2,     140,    0.23f,  SHOTS,   false}},
    {PlayEvent::LargeRockBroken,  {Waveform::Noise,       900,    110,    0,     2,     450,    0.68f,  BLASTS,  false}},
    {PlayEvent::MediumRockBroken, {Waveform::Noise,      1600,    240,    0,     2,     300,    0.60f,  BLASTS,  false}},
    {PlayEvent::SmallRockBroken,  {Waveform::Noise,      3200,    600,    0,     2,     170,    0.50f,  BLASTS,  false}},
    {PlayEvent::EnemyDestroyed,   {Waveform::Noise,      2400,    140,    0,     2,     550,    0.68f,  BLASTS,  false}},
    {PlayEvent::ShipDestroyed,    {Waveform::Noise,      1400,     40,    0,     3,    1200,    0.80f,  BLASTS,  false}},
    {PlayEvent::ShieldHit,        {Waveform::Triangle,    220,    880,    0,     2,     120,    0.40f,  SIGNALS, false}},
    {PlayEvent::LifeLost,         {Waveform::Square,      400,    100,    4,     2,     400,    0.34f,  SIGNALS, false}},
    {PlayEvent::PickupTaken,      {Waveform::Triangle,    660,   1320,    3,     2,     180,    0.46f,  SIGNALS, false}},
    {PlayEvent::Thrusting,        {Waveform::Roar,        250,   1200,    0,     8,    6000,    0.40f,  ENGINE,  true }},
    {PlayEvent::LevelStart,       {Waveform::Square,      330,    660,    4,     2,     480,    0.40f,  SIGNALS, false}},
    {PlayEvent::LevelCleared,     {Waveform::Triangle,    523,   1046,    5,     2,     600,    0.52f,  SIGNALS, false}},
    {PlayEvent::GameOver,         {Waveform::Triangle,    440,    110,    4,     3,    1200,    0.52f,  SIGNALS, false}},
};
static_assert(std::size(eventSounds) == PLAY_EVENT_COUNT, "one sound for every play event");

constexpr bool in_event_order()
{
    for (int e = 0; e < PLAY_EVENT_COUNT; ++e)
        if (static_cast<int>(eventSounds[e].event) != e) return false;
    return true;
}
static_assert(in_event_order(), "the rows follow the order of PlayEvent, so that an effect's place is its event");

constexpr std::array<SoundEffect, PLAY_EVENT_COUNT> effects = [] {
    std::array<SoundEffect, PLAY_EVENT_COUNT> table = {};
    for (const EventSound& row : eventSounds) table[static_cast<int>(row.event)] = row.effect;
    return table;
}();

// What play raised since the last tick's end.
std::array<bool, PLAY_EVENT_COUNT> raised = {};
// Whether the game could be heard when last looked at (and the device was
// asked to open then).
bool audible = false;

void hear(PlayEvent event)
{
    raised[static_cast<int>(event)] = true;
}

bool game_audible()
{
    return soundOn != 0 && gameState == STATE_PLAYING && paused == 0;
}

// A game that has ended and is then held (the name dialog takes the focus at
// once) lets its last sounds end: the ship's explosion and the game-over tune
// are the end of the game, not something heard during a pause.
bool ended_game_held()
{
    return soundOn != 0 && gameState == STATE_PLAYING && gameOver != 0 && paused != 0;
}

}  // namespace

int effect_of(PlayEvent event)
{
    return static_cast<int>(event);
}

std::span<const SoundEffect> play_sound_effects()
{
    return effects;
}

std::span<const unsigned char> play_sound_voices()
{
    return voicesOfKind;
}

void start_sound()
{
    listen_to_play(hear);
    raised = {};
    audible = false;
    sound_close();
}

void follow_game_with_sound()
{
    const bool now = game_audible();
    if (now && !audible) {
        sound_set_volume(static_cast<int>(soundVolume));
        sound_open(play_sound_effects(), play_sound_voices());
    }
    if (audible && !now) {
        if (ended_game_held())
            sound_finish();
        else
            sound_rest();
    }
    audible = now;
    // What play raised while it could not be heard is not heard later.
    if (!audible) raised = {};
}

void sound_after_tick()
{
    follow_game_with_sound();
    if (!audible) return;
    // A burst of the same event in one tick is heard once: the copies would
    // start together and only sound louder.
    for (int e = 0; e < PLAY_EVENT_COUNT; ++e)
        if (raised[e] && e != effect_of(PlayEvent::Thrusting)) sound_play(e);
    sound_hold(effect_of(PlayEvent::Thrusting), raised[effect_of(PlayEvent::Thrusting)]);
    raised = {};
}
