#include "pm/dev/sound_pulse.h"

#include <pthread.h>
#include <pulse/pulseaudio.h>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <thread>
#include <vector>

namespace {

constexpr int channels = 2;
constexpr int frameBytes = channels * static_cast<int>(sizeof(int16_t));
// The thread wakes this often, mixes what the stream has room for and writes
// it: 50 wake-ups a second during play, each mixing about 20 ms. The
// server's own messages never wake it; they wait for its next round.
constexpr int periodMs = 20;
// The stream holds this much: a period, and 10 ms that the thread may be
// late by without the sound breaking up. A sound that starts waits at most a
// period for the thread and then about those 10 ms for what was queued
// before it.
constexpr int queuedMs = 30;
// The server tells how much it has played in steps of this much, so that the
// thread's idea of the room in the stream is never far out; with early
// requests the sink plays in steps as small.
constexpr int stepMs = 4;
// A connection that has not come up by then is taken as no server.
constexpr int connectMs = 1000;

struct PulseOutput {
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    Mixer* mixer = nullptr;
    int rate = 48000;
    std::thread thread;
    std::atomic<bool> stop{false};
};

PulseOutput output;

long long now_ns()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Runs what the server has sent, and sends what is waiting, without waiting.
void dispatch()
{
    for (int round = 0; round < 32 && pa_mainloop_iterate(output.loop, 0, nullptr) > 0; ++round) {
    }
}

// Runs the main loop, waiting, until `ready` holds, the connection fails or
// the time is up.
template <typename Ready>
bool wait_until(Ready ready)
{
    const long long deadline = now_ns() + connectMs * 1000000LL;
    while (!ready()) {
        if (pa_context_get_state(output.context) == PA_CONTEXT_FAILED ||
            pa_context_get_state(output.context) == PA_CONTEXT_TERMINATED)
            return false;
        if (output.stream && pa_stream_get_state(output.stream) == PA_STREAM_FAILED) return false;
        const long long left = deadline - now_ns();
        if (left <= 0) return false;
        if (pa_mainloop_prepare(output.loop, static_cast<int>(left / 1000)) < 0 || pa_mainloop_poll(output.loop) < 0 ||
            pa_mainloop_dispatch(output.loop) < 0)
            return false;
    }
    return true;
}

bool stream_lost()
{
    return pa_context_get_state(output.context) != PA_CONTEXT_READY ||
           pa_stream_get_state(output.stream) != PA_STREAM_READY;
}

// The output's thread: every period, what the stream has room for.
void fill_stream()
{
    pthread_setname_np(pthread_self(), "QuarnSound");
    const int most = output.rate * queuedMs * 4 / 1000;
    std::vector<int16_t> buffer(static_cast<size_t>(most) * channels);
    const long long period = periodMs * 1000000LL;
    long long next = now_ns();
    while (!output.stop.load(std::memory_order_acquire)) {
        dispatch();
        if (stream_lost()) break;  // the server went away: silent until the device opens again
        const size_t room = pa_stream_writable_size(output.stream);
        int frames = room == static_cast<size_t>(-1) ? 0 : static_cast<int>(room / frameBytes);
        if (frames > most) frames = most;
        if (frames > 0) {
            mixer_render(*output.mixer, buffer.data(), frames, channels);
            if (pa_stream_write(output.stream, buffer.data(), static_cast<size_t>(frames) * frameBytes, nullptr, 0,
                                PA_SEEK_RELATIVE) < 0)
                break;
            dispatch();
        }
        next += period;
        const long long now = now_ns();
        if (next < now) next = now;  // late by more than a period: no catching up in a burst
        const timespec until = {static_cast<time_t>(next / 1000000000LL), static_cast<long>(next % 1000000000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
        }
    }
}

void disconnect()
{
    if (output.stream) {
        pa_stream_disconnect(output.stream);
        pa_stream_unref(output.stream);
        output.stream = nullptr;
    }
    if (output.context) {
        pa_context_disconnect(output.context);
        pa_context_unref(output.context);
        output.context = nullptr;
    }
    if (output.loop) {
        pa_mainloop_free(output.loop);
        output.loop = nullptr;
    }
}

uint32_t bytes_of(int ms, int rate)
{
    return static_cast<uint32_t>(rate * ms / 1000 * frameBytes);
}

}  // namespace

bool pulse_open(Mixer& mixer, int rate)
{
    output.loop = pa_mainloop_new();
    if (!output.loop) return false;
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Quarn Blitzvane");
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    output.context = pa_context_new_with_proplist(pa_mainloop_get_api(output.loop), "Quarn Blitzvane", properties);
    pa_proplist_free(properties);
    // No server is started for the game: without one it plays through SDL's
    // other drivers, or silently.
    if (!output.context || pa_context_connect(output.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        !wait_until([] { return pa_context_get_state(output.context) == PA_CONTEXT_READY; })) {
        disconnect();
        return false;
    }
    const pa_sample_spec format = {PA_SAMPLE_S16NE, static_cast<uint32_t>(rate), channels};
    output.stream = pa_stream_new(output.context, "Sound effects", &format, nullptr);
    pa_buffer_attr attributes;
    attributes.maxlength = static_cast<uint32_t>(-1);
    attributes.tlength = bytes_of(queuedMs, rate);
    attributes.prebuf = static_cast<uint32_t>(-1);
    attributes.minreq = bytes_of(stepMs, rate);
    attributes.fragsize = static_cast<uint32_t>(-1);
    // Early requests keep the whole of `queuedMs` in the stream and let the
    // sink play in small steps; adjusting the latency instead would give the
    // sink a part of it and leave the stream less than a period.
    if (!output.stream ||
        pa_stream_connect_playback(output.stream, nullptr, &attributes, PA_STREAM_EARLY_REQUESTS, nullptr, nullptr) < 0 ||
        !wait_until([] { return pa_stream_get_state(output.stream) == PA_STREAM_READY; })) {
        disconnect();
        return false;
    }
    output.mixer = &mixer;
    output.rate = rate;
    output.stop.store(false);
    output.thread = std::thread(fill_stream);
    return true;
}

void pulse_close()
{
    if (!output.loop) return;
    output.stop.store(true, std::memory_order_release);
    if (output.thread.joinable()) output.thread.join();
    disconnect();
}
