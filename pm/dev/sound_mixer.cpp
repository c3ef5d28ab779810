#include "pm/dev/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pm/dev/sound_synth.h"

namespace {

// The mix is made in pieces of at most this many frames, so that its buffer
// is allocated once, before the audio thread starts.
constexpr int renderChunk = 1024;
// A silence fades everything out over this long: soon enough to be heard as
// "at once", long enough not to click.
constexpr float silenceFadeSeconds = 0.004f;
// What a voice played when a new sound took it fades over this long.
constexpr float tailFadeSeconds = 0.003f;
// A device that has just opened plays this long a silence before any sound:
// a sound server may lose the first few milliseconds of a stream that
// starts, and they are then silence, not a sound's attack.
constexpr int leadInMs = 15;
// The limiter keeps every sample within this part of full scale, whatever
// plays at once: a sample above it lowers the gain at once, and the gain comes
// back over about the release time once the mix is quieter again.
constexpr float limiterCeiling = 0.7f;
constexpr float limiterReleaseSeconds = 0.1f;

bool queue_push(StartQueue& queue, SoundStart start)
{
    const uint32_t written = queue.written.load(std::memory_order_relaxed);
    if (written - queue.taken.load(std::memory_order_acquire) == StartQueue::size) {
        ++queue.dropped;
        return false;
    }
    queue.ring[written % StartQueue::size] = start;
    queue.written.store(written + 1, std::memory_order_release);
    return true;
}

bool queue_pop(StartQueue& queue, SoundStart* start)
{
    const uint32_t taken = queue.taken.load(std::memory_order_relaxed);
    if (taken == queue.written.load(std::memory_order_acquire)) return false;
    *start = queue.ring[taken % StartQueue::size];
    queue.taken.store(taken + 1, std::memory_order_release);
    return true;
}

float per_frame(const Mixer& mixer, float seconds)
{
    return 1.0f / std::max(1.0f, seconds * static_cast<float>(mixer.rate));
}

bool loops(const Mixer& mixer, int effect)
{
    return (mixer.loops >> effect & 1u) != 0;
}

void fade_everything(Mixer& mixer)
{
    const float step = per_frame(mixer, silenceFadeSeconds);
    for (Voice& voice : mixer.voices)
        if (voice.effect >= 0) voice.gainStep = -step;
}

// A free voice of the effect's kind, else the one that started first.
Voice* voice_for(Mixer& mixer, int effect)
{
    const int kind = mixer.kindOf[effect];
    Voice* oldest = nullptr;
    for (int v = mixer.firstVoice[kind]; v < mixer.firstVoice[kind + 1]; ++v) {
        Voice& voice = mixer.voices[v];
        if (voice.effect < 0) return &voice;
        if (!oldest || voice.started < oldest->started) oldest = &voice;
    }
    return oldest;
}

void start_voice(Mixer& mixer, int effect)
{
    Voice* voice = voice_for(mixer, effect);
    if (!voice) return;  // a kind without voices
    if (voice->effect >= 0) {
        voice->tailEffect = voice->effect;
        voice->tailPosition = voice->position;
        voice->tailGain = voice->gain;
    }
    voice->effect = effect;
    voice->position = 0;
    voice->started = ++mixer.serial;
    // A one-shot carries its own rise; a loop rises here, since its samples
    // are the steady sound.
    const bool loop = loops(mixer, effect);
    voice->gain = loop ? 0.0f : 1.0f;
    voice->gainStep = loop ? 1.0f / static_cast<float>(mixer.attackFrames[effect]) : 0.0f;
}

// Starts a held loop that is not sounding and lets go of one that is no longer
// held.
void follow_loops(Mixer& mixer, uint32_t held)
{
    for (int effect = 0; effect < static_cast<int>(mixer.samples.size()); ++effect) {
        if (!loops(mixer, effect)) continue;
        Voice* sounding = nullptr;
        for (Voice& voice : mixer.voices)
            if (voice.effect == effect && voice.gainStep >= 0.0f) sounding = &voice;
        const bool wanted = (held >> effect & 1u) != 0;
        if (wanted && !sounding) start_voice(mixer, effect);
        if (!wanted && sounding) sounding->gainStep = -1.0f / static_cast<float>(mixer.attackFrames[effect]);
    }
}

// What the program's thread asked for since the last buffer, in its order.
void take_requests(Mixer& mixer)
{
    const uint32_t silences = mixer.silences.load(std::memory_order_acquire);
    if (silences != mixer.silencesHeard) {
        fade_everything(mixer);
        mixer.silencesHeard = silences;
    }
    SoundStart start;
    while (queue_pop(mixer.starts, &start)) {
        const auto later = static_cast<int32_t>(start.silences - mixer.silencesHeard);
        if (later < 0) continue;  // asked for before a silence that came since
        if (later > 0) {
            // A silence came between our look at the count and this start.
            fade_everything(mixer);
            mixer.silencesHeard = start.silences;
        }
        start_voice(mixer, start.effect);
    }
    follow_loops(mixer, mixer.held.load(std::memory_order_acquire));
}

// Adds one voice's next `frames` frames to `sum`; false when it is silent.
bool mix_voice(Mixer& mixer, Voice& voice, float* sum, int frames)
{
    const bool sounding = voice.effect >= 0 || voice.tailEffect >= 0;
    if (voice.tailEffect >= 0) {
        const std::vector<float>& samples = mixer.samples[voice.tailEffect];
        const bool loop = loops(mixer, voice.tailEffect);
        const float step = per_frame(mixer, tailFadeSeconds);
        for (int i = 0; i < frames; ++i) {
            if (voice.tailPosition >= samples.size()) {
                if (!loop) break;
                voice.tailPosition = 0;
            }
            sum[i] += samples[voice.tailPosition++] * voice.tailGain;
            voice.tailGain -= step;
            if (voice.tailGain <= 0.0f) break;
        }
        if (voice.tailGain <= 0.0f || voice.tailPosition >= samples.size()) voice.tailEffect = -1;
    }
    if (voice.effect >= 0) {
        const std::vector<float>& samples = mixer.samples[voice.effect];
        const bool loop = loops(mixer, voice.effect);
        for (int i = 0; i < frames; ++i) {
            if (voice.position >= samples.size()) {
                if (!loop) {
                    voice.effect = -1;
                    break;
                }
                voice.position = 0;
            }
            sum[i] += samples[voice.position++] * voice.gain;
            voice.gain = std::min(1.0f, voice.gain + voice.gainStep);
            if (voice.gain <= 0.0f) {
                voice.effect = -1;
                break;
            }
        }
    }
    return sounding;
}

// The limiter, the volume, then 16-bit samples in every channel.
void limit_and_write(Mixer& mixer, const float* sum, int16_t* out, int frames, int channels, float volume)
{
    const float release = std::exp(-1.0f / (limiterReleaseSeconds * static_cast<float>(mixer.rate)));
    for (int i = 0; i < frames; ++i) {
        const float x = sum[i];
        mixer.peak = std::max(std::abs(x), mixer.peak * release);
        const float y = mixer.peak > limiterCeiling ? x * (limiterCeiling / mixer.peak) : x;
        const auto value = static_cast<int16_t>(y * volume * 32767.0f);
        for (int c = 0; c < channels; ++c) *out++ = value;
    }
}

}  // namespace

