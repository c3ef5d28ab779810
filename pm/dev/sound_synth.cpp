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
        case Waveform::Roar: break;  // made by roar(), not by an oscillator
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

// A roar: the layer's noise through a band-pass filter whose middle drifts
// towards a new place drawn at random every `driftSeconds`, gliding there
// over about `glideSeconds`, and whose level trembles by up to `trembleDepth`
// towards values drawn every `trembleSeconds`. Nothing in it is periodic, so
// its loop is heard to repeat only after its whole length.
constexpr double driftSeconds = 0.13;
constexpr double glideSeconds = 0.18;
constexpr double bandQ = 0.8;
constexpr double trembleSeconds = 0.035;
constexpr double trembleDepth = 0.3;
// The filter follows the drift in steps of this many frames.
constexpr int retuneFrames = 32;

struct BandPass {
    double b0 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    // A band of constant peak gain around `hz`.
    void tune(double hz, int rate)
    {
        const double w = 2.0 * pi * hz / rate;
        const double alpha = std::sin(w) / (2.0 * bandQ);
        const double a0 = 1.0 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double step(double x)
    {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// `frames` frames of roar between -1 and 1.
std::vector<float> roar(const SoundEffect& effect, int rate, int frames)
{
    const double low = std::max(20.0, static_cast<double>(std::min(effect.fromHz, effect.toHz)));
    const double high = std::min(0.45 * rate, static_cast<double>(std::max(effect.fromHz, effect.toHz)));
    Noise noise;
    auto unit = [&noise] { return 0.5 * (noise.next() + 1.0); };  // 0..1
    auto somewhere = [&] { return low * std::pow(high / low, unit()); };
    const int driftFrames = std::max(1, static_cast<int>(driftSeconds * rate));
    const int trembleFrames = std::max(1, static_cast<int>(trembleSeconds * rate));
    const double glide = 1.0 - std::exp(-static_cast<double>(retuneFrames) / (glideSeconds * rate));
    double middle = somewhere();
    double target = somewhere();
    double trembleFrom = 0.0;
    double trembleTo = noise.next();
    BandPass band;
    std::vector<float> samples(frames);
    double peak = 0.0;
    for (int i = 0; i < frames; ++i) {
        if (i % driftFrames == 0) target = somewhere();
        if (i % retuneFrames == 0) {
            middle += (target - middle) * glide;
            band.tune(middle, rate);
        }
        if (i % trembleFrames == 0) {
            trembleFrom = trembleTo;
            trembleTo = noise.next();
        }
        const double along = static_cast<double>(i % trembleFrames) / trembleFrames;
        const double level = 1.0 + trembleDepth * (trembleFrom + (trembleTo - trembleFrom) * along);
        const double value = band.step(noise.next()) * level;
        samples[i] = static_cast<float>(value);
        peak = std::max(peak, std::abs(value));
    }
    if (peak > 0.0)
        for (float& sample : samples) sample = static_cast<float>(sample / peak);
    return samples;
}

// `frames` frames of a waveform that an oscillator makes, between -1 and 1.
std::vector<float> oscillate(const SoundEffect& effect, int rate, int lengthFrames, int frames)
{
    Oscillator oscillator;
    oscillator.drawn = oscillator.noise.next();
    Pitch pitch(effect, lengthFrames);
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i) samples[i] = oscillator.step(effect.wave, pitch.at(i, lengthFrames), rate);
    return samples;
}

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
    std::vector<float> samples = effect.wave == Waveform::Roar ? roar(effect, rate, frames + blend)
                                                               : oscillate(effect, rate, frames, frames + blend);
    for (int i = 0; i < frames + blend; ++i) {
        const double level = effect.loop ? 1.0 : envelope_at(i, frames, attackFrames);
        samples[i] = static_cast<float>(samples[i] * level * note_edge_at(effect, i, frames, rate) * effect.volume);
    }
    for (int i = 0; i < blend; ++i) {
        const float w = static_cast<float>(i) / blend;
        samples[i] = samples[i] * w + samples[frames + i] * (1.0f - w);
    }
    samples.resize(frames);
    if (!effect.loop) samples.back() = 0.0f;
    return samples;
}
