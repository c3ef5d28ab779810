// Game controllers on SDL2's game-controller subsystem, read by a timer of
// the toolkit: it runs inside every wait of the program's message loop, the
// nested loops of dialogs and message boxes included, so the buttons answer
// while the frame timer is stopped (a paused game) and behind a dialog.
// SDL's state is polled, never its event queue, so nothing waits or needs a
// thread.
#include "pm/dev/gamepad_device.h"

#include <SDL.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "pm/dev/sdl_input.h"
#include "pm/dev/testing.h"
#include "pm/dlg/dlg.h"
#include "pm/win/win.h"

namespace {

struct PadButton {
    SDL_GameControllerButton button;
    USHORT bit;  // GPB_*
};

// The buttons read, in the order their presses are reported.
constexpr PadButton padButtons[] = {
    // SDL's button                 ours
    {  SDL_CONTROLLER_BUTTON_START, GPB_START },
    {  SDL_CONTROLLER_BUTTON_BACK,  GPB_BACK },
    {  SDL_CONTROLLER_BUTTON_A,     GPB_A },
    {  SDL_CONTROLLER_BUTTON_B,     GPB_B },
};

// With no controller connected, the watch only looks out for one coming, at
// this pace: a fast timer would wake an idle or paused game for nothing.
constexpr int idleLookMs = 500;

struct Watch {
    HWND hwnd = 0;
    QTimer* timer = nullptr;
    int ms = 0;  // the pace while a controller is connected
    bool started = false;  // SDL's subsystem is ours to quit
    std::vector<SDL_GameController*> pads;
    int devicesSeen = -1;  // device count at the last look for new controllers
    USHORT held = 0;
};

Watch watch;

bool pad_open(SDL_JoystickID id)
{
    return std::any_of(watch.pads.begin(), watch.pads.end(), [id](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
    });
}

// Lets go of unplugged controllers and opens those that came; SDL's devices
// are looked through only when their count changes or one went.
void follow_pads()
{
    const auto gone = std::remove_if(watch.pads.begin(), watch.pads.end(), [](SDL_GameController* pad) {
        if (SDL_GameControllerGetAttached(pad))
            return false;
        SDL_GameControllerClose(pad);
        return true;
    });
    const bool lost = gone != watch.pads.end();
    watch.pads.erase(gone, watch.pads.end());
    const int devices = SDL_NumJoysticks();
    if (devices == watch.devicesSeen && !lost)
        return;
    watch.devicesSeen = devices;
    for (int i = 0; i < devices; ++i) {
        if (!SDL_IsGameController(i) || pad_open(SDL_JoystickGetDeviceInstanceID(i)))
            continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i))
            watch.pads.push_back(pad);
    }
}

USHORT held_buttons()
{
    USHORT held = 0;
    for (SDL_GameController* pad : watch.pads)
        for (const PadButton& b : padButtons)
            if (SDL_GameControllerGetButton(pad, b.button))
                held |= b.bit;
    return held;
}

void keep_pace()
{
    const int pace = watch.pads.empty() ? std::max(idleLookMs, watch.ms) : watch.ms;
    if (watch.timer->interval() != pace)
        watch.timer->setInterval(pace);
}

void poll()
{
    if (!window_slot(watch.hwnd)) {
        PmStopWatchingGamepads();
        return;
    }
    SDL_GameControllerUpdate();
    follow_pads();
    keep_pace();
    const USHORT now = held_buttons();
    const auto pressed = static_cast<USHORT>(now & ~watch.held);
    watch.held = now;
    if (!pressed || !QApplication::activeWindow())
        return;
    if (message_box_take_pad(pressed))
        return;
    for (const PadButton& b : padButtons)
        if (pressed & b.bit)
            queue_post_input(watch.hwnd, WM_GAMEPADBUTTON, MPFROMSHORT(b.bit), MPFROMSHORT(now));
}

}  // namespace

BOOL PmWatchGamepads(HWND hwnd, ULONG ms)
{
    if (!layer_running() || !window_slot(hwnd))
        return FALSE;
    if (!watch.started) {
        if (!sdl_input_start(SDL_INIT_GAMECONTROLLER))
            return FALSE;
        watch.started = true;
    }
    watch.hwnd = hwnd;
    if (!watch.timer) {
        watch.timer = new QTimer;
        watch.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(watch.timer, &QTimer::timeout, poll);
    }
    // What is held when the watch starts is no press.
    SDL_GameControllerUpdate();
    follow_pads();
    watch.held = held_buttons();
    watch.ms = static_cast<int>(std::clamp<ULONG>(ms, 1, 60000));
    keep_pace();
    watch.timer->start();
    return TRUE;
}

void PmStopWatchingGamepads()
{
    // The timer may be the one whose tick is running this.
    if (watch.timer) {
        watch.timer->stop();
        watch.timer->deleteLater();
    }
    for (SDL_GameController* pad : watch.pads)
        SDL_GameControllerClose(pad);
    if (watch.started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    watch = Watch{};
}

BOOL PmRumbleGamepads(USHORT low, USHORT high, ULONG ms)
{
    bool taken = false;
    for (SDL_GameController* pad : watch.pads)
        if (SDL_GameControllerRumble(pad, low, high, ms) == 0)
            taken = true;
    return taken ? TRUE : FALSE;
}

void PmPollGamepads()
{
    if (watch.timer)
        poll();
}

ULONG PmQueryGamepadWatchPeriod()
{
    return watch.timer && watch.timer->isActive() ? static_cast<ULONG>(watch.timer->interval()) : 0;
}
