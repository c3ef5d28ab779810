// The two threads of the sound meeting in the mixer: the program's thread
// asking for sounds while an audio thread mixes, as fast as both can. Run in
// every build, and in a build of its own under ThreadSanitizer, which sees
// any access to the ring or the voices that the atomics do not order.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "pm/dev/sound_mixer.h"

namespace {

constexpr int rate = 48000;

constexpr SoundEffect effects[] = {
    // wave               from Hz  to Hz  steps  attack  length  volume  kind  loop
    {Waveform::Square,     800,    400,   0,     1,      10,     0.2f,   0,    false},
    {Waveform::Triangle,   600,    300,   0,     1,      15,     0.2f,   0,    false},
    {Waveform::Noise,     2000,    500,   0,     1,      20,     0.2f,   0,    false},
    {Waveform::Sine,       440,    440,   0,     1,       5,     0.2f,   0,    false},
    {Waveform::Noise,      300,    300,   0,     5,      50,     0.2f,   1,    true },
};
constexpr unsigned char voices[] = {4, 1};
constexpr int oneShots = 4;
constexpr int loopEffect = 4;

// An audio thread that mixes small buffers until told to stop, and then
// mixes once more, so that it has taken every start asked for before.
class AudioThread {
public:
    explicit AudioThread(Mixer& mixer)
        : thread_([this, &mixer] {
              std::vector<int16_t> out(64 * 2);
              while (!stop_.load(std::memory_order_acquire)) mixer_render(mixer, out.data(), 64, 2);
              mixer_render(mixer, out.data(), 64, 2);
          })
    {
    }
    ~AudioThread() { join(); }
    void join()
    {
        stop_.store(true, std::memory_order_release);
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(SoundThreads, EveryStartIsEitherPlayedOrCountedAsDropped)
{
    Mixer mixer;
    mixer_prepare(mixer, effects, voices, rate);
    constexpr uint32_t starts = 20000;
    {
        AudioThread audio(mixer);
        for (uint32_t i = 0; i < starts; ++i) {
            mixer_start(mixer, static_cast<int>(i % oneShots));
            if (i % 16 == 0) std::this_thread::yield();
        }
        audio.join();
    }
    // Every start the ring took was played (a voice's serial counts them);
    // the rest were dropped and counted.
    EXPECT_EQ(mixer.serial + mixer.starts.dropped, starts);
    EXPECT_GT(mixer.serial, 0u);
    EXPECT_EQ(mixer.starts.written.load(), mixer.starts.taken.load());
}

TEST(SoundThreads, LoopsAndSilencesCrossWhileStartsDo)
{
    Mixer mixer;
    mixer_prepare(mixer, effects, voices, rate);
    {
        AudioThread audio(mixer);
        for (int i = 0; i < 20000; ++i) {
            mixer_start(mixer, i % oneShots);
            if (i % 7 == 0) mixer_hold(mixer, loopEffect, i % 14 == 0);
            if (i % 500 == 499) mixer_silence(mixer);
            if (i % 16 == 0) std::this_thread::yield();
        }
        mixer_silence(mixer);
        audio.join();
    }
    EXPECT_EQ(mixer.held.load(), 0u);
    EXPECT_EQ(mixer.silencesHeard, mixer.silences.load()) << "the audio thread heard the last silence";
}

}  // namespace
