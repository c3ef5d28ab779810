#include "pm/dev/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double pi = 3.14159265358979323846;
// Each note of a tune rises and falls over this long, so that the notes are
// heard apart and no step of pitch clicks.
constexpr double noteEdgeSeconds = 0.004;
// A loop's end is blended into its start over this long.
constexpr double loopBlendSeconds = 0.02;

// The layer's own noise, a 32-bit xorshift: the game's random source is
// never touched by sound.
struct Noise {
    uint32_t state = 0x2545F491u;
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// The pitch frame by frame: a glide that rises or falls by the same ratio in
// every frame, or the notes of a tune, each a step of the same ratio.
struct Pitch {
    double hz;
    double ratio;     // per frame, or per note
    double noteFrames = 0.0;  // 0 for a glide
    double nextNote = 0.0;

    Pitch(const SoundEffect& effect, int frames)
    {
        const double from = std::max(1.0, static_cast<double>(effect.fromHz));
        const double to = std::max(1.0, static_cast<double>(effect.toHz));
        hz = from;
        if (effect.steps == 0) {
            ratio = std::pow(to / from, 1.0 / frames);
        } else {
            ratio = effect.steps > 1 ? std::pow(to / from, 1.0 / (effect.steps - 1)) : 1.0;
            noteFrames = static_cast<double>(frames) / effect.steps;
            nextNote = noteFrames;
        }
    }

    // The pitch of frame `i`, called for every frame in order; past the end
    // (a loop's blend) it stays where it ended.
    double at(int i, int frames)
    {
        if (i >= frames) return hz;
        if (noteFrames == 0.0) {
            const double now = hz;
            hz *= ratio;
            return now;
        }
        if (i >= nextNote) {
            hz *= ratio;
            nextNote += noteFrames;
        }
        return hz;
    }
};

// Level of a one-shot at frame `i` of `frames`: a straight rise over the
// attack, then a fall that slows as it nears nothing, like a struck thing.
double envelope_at(int i, int frames, int attackFrames)
{
    if (i < attackFrames) return static_cast<double>(i) / attackFrames;
    const double left = 1.0 - static_cast<double>(i - attackFrames) / std::max(1, frames - attackFrames);
    return left * left;
}

// The rise and fall of the note that frame `i` is in.
double note_edge_at(const SoundEffect& effect, int i, int frames, int rate)
{
    if (effect.steps < 2) return 1.0;
    const double noteFrames = static_cast<double>(frames) / effect.steps;
    const double inNote = std::fmod(static_cast<double>(i), noteFrames);
    const double edge = noteEdgeSeconds * rate;
    return std::clamp(std::min(inNote, noteFrames - inNote) / edge, 0.0, 1.0);
}

struct Oscillator {
    double phase = 0.0;  // 0..1 of a period
    Noise noise;
    float held = 0.0f;   // noise: the value before the last draw and after it
    float drawn = 0.0f;

    // The next sample of `wave` at `hz`, and the phase moved on by a frame.
    float step(Waveform wave, double hz, int rate)
    {
        float value = 0.0f;
        switch (wave) {
        case Waveform::Square: value = phase < 0.5 ? 1.0f : -1.0f; break;
        case Waveform::Triangle: value = static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0); break;
        case Waveform::Sawtooth: value = static_cast<float>(2.0 * phase - 1.0); break;
        case Waveform::Sine: value = static_cast<float>(std::sin(2.0 * pi * phase)); break;
        // Drawn at the pitch and joined by straight lines: the lower the
        // pitch, the duller the noise.
        case Waveform::Noise: value = held + (drawn - held) * static_cast<float>(phase); break;
        }
        phase += hz / rate;
        while (phase >= 1.0) {
            phase -= 1.0;
            held = drawn;
            drawn = noise.next();
        }
        return value;
    }
};

}  // namespace

int frames_of(unsigned ms, int rate)
{
    return std::max(1, static_cast<int>(static_cast<long long>(ms) * rate / 1000));
}

std::vector<float> synthesise(const SoundEffect& effect, int rate)
{
    const int frames = frames_of(effect.lengthMs, rate);
    // A loop is made longer by the blend, whose extra frames then fade into
    // its start.
    const int blend = effect.loop ? std::min(frames / 2, static_cast<int>(loopBlendSeconds * rate)) : 0;
    const int attackFrames = frames_of(effect.attackMs, rate);
    Oscillator oscillator;
    oscillator.drawn = oscillator.noise.next();
    Pitch pitch(effect, frames);
    std::vector<float> samples(frames + blend);
    for (int i = 0; i < frames + blend; ++i) {
        const double level = effect.loop ? 1.0 : envelope_at(i, frames, attackFrames);
        const float value = oscillator.step(effect.wave, pitch.at(i, frames), rate);
        samples[i] = static_cast<float>(value * level * note_edge_at(effect, i, frames, rate) * effect.volume);
    }
    for (int i = 0; i < blend; ++i) {
        const float w = static_cast<float>(i) / blend;
        samples[i] = samples[i] * w + samples[frames + i] * (1.0f - w);
    }
    samples.resize(frames);
    if (!effect.loop) samples.back() = 0.0f;
    return samples;
}
