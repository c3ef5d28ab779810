// The mixer behind pm/sound.h: the effects as samples, a fixed pool of
// voices, and what the program's thread hands to the audio thread.
//
// Two threads meet here, and neither ever waits for the other:
// - the program's thread asks for sounds (mixer_start, mixer_hold,
//   mixer_silence): a start goes into a ring that only this thread fills,
//   a held loop is a bit of one atomic word, a silence raises an atomic
//   count;
// - the audio thread (mixer_render, in the device's callback) empties the
//   ring, reads the word and the count, and alone touches the voices.
// Everything else is set up before the audio thread starts and only read
// afterwards.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "pm/dev/sound.h"

// A start on its way to the audio thread. `silences` is the silence count
// when it was asked for: a start that a later silence overtook is dropped.
struct SoundStart {
    uint32_t silences;
    int effect;
};

// A ring of one writer and one reader without a lock. Each side writes only
// its own index; the writer publishes its index (release) after it has
// filled the slot, the reader reads it (acquire) before the slot, and the
// other way round for freeing slots.
struct StartQueue {
    static constexpr uint32_t size = 64;  // a power of two; a full ring drops the start
    std::array<SoundStart, size> ring = {};
    std::atomic<uint32_t> written{0};  // moved on by the program's thread only
    std::atomic<uint32_t> taken{0};    // moved on by the audio thread only
    uint32_t dropped = 0;              // starts a full ring could not take (program's thread)
};

struct Voice {
    int effect = -1;  // -1: free
    uint32_t position = 0;
    uint32_t started = 0;   // serial of the start: the smallest is the oldest
    float gain = 1.0f;
    float gainStep = 0.0f;  // per frame; below 0 the voice is fading out
    // What the voice played when a new sound took it, fading out quickly
    // beside the new one, so that the taking does not click.
    int tailEffect = -1;
    uint32_t tailPosition = 0;
    float tailGain = 0.0f;
};

struct Mixer {
    // Set up by mixer_prepare, read-only while the audio thread runs.
    std::vector<std::vector<float>> samples;  // of each effect
    std::vector<unsigned char> kindOf;        // of each effect
    uint32_t loops = 0;                       // bit e: effect e loops
    std::array<int, SOUND_MAX_KINDS + 1> firstVoice = {};  // kind k: firstVoice[k] .. firstVoice[k + 1] - 1
    std::vector<int> attackFrames;            // of each effect
    int rate = 48000;

    // Crossing from the program's thread.
    StartQueue starts;
    std::atomic<uint32_t> silences{0};  // raised by every silence
    std::atomic<uint32_t> held{0};      // bit e: looping effect e is held
    std::atomic<int> volume{100};       // percent of the mix that is written

    // The audio thread's own.
    std::vector<Voice> voices;
    uint32_t silencesHeard = 0;
    uint32_t serial = 0;
    int leadIn = 0;          // frames of silence still to be played before any sound
    float peak = 0.0f;       // the limiter's memory of the loudest recent sample
    std::vector<float> sum;  // one buffer of the mix before the limiter
};

// Synthesises `effects` at `rate` and lays out the voices: kind k gets
// voicesOfKind[k] of them. At most SOUND_MAX_EFFECTS effects and
// SOUND_MAX_KINDS kinds are taken. Called while no audio thread runs.
void mixer_prepare(Mixer& mixer, std::span<const SoundEffect> effects, std::span<const unsigned char> voicesOfKind,
                   int rate);
// Frees every voice and forgets what was asked for: a fresh start for the
// next audio thread. Called while none runs.
void mixer_reset(Mixer& mixer);
// Makes the first few milliseconds that the next audio thread mixes silence,
// whatever is asked for: the start of a device that has just opened. Called
// while none runs.
void mixer_lead_in(Mixer& mixer);

// The program's thread. None of these waits or allocates. An effect outside
// the table is refused here, before it could reach the audio thread.
void mixer_start(Mixer& mixer, int effect);
void mixer_hold(Mixer& mixer, int effect, bool held);
// Lets go of every held loop; what else plays goes on to its end.
void mixer_let_go(Mixer& mixer);
// Scales everything written from the next buffer on to `percent` (0..100)
// of the limited mix.
void mixer_set_volume(Mixer& mixer, int percent);
void mixer_silence(Mixer& mixer);

// The audio thread: the next `frames` frames of `channels` interleaved 16-bit
// samples (the same sound in every channel). Never allocates once the mix
// buffer has grown to the device's buffer size.
void mixer_render(Mixer& mixer, int16_t* out, int frames, int channels);
// Voices that are sounding, the fading ones included (audio thread, tests).
int mixer_voices_playing(const Mixer& mixer);
