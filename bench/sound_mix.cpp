// What the sound costs the audio thread: mixing one frame tick (31 ms of
// audio, 1488 frames at 48 kHz, stereo) with eight voices playing, against
// the tick's own 31 ms, beside the same tick with nothing playing; and what
// synthesising the game's effects costs when the device opens.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "app/sound.h"
#include "pm/dev/sound_mixer.h"

namespace {

constexpr int rate = 48000;
constexpr int channels = 2;
constexpr int tickFrames = rate * 31 / 1000;
constexpr double tickSeconds = 0.031;

// Eight long effects of one kind with eight voices, so that all eight keep
// sounding: one of each waveform and a loop, as in play.
constexpr SoundEffect longEffects[] = {
    // wave                from Hz  to Hz  steps  attack  length  volume  kind  loop
    {Waveform::Square,     1200,    300,    0,     1,    4000,    0.08f,  0,    false},
    {Waveform::Sawtooth,    520,    160,    0,     1,    4000,    0.08f,  0,    false},
    {Waveform::Noise,       900,    110,    0,     2,    4000,    0.30f,  0,    false},
    {Waveform::Noise,      1600,    240,    0,     2,    4000,    0.26f,  0,    false},
    {Waveform::Noise,      3200,    600,    0,     1,    4000,    0.22f,  0,    false},
    {Waveform::Triangle,    220,    880,    0,     2,    4000,    0.16f,  0,    false},
    {Waveform::Sine,        660,   1320,    3,     2,    4000,    0.18f,  0,    false},
    {Waveform::Noise,       170,    170,    0,    40,     400,    0.12f,  0,    true },
};
constexpr unsigned char eightVoices[] = {8};

void start_all(Mixer& mixer)
{
    for (int e = 0; e < 8; ++e) mixer_start(mixer, e);
}

void BM_MixTickEightVoices(benchmark::State& state)
{
    Mixer mixer;
    mixer_prepare(mixer, longEffects, eightVoices, rate);
    std::vector<int16_t> out(tickFrames * channels);
    start_all(mixer);
    mixer_render(mixer, out.data(), 1, channels);
    for (auto _ : state) {
        if (mixer_voices_playing(mixer) < 8) {
            state.PauseTiming();
            start_all(mixer);
            mixer_render(mixer, out.data(), 1, channels);
            state.ResumeTiming();
        }
        mixer_render(mixer, out.data(), tickFrames, channels);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of audio mixed per second of work: its inverse is the share
    // of the tick's budget that mixing the tick takes.
    state.counters["realtime"] = benchmark::Counter(tickSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixTickEightVoices);

void BM_MixTickSilent(benchmark::State& state)
{
    Mixer mixer;
    mixer_prepare(mixer, play_sound_effects(), play_sound_voices(), rate);
    std::vector<int16_t> out(tickFrames * channels);
    for (auto _ : state) {
        mixer_render(mixer, out.data(), tickFrames, channels);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["realtime"] = benchmark::Counter(tickSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixTickSilent);

// The start's share: every effect of the game synthesised at the device rate.
void BM_SynthesiseGameEffects(benchmark::State& state)
{
    for (auto _ : state) {
        Mixer mixer;
        mixer_prepare(mixer, play_sound_effects(), play_sound_voices(), rate);
        benchmark::DoNotOptimize(mixer.samples.data());
    }
}
BENCHMARK(BM_SynthesiseGameEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
