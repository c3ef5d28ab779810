// Sound effects on the audio device, for the game beside os2.h. The game
// describes its effects in a table, opens the device with it and then asks
// for an effect by its place in that table; the layer synthesises every
// effect when the device opens (no sound files) and mixes what plays. No
// toolkit type appears here.
//
// Every call is made on the program's one thread, and none of them waits for
// the sound: the mixing runs on the audio device's own thread.
#pragma once

#include <span>

enum class Waveform : unsigned char { Square, Triangle, Sawtooth, Sine, Noise, Roar };

// One effect. The pitch glides from `fromHz` to `toHz` over the length, or
// moves there in `steps` notes of equal length (a small tune); for noise the
// pitch is how often a new value is drawn, so a low one rumbles. A roar is
// noise heard through a band whose middle wanders at random between `fromHz`
// and `toHz`, its level trembling a little: a rough, broad sound without a
// pitch, that never repeats within its length (an engine). The sound rises
// over `attackMs` and dies away by `lengthMs`. A looping effect plays its
// `lengthMs` over and over at a steady level while it is held, rising over
// `attackMs` when it starts and falling over as long when it is let go.
struct SoundEffect {
    Waveform wave;
    float fromHz;
    float toHz;
    unsigned char steps;  // 0: a smooth glide
    unsigned short attackMs;
    unsigned short lengthMs;
    float volume;         // peak, as a part of full scale
    unsigned char kind;   // effects of one kind share its voices
    bool loop;
};

// Largest table the layer takes: effects and kinds.
constexpr int SOUND_MAX_EFFECTS = 32;
constexpr int SOUND_MAX_KINDS = 8;

// Opens the audio device for `effects`, synthesised for it at the first
// opening (and again only for another table or rate); the effects of kind k
// share voicesOfKind[k] voices, and a new sound takes the oldest of them when
// all are busy. Returns false when there is no audio device (no sound server,
// no driver, no card): then the program runs silently and every other call
// does nothing. Says nothing to the user either way. After a failure the
// device is not tried again (and the call returns false at once) until a
// minute has passed or the machine shows an audio device or sound server
// that it did not have. While the device is open (or resting or finishing,
// below), a call keeps it open and returns true.
bool sound_open(std::span<const SoundEffect> effects, std::span<const unsigned char> voicesOfKind);
// Closes the device at once; nothing is heard and nothing is mixed any more.
void sound_close();
// Silences everything (sound_silence) and closes the device a quarter of a
// second later, once the fade has been heard, unless sound_open comes first:
// a device that is not open costs nothing while nothing is to be heard.
void sound_rest();
// Lets what plays end by itself: held loops are let go at once, nothing new
// starts, and the device closes once the longest effect of the table has had
// time to end, unless sound_open comes first. A sound_rest or sound_silence
// meanwhile silences at once.
void sound_finish();
bool sound_is_open();

// Starts effect `effect` (its place in the table). A looping effect is held
// instead (sound_hold). Ignored while the device is closed, resting or
// finishing, and while a frame of the program is minimised.
void sound_play(int effect);
// Keeps the looping effect `effect` playing while `held` is true; false lets
// it fade out. Holding what already plays changes nothing.
void sound_hold(int effect, bool held);
// Sets the volume of everything heard, from 0 (nothing) to 100 (as the table
// says); outside that range the nearest end. Holds from the device's next
// buffer on, and for later openings. Starts at 100.
void sound_set_volume(int percent);
// Silences every sound at once: the device plays nothing from its next
// buffer on, after a fade of a few milliseconds, and held loops are let go.
void sound_silence();
