// What each effect of the game sounds like, rendered through the real mixer
// at the device's rate: how it starts and ends, what the engine is made of,
// and how the effects stand to each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "app/sound.h"
#include "pm/dev/sound_mixer.h"

namespace {

constexpr int rate = 48000;
constexpr int buffer = 512;
constexpr double fullScale = 32768.0;

// The mono samples of what the mixer writes, as parts of full scale.
std::vector<double> render(Mixer& mixer, int frames)
{
    // Two interleaved samples for each frame, hence the doubled size and offsets.
    std::vector<int16_t> out(frames * 2);
    // Rendered in pieces of at most 512 frames: 4800 frames take nine full pieces and one of 192.
    for (int done = 0; done < frames; done += buffer)
        mixer_render(mixer, out.data() + done * 2, std::min(buffer, frames - done), 2);
    std::vector<double> mono(frames);
    // Only the first channel of each frame is kept.
    for (int i = 0; i < frames; ++i) mono[i] = out[i * 2] / fullScale;
    return mono;
}

double rms_dbfs(const std::vector<double>& samples)
{
    double sum = 0.0;
    for (double s : samples) sum += s * s;
    // The tiny addend keeps the logarithm finite: pure silence reads -300 dB. A full-scale sine
    // has a mean square of 0.5 and reads about -3 dB. The vector must not be empty.
    return 10.0 * std::log10(sum / samples.size() + 1e-30);
}

double peak_of(const std::vector<double>& samples)
{
    double peak = 0.0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Two second-order high-pass sections at `hz`: what is left above it.
std::vector<double> above(std::vector<double> samples, double hz)
{
    const double w = 2.0 * M_PI * hz / rate;
    // The quality factor of 1/sqrt(2) makes each section a Butterworth filter, 3 dB down at `hz`,
    // so the two together are 6 dB down there.
    const double alpha = std::sin(w) / (2.0 * M_SQRT1_2);
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 + std::cos(w)) / 2.0 / a0, b1 = -(1.0 + std::cos(w)) / a0, b2 = b0;
    const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
    for (int pass = 0; pass < 2; ++pass) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        // `samples` is the function's own copy and is filtered in place. The second pass runs over
        // the output of the first, with its history cleared.
        for (double& s : samples) {
            const double y = b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            // The input must be saved before `s` is overwritten with the output.
            x1 = s;
            y2 = y1;
            y1 = y;
            s = y;
        }
    }
    return samples;
}

// In-place radix-2 transform; the size must be a power of two. The inverse is not divided by the
// size, so its results are n times too large.
void fft(std::vector<std::complex<double>>& a, bool inverse)
{
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, with `j` as the reversal of `i`: of 8 elements, 1
    // changes places with 4 and 3 with 6. Swapping only when i < j keeps a pair from being swapped
    // back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2.0 * M_PI / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The largest normalised autocorrelation of `samples` at any lag from
// `fromLag` to `toLag` frames (each lag's sum divided by its overlap).
double largest_autocorrelation(const std::vector<double>& samples, size_t fromLag, size_t toLag, size_t* at)
{
    // Padding with zeros to at least twice the length keeps the end of the sound from wrapping
    // round onto its start. Four seconds, 192000 samples, give a size of 524288.
    size_t n = 1;
    while (n < samples.size() * 2) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < samples.size(); ++i) a[i] = samples[i];
    fft(a, false);
    // The inverse transform of the power spectrum is the autocorrelation, which yields the sums
    // for all lags at once.
    for (auto& x : a) x = std::norm(x);
    fft(a, true);
    // Carries the same factor n from the unscaled inverse as each lag's sum, so the factor cancels
    // in the quotient.
    const double zero = a[0].real() / samples.size();
    double largest = -1.0;
    for (size_t lag = fromLag; lag <= toLag; ++lag) {
        // Without the division by the overlap, a perfect repeat after 2 of 4 seconds would read
        // only 0.5. `toLag` must stay below the sample count, or the overlap reaches zero.
        const double r = a[lag].real() / (samples.size() - lag) / zero;
        if (r > largest) {
            largest = r;
            *at = lag;
        }
    }
    return largest;
}

// Each test gets a new fixture object and so a mixer of its own, but effects started within one
// test share it.
class GameEffects : public testing::Test {
protected:
    void SetUp() override { mixer_prepare(mixer, play_sound_effects(), play_sound_voices(), rate); }