void mixer_prepare(Mixer& mixer, std::span<const SoundEffect> effects, std::span<const unsigned char> voicesOfKind,
                   int rate)
{
    mixer.rate = rate;
    mixer.samples.clear();
    mixer.kindOf.clear();
    mixer.attackFrames.clear();
    mixer.loops = 0;
    for (size_t e = 0; e < effects.size() && e < SOUND_MAX_EFFECTS; ++e) {
        const SoundEffect& effect = effects[e];
        mixer.samples.push_back(synthesise(effect, rate));
        mixer.kindOf.push_back(std::min<unsigned char>(effect.kind, SOUND_MAX_KINDS - 1));
        mixer.attackFrames.push_back(frames_of(effect.attackMs, rate));
        if (effect.loop) mixer.loops |= 1u << e;
    }
    int next = 0;
    for (int k = 0; k < SOUND_MAX_KINDS; ++k) {
        mixer.firstVoice[k] = next;
        if (k < static_cast<int>(voicesOfKind.size())) next += voicesOfKind[k];
    }
    mixer.firstVoice[SOUND_MAX_KINDS] = next;
    mixer.voices.assign(next, Voice{});
    mixer.sum.assign(renderChunk, 0.0f);
    mixer_reset(mixer);
}

void mixer_reset(Mixer& mixer)
{
    for (Voice& voice : mixer.voices) voice = Voice{};
    mixer.serial = 0;
    mixer.peak = 0.0f;
    mixer.held.store(0);
    mixer.silencesHeard = mixer.silences.load();
    mixer.starts.written.store(0);
    mixer.starts.taken.store(0);
    mixer.starts.dropped = 0;
    mixer.leadIn = 0;
}

