// The sound device on SDL2's audio subsystem: one output device, opened on
// the program's thread, whose callback mixes on SDL's audio thread. That
// thread is the only second thread of the program, and nothing the program's
// thread does waits for it: sounds reach it through the mixer's lock-free ring
// and atomic words (pm/dev/sound_mixer.h), never through SDL_LockAudioDevice.
// Only opening and closing the device wait, for the driver and for the audio
// thread to end; while nothing is to be heard the device rests, closed.
#include <QCoreApplication>
#include <QTimer>
#include <SDL.h>
#include <dlfcn.h>

#include "pm/dev/sound.h"
#include "pm/dev/sound_mixer.h"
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

struct SoundDevice {
    SDL_AudioDeviceID id = 0;
    int rate = deviceRate;
    int channels = deviceChannels;
    // Made at the first opening and kept for the run, with the samples of the
    // table it was prepared for, so that the audio thread never sees it go.
    Mixer* mixer = nullptr;
    const SoundEffect* table = nullptr;
    size_t tableSize = 0;
    int preparedRate = 0;
    QTimer* rest = nullptr;  // closes a resting device
};

SoundDevice device;

void stop_resting()
{
    if (device.rest) device.rest->stop();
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
    if (device.id) return true;
    if (!start_audio()) return false;
    if (!device.mixer) device.mixer = new Mixer;
    if (device.table != effects.data() || device.tableSize != effects.size() || device.preparedRate != device.rate) {
        mixer_prepare(*device.mixer, effects, voicesOfKind, device.rate);
        device.table = effects.data();
        device.tableSize = effects.size();
        device.preparedRate = device.rate;
    }
    mixer_reset(*device.mixer);
    // SDL opens a device paused; the callback runs from here on.
    SDL_PauseAudioDevice(device.id, 0);
    return true;
}

void sound_close()
{
    stop_resting();
    if (!device.id) return;
    SDL_CloseAudioDevice(device.id);  // returns when the audio thread has ended
    device.id = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void sound_rest()
{
    if (!device.id) return;
    mixer_silence(*device.mixer);
    if (!QCoreApplication::instance()) {
        sound_close();
        return;
    }
    if (!device.rest) {
        device.rest = new QTimer;  // lives for the run, like the toolkit application
        device.rest->setSingleShot(true);
        QObject::connect(device.rest, &QTimer::timeout, [] { sound_close(); });
    }
    device.rest->start(restMs);
}

bool sound_is_open()
{
    return device.id != 0;
}

void sound_play(int effect)
{
    if (device.id && !frame_minimised()) mixer_start(*device.mixer, effect);
}

void sound_hold(int effect, bool held)
{
    if (device.id && !(held && frame_minimised())) mixer_hold(*device.mixer, effect, held);
}

void sound_silence()
{
    if (device.id) mixer_silence(*device.mixer);
}

BOOL PmQuerySoundHeld(int effect)
{
    if (!device.id || effect < 0 || effect >= SOUND_MAX_EFFECTS) return FALSE;
    return (device.mixer->held.load() >> effect & 1u) != 0 ? TRUE : FALSE;
}
