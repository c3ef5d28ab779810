// The sound device: one output, opened on the program's thread, mixed on an
// audio thread of its own. On a PulseAudio server (or PipeWire's stand-in)
// the output is a stream of ours (pm/dev/sound_pulse.h), filled at a pace
// that keeps both the wake-ups and the delay of a sound small; anywhere else
// it is SDL2's audio subsystem, whose callback mixes on SDL's audio thread.
// That thread is the only second thread of the program, and nothing the
// program's thread does waits for it: sounds reach it through the mixer's
// lock-free ring and atomic words (pm/dev/sound_mixer.h), never through a
// lock. Only opening and closing the device wait, for the driver and for the
// audio thread to end; while nothing is to be heard the device rests, closed.
#include <QCoreApplication>
#include <QTimer>
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pm/dev/sound.h"
#include "pm/dev/sound_mixer.h"
#include "pm/dev/sound_pulse.h"
#include "pm/dev/testing.h"
#include "pm/win/win.h"

namespace {

constexpr int deviceRate = 48000;
constexpr Uint8 deviceChannels = 2;
// About 11 ms at 48 kHz: a third of a frame tick, so that a sound starts soon
// after the tick that asked for it and a silence is heard at once.
constexpr Uint16 bufferFrames = 512;
// A resting device closes this long after its silence: the fade has long been
// played, and a pause that ends at once keeps the device.
constexpr int restMs = 250;
// After a failed opening the device is tried again only this long after it,
// or sooner when the machine shows an audio device or sound server that it
// did not have then: starting the audio subsystem costs more than a game
// start should, and without a device it fails the same way every time.
constexpr long long retryMs = 60 * 1000;

struct SoundDevice {
    bool open = false;
    bool onPulse = false;       // our own stream on a PulseAudio server
    SDL_AudioDeviceID id = 0;  // else SDL's device
    int rate = deviceRate;
    int channels = deviceChannels;
    // Made at the first opening and kept for the run, with the samples of the
    // table it was prepared for, so that the audio thread never sees it go.
    Mixer* mixer = nullptr;
    const SoundEffect* table = nullptr;
    size_t tableSize = 0;
    int preparedRate = 0;
    int longestMs = 0;       // the longest one-shot of the table, or fall of a loop
    QTimer* rest = nullptr;  // closes a resting device
    bool resting = false;    // silenced or finishing: nothing new is heard
    int volume = 100;        // percent
};

SoundDevice device;

// The last failed opening: when, and what the machine had to play on then.
struct Failure {
    bool failed = false;
    long long atMs = 0;
    std::string devices;
};

Failure failure;

long long steady_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

long long (*soundClock)() = steady_ms;

void add_env(std::string& seen, const char* name)
{
    const char* value = std::getenv(name);
    seen += name;
    seen += '=';
    seen += value ? value : "";
    seen += '\n';
}

// What the machine has to play sound on, in a few words: the ALSA device
// nodes, the sound servers' sockets and the variables that pick a driver or
// a server. A new card, a server that starts or another driver asked for
// changes it.
std::string audio_devices_seen()
{
    namespace fs = std::filesystem;
    std::string seen;
    std::error_code error;
    std::vector<std::string> nodes;
    for (const auto& entry : fs::directory_iterator("/dev/snd", error)) nodes.push_back(entry.path().filename());
    std::sort(nodes.begin(), nodes.end());
    for (const std::string& node : nodes) seen += node + '\n';
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (fs::exists(std::string(runtime) + socket, error)) seen += std::string(socket) + '\n';
    }
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "AUDIODEV", "PULSE_SERVER", "XDG_RUNTIME_DIR"})
        add_env(seen, name);
    return seen;
}

// Whether an opening is worth trying: never failed, failed a while ago, or
// failed on a machine that had less to play on than it has now.
bool worth_trying()
{
    if (!failure.failed) return true;
    return soundClock() - failure.atMs >= retryMs || audio_devices_seen() != failure.devices;
}

void remember_failure()
{
    failure = {true, soundClock(), audio_devices_seen()};
}

int openings = 0;  // tries to open the device, for the tests

void stop_resting()
{
    if (device.rest) device.rest->stop();
    device.resting = false;
}

// Closes the device `ms` from now unless it is opened again first.
void close_after(int ms)
{
    device.resting = true;
    if (!QCoreApplication::instance()) {
        sound_close();
        return;
    }
    if (!device.rest) {
        device.rest = new QTimer;  // lives for the run, like the toolkit application
        device.rest->setSingleShot(true);
        QObject::connect(device.rest, &QTimer::timeout, [] { sound_close(); });
    }
    device.rest->start(ms);
}

void SDLCALL fill_buffer(void* userdata, Uint8* stream, int bytes)
{
    auto* open = static_cast<SoundDevice*>(userdata);
    const int frameBytes = static_cast<int>(sizeof(int16_t)) * open->channels;
    mixer_render(*open->mixer, reinterpret_cast<int16_t*>(stream), bytes / frameBytes, open->channels);
}