void mixer_lead_in(Mixer& mixer)
{
    mixer.leadIn = frames_of(leadInMs, mixer.rate);
}

void mixer_start(Mixer& mixer, int effect)
{
    if (effect < 0 || effect >= static_cast<int>(mixer.samples.size())) return;
    if (loops(mixer, effect)) {
        mixer_hold(mixer, effect, true);
        return;
    }
    // Dropped when the ring is full: the audio thread has not run for a while,
    // and a late sound is worse than a missing one.
    queue_push(mixer.starts, {mixer.silences.load(std::memory_order_relaxed), effect});
}

void mixer_hold(Mixer& mixer, int effect, bool held)
{
    if (effect < 0 || effect >= static_cast<int>(mixer.samples.size()) || !loops(mixer, effect)) return;
    if (held)
        mixer.held.fetch_or(1u << effect, std::memory_order_release);
    else
        mixer.held.fetch_and(~(1u << effect), std::memory_order_release);
}

void mixer_let_go(Mixer& mixer)
{
    mixer.held.store(0, std::memory_order_release);
}

void mixer_set_volume(Mixer& mixer, int percent)
{
    mixer.volume.store(std::clamp(percent, 0, 100), std::memory_order_relaxed);
}

void mixer_silence(Mixer& mixer)
{
    mixer.held.store(0, std::memory_order_relaxed);
    mixer.silences.fetch_add(1, std::memory_order_release);
}

void mixer_render(Mixer& mixer, int16_t* out, int frames, int channels)
{
    take_requests(mixer);
    const float volume = static_cast<float>(mixer.volume.load(std::memory_order_relaxed)) / 100.0f;
    if (mixer.leadIn > 0) {
        const int n = std::min(frames, mixer.leadIn);
        std::memset(out, 0, sizeof(int16_t) * n * channels);
        mixer.leadIn -= n;
        out += n * channels;
        frames -= n;
    }
    while (frames > 0) {
        const int n = std::min(frames, renderChunk);
        float* sum = mixer.sum.data();
        std::fill(sum, sum + n, 0.0f);
        bool sounding = false;
        for (Voice& voice : mixer.voices) sounding = mix_voice(mixer, voice, sum, n) || sounding;
        if (sounding) {
            limit_and_write(mixer, sum, out, n, channels, volume);
        } else {
            // Nothing plays: zeros, without the limiter's work.
            std::memset(out, 0, sizeof(int16_t) * n * channels);
            mixer.peak = 0.0f;
        }
        out += n * channels;
        frames -= n;
    }
}

int mixer_voices_playing(const Mixer& mixer)
{
    int playing = 0;
    for (const Voice& voice : mixer.voices)
        if (voice.effect >= 0 || voice.tailEffect >= 0) ++playing;
    return playing;
}
