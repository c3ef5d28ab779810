// The watch over the game controllers' own buttons: the watching window hears
// presses, never what is held, whatever was held when the watch began and
// whichever pad was plugged in meanwhile.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "pm/dev/gamepad_device.h"
#include "pm/dev/testing.h"
#include "pm/os2.h"
#include "tests/pm/standard_frame.h"
#include "tests/support/virtual_pad.h"

namespace {

class Gamepads : public testing::Test {
protected:
    void SetUp() override
    {
        // Only the pads a test plugs in may be seen, never a developer's own.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        sdlStarted = true;
        if (SDL_NumJoysticks() != 0)
            GTEST_SKIP() << "a real joystick is attached";
        w.open();
        ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), w.frame);
        drain_queue();
    }

    void TearDown() override
    {
        PmStopWatchingGamepads();
        w.close();
        for (SDL_Joystick* pad : pads)
            SDL_JoystickClose(pad);
        while (SDL_NumJoysticks() > 0)
            SDL_JoystickDetachVirtual(0);
        if (sdlStarted)
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // A pad plugged in, held open so that the test can move its buttons.
    SDL_Joystick* plug_in()
    {
        const int index = attach_virtual_pad();
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* pad = SDL_JoystickOpen(index);
        EXPECT_NE(pad, nullptr) << SDL_GetError();
        pads.push_back(pad);
        return pad;
    }

    // The buttons whose presses the window heard at the watch's next look.
    std::vector<USHORT> presses()
    {
        PmPollGamepads();
        std::vector<USHORT> heard;
        for (const QMSG& qmsg : drain_queue())
            if (qmsg.msg == WM_GAMEPADBUTTON && qmsg.hwnd == w.client)
                heard.push_back(SHORT1FROMMP(qmsg.mp1));
        return heard;
    }

    // A period the test never waits for: the pads are read when it asks.
    static constexpr ULONG unhurried = 60000;

    StandardFrame w;
    std::vector<SDL_Joystick*> pads;
    bool sdlStarted = false;
};

using Presses = std::vector<USHORT>;

TEST_F(Gamepads, WhatIsHeldWhenTheWatchBeginsIsNoPress)
{
    SDL_Joystick* pad = plug_in();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    ASSERT_TRUE(PmWatchGamepads(w.client, unhurried));
    EXPECT_EQ(presses(), Presses{}) << "held before the watch began";
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
    EXPECT_EQ(presses(), Presses{}) << "released";
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(presses(), Presses{GPB_START}) << "pressed again";
}

// One pad goes and another comes between two looks, so that SDL counts as
// many devices as before: the new one is read all the same.
TEST_F(Gamepads, APadPluggedInAsAnotherGoesIsRead)
{
    plug_in();
    ASSERT_TRUE(PmWatchGamepads(w.client, unhurried));
    EXPECT_EQ(presses(), Presses{});
    SDL_JoystickDetachVirtual(0);
    SDL_Joystick* next = plug_in();
    ASSERT_EQ(SDL_NumJoysticks(), 1);
    SDL_JoystickSetVirtualButton(next, SDL_CONTROLLER_BUTTON_BACK, 1);
    EXPECT_EQ(presses(), Presses{GPB_BACK});
}

// Without a controller the watch only looks out for one now and then, so
// that an idle or paused game is not woken at the pace of play; a pad that
// comes brings the pace back.
TEST_F(Gamepads, WithoutAPadTheWatchOnlyLooksOutForOne)
{
    ASSERT_TRUE(PmWatchGamepads(w.client, 31));
    EXPECT_EQ(PmQueryGamepadWatchPeriod(), 500u);
    SDL_Joystick* pad = plug_in();
    EXPECT_EQ(presses(), Presses{});
    EXPECT_EQ(PmQueryGamepadWatchPeriod(), 31u);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(presses(), Presses{GPB_START});
    SDL_JoystickClose(pad);
    pads.clear();
    SDL_JoystickDetachVirtual(0);
    EXPECT_EQ(presses(), Presses{});
    EXPECT_EQ(PmQueryGamepadWatchPeriod(), 500u);
    PmStopWatchingGamepads();
    EXPECT_EQ(PmQueryGamepadWatchPeriod(), 0u);
}

}  // namespace
