// Sound: effects synthesised from their parameters, the mixer's voices,
// limiter, silence and loops, and the device on SDL's disk driver and on no
// driver at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "pm/dev/sound.h"
#include "pm/dev/sound_mixer.h"
#include "pm/dev/sound_synth.h"
#include "pm/dev/testing.h"
#include "pm/os2.h"
#include "tests/support/disk_audio.h"
#include "tests/support/pm_fixture.h"
#include "tests/support/pulse_server.h"

namespace {

// Tests sound at three depths: the samples synthesise() makes from a SoundEffect, a Mixer rendered
// by hand, and the sound_ calls on an opened device. A mixer test prepares the mixer with an
// effect table and a voice count for each kind, asks for starts, holds or silences, then renders;
// starts wait in a ring until a render takes them, so the order of requests and renders is what is
// being tested. No audio thread runs there, which makes the results exact. Device tests look at
// frame positions in the disk driver's file, or at a recording from a pulse server, and allow
// slack for output already under way.
constexpr int rate = 48000;
// About 10.7 ms at 48 kHz, longer than the 193 frames of silenceFade, so a silence finishes its
// fade within one buffer.
constexpr int buffer = 512;
// The mixer's fade at a silence, in frames at 48 kHz, with a frame to spare.
constexpr int silenceFade = rate * 4 / 1000 + 1;
constexpr float ceiling = 0.7f * 32767.0f;

// A glide from 400 down to 200 Hz that ends by itself. The kind is an index into the voice counts
// given to mixer_prepare, so a test that uses kind 1 must pass at least two counts.
SoundEffect one_shot(Waveform wave, unsigned short lengthMs = 200, float volume = 0.5f, unsigned char kind = 0)
{
    return {wave, 400.0f, 200.0f, 0, 5, lengthMs, volume, kind, false};
}

// The pitch is the same at both ends, so going round again brings no jump in pitch. Its 400 ms
// make 19200 samples at 48 kHz.
SoundEffect loop_of(Waveform wave, unsigned char kind = 0)
{
    return {wave, 170.0f, 170.0f, 0, 40, 400, 0.3f, kind, true};
}

float peak_of(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Counts sign changes between neighbours in [from, to). Zero counts as positive, so -1, 0, 1 is
// one crossing and not two. The loop starts at from + 1 because it looks back one sample.
int zero_crossings(const std::vector<float>& samples, size_t from, size_t to)
{
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    return crossings;
}

// Renders the next stretch of sound as interleaved stereo, two samples a frame. Each call moves
// the mixer on, so successive calls hear successive parts.
std::vector<int16_t> render(Mixer& mixer, int frames)
{
    std::vector<int16_t> out(frames * 2);
    mixer_render(mixer, out.data(), frames, 2);
    return out;
}

// Takes a frame number, not a sample index, and doubles it for the two channels. It must not lie
// beyond the last frame.
std::vector<int16_t> tail(const std::vector<int16_t>& samples, int fromFrame)
{
    return {samples.begin() + fromFrame * 2, samples.end()};
}

class WaveformCase : public testing::TestWithParam<Waveform> {};

TEST_P(WaveformCase, AOneShotStartsAndEndsAtZeroWithinItsVolume)
{
    const SoundEffect effect = one_shot(GetParam(), 200, 0.5f);
    const std::vector<float> samples = synthesise(effect, rate);
    ASSERT_EQ(samples.size(), static_cast<size_t>(rate / 5));
    EXPECT_EQ(samples.front(), 0.0f);
    EXPECT_EQ(samples.back(), 0.0f);
    EXPECT_LE(peak_of(samples), 0.5f);
    // The lower bound, half the volume asked for, catches a waveform that comes out nearly silent
    // and would pass the upper bound.
    EXPECT_GT(peak_of(samples), 0.25f);
    EXPECT_EQ(synthesise(effect, rate), samples) << "the same effect gives the same samples";
}

TEST_P(WaveformCase, ALoopRunsOnIntoItsStartWithoutAJump)
{
    const std::vector<float> samples = synthesise(loop_of(GetParam()), rate);
    ASSERT_EQ(samples.size(), static_cast<size_t>(rate * 4 / 10));
    // The loop's seam is no larger a step than the sound takes anywhere else.
    float largestStep = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    // When the loop repeats, the last sample is followed by the first, so this difference is the
    // step heard at the seam.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    EXPECT_GT(peak_of(samples), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Sound, WaveformCase,
                         testing::Values(Waveform::Square, Waveform::Triangle, Waveform::Sawtooth, Waveform::Sine,
                                         Waveform::Noise, Waveform::Roar));

TEST(SoundSynth, AGlideMovesThePitchAndATuneMovesItInNotes)
{
    // A second of square wave, counted by its zero crossings (two a period).
    SoundEffect glide = {Waveform::Square, 200.0f, 800.0f, 0, 1, 1000, 0.5f, 0, false};
    const std::vector<float> rising = synthesise(glide, rate);
    EXPECT_LT(zero_crossings(rising, 0, rate / 4) * 2, zero_crossings(rising, rate * 3 / 4, rate));

    SoundEffect tune = glide;
    tune.steps = 3;  // 200, 400 and 800 Hz, a third of a second each
    const std::vector<float> notes = synthesise(tune, rate);
    const int third = rate / 3;
    for (int note = 0; note < 3; ++note) {
        // Doubles with each note: 200, 400, 800. The counted window is 16000 - 1600 = 14400
        // frames, so note 0 should cross zero 2 * 200 * 14400 / 48000 = 120 times, and the next
        // two 240 and 480 times.
        const int hz = 200 << note;
        // Only the middle of the note: its edges fade through zero.
        EXPECT_NEAR(zero_crossings(notes, note * third + rate / 60, (note + 1) * third - rate / 60),
                    2.0 * hz * (third - rate / 30) / rate, 2.0)
            << "note " << note;
    }
}

TEST(SoundMixer, ManySoundsAtOnceNeverClip)
{
    std::vector<SoundEffect> loud;
    for (Waveform wave : {Waveform::Square, Waveform::Sawtooth, Waveform::Noise, Waveform::Triangle, Waveform::Sine})
        for (int copy = 0; copy < 2; ++copy) loud.push_back(one_shot(wave, 500, 1.0f));
    // All ten effects are of kind 0 and get a voice each, so none is cut short to make room and
    // all of them add up.
    const unsigned char voices[] = {10};
    Mixer mixer;
    mixer_prepare(mixer, loud, voices, rate);
    for (int e = 0; e < 10; ++e) mixer_start(mixer, e);
    // The sounds last 500 ms, or rate / 2 frames; the extra buffer lets each one end, so that no
    // voice is left playing.
    const std::vector<int16_t> out = render(mixer, rate / 2 + buffer);
    EXPECT_EQ(mixer_voices_playing(mixer), 0);
    int16_t peak = 0;
    for (int16_t s : out) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_LE(peak, ceiling + 1.0f);
    // The limiter must not turn the sum down further than needed: the peak has to reach at least
    // 90% of the ceiling, about 20643.
    EXPECT_GT(peak, ceiling * 0.9f);
}

TEST(SoundMixer, ANewSoundTakesTheOldestVoiceOfItsKind)
{
    const SoundEffect effects[] = {one_shot(Waveform::Square, 1000), one_shot(Waveform::Sine, 1000),
                                   one_shot(Waveform::Noise, 1000), one_shot(Waveform::Triangle, 1000, 0.5f, 1)};
    // Kind 0 gets voices 0 and 1, kind 1 gets voice 2.
    const unsigned char voices[] = {2, 1};
    Mixer mixer;
    mixer_prepare(mixer, effects, voices, rate);
    // Effect 3 is of kind 1 and comes before effect 2, so it must not use up a voice of kind 0.
    // Effect 2 then finds both voices of its kind busy. The four buffers span only 43 ms of sounds
    // that last a second, so none has ended by itself.
    for (int effect : {0, 1, 3, 2}) {
        mixer_start(mixer, effect);
        render(mixer, buffer);
    }
    ASSERT_EQ(mixer.voices.size(), 3u);
    // Kind 0: the third sound took the first one's voice, which fades it out.
    EXPECT_EQ(mixer.voices[0].effect, 2);
    EXPECT_EQ(mixer.voices[0].tailEffect, -1) << "the taken sound has faded by the end of the buffer";
    EXPECT_EQ(mixer.voices[1].effect, 1);
    // Kind 1 keeps its own voice.
    EXPECT_EQ(mixer.voices[2].effect, 3);
}

TEST(SoundMixer, ASilenceIsHeardFromTheNextBufferOn)
{
    // The square wave lasts two seconds and the loop has no end, so any quiet in the few buffers
    // below is the work of mixer_silence.
    const SoundEffect effects[] = {one_shot(Waveform::Square, 2000), loop_of(Waveform::Noise, 1)};
    const unsigned char voices[] = {2, 1};
    Mixer mixer;
    mixer_prepare(mixer, effects, voices, rate);
    mixer_start(mixer, 0);
    mixer_hold(mixer, 1, true);
    EXPECT_TRUE(any_sound(render(mixer, buffer)));

    mixer_silence(mixer);
    const std::vector<int16_t> next = render(mixer, buffer);
    EXPECT_TRUE(any_sound(next)) << "a fade, not a click";
    EXPECT_FALSE(any_sound(tail(next, silenceFade)));
    EXPECT_EQ(mixer_voices_playing(mixer), 0);
    EXPECT_EQ(mixer.held.load(), 0u) << "a silence lets go of the held loops";
    EXPECT_FALSE(any_sound(render(mixer, buffer)));

    // A start asked for before a silence that overtakes it is never heard;
    // one asked for after it is.
    mixer_start(mixer, 0);
    mixer_silence(mixer);
    EXPECT_FALSE(any_sound(render(mixer, buffer)));
    mixer_start(mixer, 0);
    EXPECT_TRUE(any_sound(render(mixer, buffer)));
}

TEST(SoundMixer, AHeldLoopPlaysUntilLetGo)
{
    const SoundEffect effects[] = {loop_of(Waveform::Noise)};
    const unsigned char voices[] = {1};
    Mixer mixer;
    mixer_prepare(mixer, effects, voices, rate);
    mixer_start(mixer, 0);  // starting a loop holds it
    EXPECT_EQ(mixer.held.load(), 1u);
    // A second of sound, far longer than the loop itself.
    for (int b = 0; b < rate / buffer; ++b) ASSERT_TRUE(any_sound(render(mixer, buffer))) << "buffer " << b;
    mixer_hold(mixer, 0, true);
    EXPECT_EQ(mixer_voices_playing(mixer), 1) << "holding what plays starts nothing more";

    mixer_hold(mixer, 0, false);
    // It fades over 50 ms.
    const std::vector<int16_t> release = render(mixer, rate / 10);
    EXPECT_TRUE(any_sound(release));
    EXPECT_FALSE(any_sound(tail(release, rate / 20 + 1)));
    EXPECT_EQ(mixer_voices_playing(mixer), 0);
}

TEST(SoundMixer, AFullRingDropsWhatItCannotHoldAndCountsIt)
{
    const SoundEffect effects[] = {one_shot(Waveform::Square, 100)};
    const unsigned char voices[] = {1};
    Mixer mixer;
    mixer_prepare(mixer, effects, voices, rate);
    // Nothing is rendered between these starts, so the ring is never emptied and takes only its
    // first StartQueue::size.
    for (int i = 0; i < 1000; ++i) mixer_start(mixer, 0);
    EXPECT_EQ(mixer.starts.dropped, 1000u - StartQueue::size);
    EXPECT_TRUE(any_sound(render(mixer, buffer)));
    EXPECT_EQ(mixer.serial, StartQueue::size) << "every start the ring held was played";
    // Both are running counts that are not set back when starts are taken; their difference is the
    // number still waiting.
    EXPECT_EQ(mixer.starts.written.load() - mixer.starts.taken.load(), 0u);
    mixer_start(mixer, 0);
    EXPECT_EQ(mixer.starts.written.load() - mixer.starts.taken.load(), 1u) << "the ring takes starts again";
    EXPECT_EQ(mixer.starts.dropped, 1000u - StartQueue::size);
}

TEST(SoundMixer, AnEffectOutsideTheTableNeverReachesTheAudioThread)
{
    const SoundEffect effects[] = {one_shot(Waveform::Square, 100), loop_of(Waveform::Noise, 1)};
    const unsigned char voices[] = {1, 1};
    Mixer mixer;
    mixer_prepare(mixer, effects, voices, rate);
    // One below the table, one just past its two entries, the layer's own limit and one far
    // beyond.
    for (int effect : {-1, 2, SOUND_MAX_EFFECTS, 1000}) {
        mixer_start(mixer, effect);
        mixer_hold(mixer, effect, true);
    }
    EXPECT_EQ(mixer.starts.written.load(), 0u) << "nothing entered the ring";
    EXPECT_EQ(mixer.held.load(), 0u);
    EXPECT_FALSE(any_sound(render(mixer, buffer)));
}

TEST(SoundMixer, TheVolumeScalesEverythingWritten)
{
    const SoundEffect effects[] = {one_shot(Waveform::Square, 100, 0.5f)};
    const unsigned char voices[] = {1};
    // Builds a new mixer for each volume, so that every measurement starts from the same state. At
    // volume 0.5 the sound peaks at 16384 at most, under the ceiling, which keeps the limiter out
    // of the comparison.
    auto loudest = [&effects, &voices](int percent) {
        Mixer mixer;
        mixer_prepare(mixer, effects, voices, rate);
        mixer_set_volume(mixer, percent);
        mixer_start(mixer, 0);
        int peak = 0;
        for (int16_t s : render(mixer, rate / 10)) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    };
    const int full = loudest(100);
    EXPECT_GT(full, 10000);
    EXPECT_NEAR(loudest(50), full / 2, 2);
    EXPECT_EQ(loudest(0), 0);
    EXPECT_EQ(loudest(-20), 0) << "below the range: nothing";
    EXPECT_EQ(loudest(250), full) << "above it: the full level";
}

TEST(SoundMixer, AfterALeadInTheFirstFewMillisecondsAreSilence)
{
    const SoundEffect effects[] = {one_shot(Waveform::Square, 100)};
    const unsigned char voices[] = {1};
    Mixer mixer;
    mixer_prepare(mixer, effects, voices, rate);
    mixer_lead_in(mixer);
    mixer_start(mixer, 0);
    const std::vector<int16_t> out = render(mixer, buffer * 4);
    // rate / 100 is 480 frames, doubled to 960 samples for the two channels.
    EXPECT_FALSE(any_sound({out.begin(), out.begin() + rate / 100 * 2})) << "10 ms of silence";
    EXPECT_TRUE(any_sound(tail(out, rate / 50))) << "and the sound after it";
}

// The layer's device, opened with a table of two effects.
constexpr SoundEffect deviceEffects[] = {
    {Waveform::Square, 800.0f, 400.0f, 0, 2, 300, 0.3f, 0, false},
    {Waveform::Noise, 170.0f, 170.0f, 0, 40, 400, 0.2f, 1, true},
};
// Two voices for kind 0 and one for kind 1. The tests below rely on effect 0 ending by itself and
// on effect 1 being a loop that can be held.
constexpr unsigned char deviceVoices[] = {2, 1};

TEST(SoundDevice, WithoutADriverNothingIsOpenedAndEveryCallIsHarmless)
{
    DiskAudio disk;  // for the restoring of the driver afterwards
    setenv("SDL_AUDIODRIVER", "none", 1);
    EXPECT_FALSE(sound_open(deviceEffects, deviceVoices));
    EXPECT_FALSE(sound_is_open());
    sound_play(0);
    sound_hold(1, true);
    sound_silence();
    EXPECT_FALSE(PmQuerySoundHeld(1));
    sound_close();
    EXPECT_FALSE(disk.file_exists());
}

TEST(SoundDevice, AFailedOpeningIsTriedAgainAfterAMinuteOrOnANewDevice)
{
    // Static, because the lambda given as the clock captures nothing and could not read an
    // ordinary local. The unit is milliseconds.
    static long long now = 0;
    PmSetSoundClock([] { return now; });
    DiskAudio disk;  // for the restoring of the driver afterwards
    setenv("SDL_AUDIODRIVER", "none", 1);
    // The count runs on from earlier tests, so only differences from this value are checked.
    const ULONG before = PmQuerySoundOpenings();
    EXPECT_FALSE(sound_open(deviceEffects, deviceVoices));
    EXPECT_EQ(PmQuerySoundOpenings(), before + 1);
    now += 59 * 1000;
    EXPECT_FALSE(sound_open(deviceEffects, deviceVoices));
    EXPECT_EQ(PmQuerySoundOpenings(), before + 1) << "not tried again within the minute";
    // Brings the clock to exactly 60 seconds after the failure, the first moment at which a new
    // try is allowed.
    now += 1000;
    EXPECT_FALSE(sound_open(deviceEffects, deviceVoices));
    EXPECT_EQ(PmQuerySoundOpenings(), before + 2) << "tried again after it";

    // A sound server that starts: its socket appears.
    char runtime[] = "/tmp/quarn-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
    // Copied, because the setenv below may invalidate the pointer that getenv returned. The
    // pointer itself is used afterwards only to tell whether the variable was set.
    const std::string saved = savedRuntime ? savedRuntime : "";
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    // The clock stands still from here on, so each further opening comes from a change in the
    // surroundings and not from the minute passing.
    EXPECT_FALSE(sound_open(deviceEffects, deviceVoices));
    EXPECT_EQ(PmQuerySoundOpenings(), before + 3) << "another runtime folder";
    EXPECT_FALSE(sound_open(deviceEffects, deviceVoices));
    EXPECT_EQ(PmQuerySoundOpenings(), before + 3);
    const std::string pulse = std::string(runtime) + "/pulse";
    mkdir(pulse.c_str(), 0700);
    // An empty plain file is enough: its appearance causes a new try, which still fails because no
    // server listens there.
    std::fclose(std::fopen((pulse + "/native").c_str(), "w"));
    EXPECT_FALSE(sound_open(deviceEffects, deviceVoices));
    EXPECT_EQ(PmQuerySoundOpenings(), before + 4) << "a sound server's socket appeared";
    // Removed from the inside out, since rmdir takes only empty directories.
    std::remove((pulse + "/native").c_str());
    rmdir(pulse.c_str());
    rmdir(runtime);
    if (savedRuntime)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");

    // Another driver asked for is tried at once, and opens.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_TRUE(sound_open(deviceEffects, deviceVoices));
    sound_close();
    PmSetSoundClock(nullptr);
}

TEST(SoundDevice, TheDiskDriverWritesWhatPlaysAndNothingElse)
{
    DiskAudio disk;
    ASSERT_TRUE(sound_open(deviceEffects, deviceVoices));
    EXPECT_TRUE(sound_open(deviceEffects, deviceVoices)) << "opening again keeps the open device";
    EXPECT_FALSE(any_sound(disk.frames_after(0, rate / 10))) << "nothing played yet";

    // Noted before the start, so that the stretch examined cannot miss the beginning of the sound.
    long now = disk.frames();
    sound_play(0);
    EXPECT_TRUE(any_sound(disk.frames_after(now, rate / 2)));
    sound_hold(1, true);
    EXPECT_TRUE(PmQuerySoundHeld(1));

    now = disk.frames();
    sound_silence();
    EXPECT_FALSE(PmQuerySoundHeld(1));
    // The slack passes over what was already on its way when the silence was asked for. The held
    // loop would otherwise go on sounding, so the quiet after it is due to sound_silence.
    EXPECT_FALSE(any_sound(disk.frames_after(now + AUDIO_SLACK_FRAMES, rate / 5)));

    sound_close();
    EXPECT_FALSE(sound_is_open());
    const long closed = disk.frames();
    sound_play(0);
    EXPECT_EQ(disk.frames(), closed) << "a closed device writes nothing more";
}

TEST(SoundDevice, OnAPulseAudioServerTheGamesOwnStreamPlaysWhatIsAskedFor)
{
    DiskAudio disk;  // for the restoring of the driver afterwards
    unsetenv("SDL_AUDIODRIVER");
    PulseServer server;
    if (!server.running()) GTEST_SKIP() << "no pulseaudio to start";
    ASSERT_TRUE(sound_open(deviceEffects, deviceVoices));
    sound_play(0);
    // Gives the stream's thread about five seconds to empty the ring and stops as soon as it has.
    for (int wait = 0; wait < 5000 && PmQuerySoundWaiting() != 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(PmQuerySoundWaiting(), 0u) << "the stream's thread takes the starts";
    EXPECT_FALSE(disk.file_exists()) << "SDL's driver was not used";
    sound_hold(1, true);  // a loop, so that the sink has something to play when it is recorded
    const std::vector<int16_t> recorded = server.record_until_sound(5);
    EXPECT_TRUE(any_sound(recorded)) << "the sink played the sound";
    sound_close();
    EXPECT_FALSE(sound_is_open());
}

TEST(SoundDevice, ARestingDeviceFallsSilentAndClosesUnlessOpenedAgain)
{
    test_anchor_block();
    DiskAudio disk;
    ASSERT_TRUE(sound_open(deviceEffects, deviceVoices));
    sound_play(0);
    sound_hold(1, true);
    sound_rest();
    EXPECT_TRUE(sound_is_open()) << "its fade is still to be played";
    EXPECT_FALSE(PmQuerySoundHeld(1));
    ASSERT_TRUE(sound_open(deviceEffects, deviceVoices)) << "opening again keeps it";
    disk.frames_after(disk.frames(), rate * 2);  // longer than the rest, at the file's pace
    // Lets a close that is still pending run now. If opening again had not cancelled the rest, the
    // device would be closed here.
    process_test_events();
    EXPECT_TRUE(sound_is_open());

    sound_play(0);
    sound_rest();
    // This time nothing opens the device again, so the rest runs its course: quiet once the slack
    // has passed, then closed. The sound_play that follows must not reopen it.
    EXPECT_TRUE(disk.silent_until_closed(disk.frames() + AUDIO_SLACK_FRAMES));
    sound_play(0);
    EXPECT_FALSE(sound_is_open());
}

TEST(SoundDevice, NothingIsHeardWhileAFrameIsMinimised)
{
    DiskAudio disk;
    const HWND client = open_test_client(200, 200);
    const HWND frame = WinQueryWindow(client, QW_PARENT);
    ASSERT_TRUE(sound_open(deviceEffects, deviceVoices));
    sound_hold(1, true);
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_MINIMIZE);
    process_test_events();
    EXPECT_FALSE(PmQuerySoundHeld(1)) << "minimising silences what plays";
    // Taken after the minimising has been processed, so the stretch checked below covers the play
    // and the hold asked for while minimised.
    const long minimised = disk.frames();
    sound_play(0);
    sound_hold(1, true);
    EXPECT_FALSE(PmQuerySoundHeld(1));
    EXPECT_FALSE(any_sound(disk.frames_after(minimised + AUDIO_SLACK_FRAMES, rate / 5)));

    WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE);
    process_test_events();
    const long restored = disk.frames();
    sound_play(0);
    EXPECT_TRUE(any_sound(disk.frames_after(restored, rate / 2)));
    close_test_client(client);
}

}  // namespace