void quiet_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its configuration errors to stderr when the machine has no
// sound card, where a player would take them for a fault of the game. Its
// error handler is replaced by one that keeps quiet; the library stays loaded
// for the rest of the run, so the handler holds for SDL's use of it too.
void quiet_alsa()
{
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quiet_alsa_error);
}

bool open_device()
{
    SDL_AudioSpec want = {};
    want.freq = deviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = deviceChannels;
    want.samples = bufferFrames;
    want.callback = fill_buffer;
    want.userdata = &device;
    SDL_AudioSpec have = {};
    device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device.id && have.freq != 44100 && have.freq != 48000) {
        // The device runs at another rate: SDL converts ours to it.
        SDL_CloseAudioDevice(device.id);
        device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (!device.id) return false;
    device.rate = have.freq;
    device.channels = have.channels;
    return true;
}

// Whether SDL would play through PulseAudio: it is asked for, or no driver is.
bool pulse_wanted()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!driver || !*driver) return true;
    const std::string name = driver;
    return name == "pulseaudio" || name == "pulse";
}

// Synthesises the table at `rate` unless the mixer already holds it, and
// readies the mixer for a device that is about to open.
void prepare_mixer(std::span<const SoundEffect> effects, std::span<const unsigned char> voicesOfKind, int rate)
{
    if (!device.mixer) device.mixer = new Mixer;
    if (device.table != effects.data() || device.tableSize != effects.size() || device.preparedRate != rate) {
        mixer_prepare(*device.mixer, effects, voicesOfKind, rate);
        device.table = effects.data();
        device.tableSize = effects.size();
        device.preparedRate = rate;
        device.longestMs = 0;
        for (const SoundEffect& effect : effects)
            device.longestMs = std::max<int>(device.longestMs, effect.loop ? effect.attackMs : effect.lengthMs);
    }
    mixer_reset(*device.mixer);
    mixer_lead_in(*device.mixer);
    mixer_set_volume(*device.mixer, device.volume);
}

// Starts the audio subsystem on a driver that has a device and opens it.
bool start_audio()
{
    quiet_alsa();
    // The program owns the signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quarn Blitzvane");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Nobody reads SDL's event queue for devices coming and going.
    SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
    SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
    // SDL has settled on the first driver that starts (or the one the user
    // named); without a device on it the program runs silently. Other
    // drivers are not tried: some report their failure on stderr.
    if (open_device()) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

bool sound_open(std::span<const SoundEffect> effects, std::span<const unsigned char> voicesOfKind)
{
    stop_resting();
    if (device.open) return true;
    if (!worth_trying()) return false;
    ++openings;
    if (pulse_wanted()) {
        // The stream's thread mixes as soon as it starts.
        prepare_mixer(effects, voicesOfKind, deviceRate);
        if (pulse_open(*device.mixer, deviceRate)) {
            failure.failed = false;
            device.open = device.onPulse = true;
            return true;
        }
    }
    if (!start_audio()) {
        remember_failure();
        return false;
    }
    failure.failed = false;
    prepare_mixer(effects, voicesOfKind, device.rate);
    // SDL opens a device paused; the callback runs from here on.
    SDL_PauseAudioDevice(device.id, 0);
    device.open = true;
    return true;
}

void sound_close()
{
    stop_resting();
    if (!device.open) return;
    device.open = false;
    if (device.onPulse) {
        pulse_close();
        device.onPulse = false;
        return;
    }
    SDL_CloseAudioDevice(device.id);  // returns when the audio thread has ended
    device.id = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void sound_rest()
{
    if (!device.open) return;
    mixer_silence(*device.mixer);
    close_after(restMs);
}

void sound_finish()
{
    if (!device.open) return;
    mixer_let_go(*device.mixer);
    // What plays now ends within the longest effect.
    if (!device.resting) close_after(device.longestMs + restMs);
}

bool sound_is_open()
{
    return device.open;
}

void sound_play(int effect)
{
    if (device.open && !device.resting && !frame_minimised()) mixer_start(*device.mixer, effect);
}

void sound_hold(int effect, bool held)
{
    if (device.open && !(held && (device.resting || frame_minimised()))) mixer_hold(*device.mixer, effect, held);
}

void sound_set_volume(int percent)
{
    device.volume = std::clamp(percent, 0, 100);
    if (device.mixer) mixer_set_volume(*device.mixer, device.volume);
}

void sound_silence()
{
    if (device.open) mixer_silence(*device.mixer);
}

BOOL PmQuerySoundHeld(int effect)
{
    if (!device.open || effect < 0 || effect >= SOUND_MAX_EFFECTS) return FALSE;
    return (device.mixer->held.load() >> effect & 1u) != 0 ? TRUE : FALSE;
}

ULONG PmQuerySoundWaiting()
{
    if (!device.open) return 0;
    return device.mixer->starts.written.load() - device.mixer->starts.taken.load();
}

ULONG PmQuerySoundOpenings()
{
    return static_cast<ULONG>(openings);
}

void PmSetSoundClock(long long (*ms)())
{
    soundClock = ms ? ms : steady_ms;
}