    // The whole of a one-shot, or a held loop over `heldMs` and its fall.
    std::vector<double> whole(int effect, int heldMs = 300)
    {
        const SoundEffect& e = play_sound_effects()[effect];
        mixer_start(mixer, effect);
        // The extra 20 ms take in the silence after the end: an effect of 100 ms is rendered as
        // 120 ms, or 5760 frames.
        if (!e.loop) return render(mixer, (e.lengthMs + 20) * rate / 1000);
        std::vector<double> samples = render(mixer, heldMs * rate / 1000);
        // A loop falls only once it is let go; the next 100 ms catch that fall.
        mixer_hold(mixer, effect, false);
        const std::vector<double> fall = render(mixer, rate / 10);
        samples.insert(samples.end(), fall.begin(), fall.end());
        return samples;
    }

    Mixer mixer;
};

TEST_F(GameEffects, NoEffectJumpsFromOrIntoSilence)
{
    for (int effect = 0; effect < PLAY_EVENT_COUNT; ++effect) {
        SCOPED_TRACE(effect);
        const std::vector<double> samples = whole(effect);
        const auto first = std::find_if(samples.begin(), samples.end(), [](double s) { return s != 0.0; });
        // Searching from the back finds the last sample that is not silent, wherever the effect
        // ends within the rendered stretch.
        const auto last = std::find_if(samples.rbegin(), samples.rend(), [](double s) { return s != 0.0; });
        ASSERT_NE(first, samples.end()) << "the effect is heard";
        // 0.01 of full scale is about 328 steps of the 16-bit range, or -40 dB.
        EXPECT_LE(std::abs(*first), 0.01) << "its first sample";
        EXPECT_LE(std::abs(*last), 0.01) << "its last sample";
        EXPECT_EQ(samples.back(), 0.0) << "it has ended";
    }
}

TEST_F(GameEffects, TheEngineIsBroadAndNeverRepeatsWithinSeconds)
{
    const int engine = effect_of(PlayEvent::Thrusting);
    mixer_start(mixer, engine);
    render(mixer, rate / 10);  // past its rise
    const std::vector<double> held = render(mixer, rate * 4);
    EXPECT_GE(rms_dbfs(above(held, 150.0)), -35.0) << "what laptop speakers can play";
    // A difference of -3 dB is half the power, and the -10 dB below is a tenth of it.
    EXPECT_GE(rms_dbfs(above(held, 150.0)) - rms_dbfs(held), -3.0) << "most of its energy lies above 150 Hz";
    EXPECT_LE(rms_dbfs(above(held, 4000.0)) - rms_dbfs(held), -10.0) << "and little of it above 4 kHz";
    size_t at = 0;
    // Lags under 50 ms are left out, since any sound resembles itself at very short shifts. At the
    // longest lag, 2 seconds, half of the held stretch still overlaps.
    const double largest = largest_autocorrelation(held, rate / 20, rate * 2, &at);
    EXPECT_LT(largest, 0.5) << "at a lag of " << 1000.0 * at / rate << " ms";
    RecordProperty("rms_dbfs", std::to_string(rms_dbfs(held)));
    RecordProperty("above_150_hz_dbfs", std::to_string(rms_dbfs(above(held, 150.0))));
    RecordProperty("above_4_khz_dbfs", std::to_string(rms_dbfs(above(held, 4000.0))));
    RecordProperty("largest_autocorrelation", std::to_string(largest));
    RecordProperty("at_lag_ms", std::to_string(1000.0 * at / rate));

    // It starts and stops within a few milliseconds.
    mixer_hold(mixer, engine, false);
    const std::vector<double> fall = render(mixer, rate / 20);
    const auto last = std::find_if(fall.rbegin(), fall.rend(), [](double s) { return s != 0.0; });
    // The distance counts the samples up to and including the last one that is not zero, at most
    // 960 for 20 ms. It is 0 if the engine falls silent at once.
    EXPECT_LE(std::distance(last, fall.rend()), rate * 20 / 1000);
}

TEST_F(GameEffects, TheExplosionAndTheFanfaresStandOutFromTheShots)
{
    const double shot = peak_of(whole(effect_of(PlayEvent::PlayerShot)));
    for (PlayEvent event : {PlayEvent::ShipDestroyed, PlayEvent::LevelStart, PlayEvent::LevelCleared,
                            PlayEvent::GameOver}) {
        SCOPED_TRACE(static_cast<int>(event));
        // 3 dB in amplitude is a factor of about 1.41: against a shot peaking at 0.2, these must
        // reach about 0.283.
        EXPECT_GE(20.0 * std::log10(peak_of(whole(effect_of(event))) / shot), 3.0);
    }
}

}  // namespace
