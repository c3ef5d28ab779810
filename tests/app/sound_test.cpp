// The game's sound through the real device path, on SDL's disk driver: what
// play is heard as, and the silence of the title, of a pause, of a game that
// ended, of a minimised window and of the Sound choice off. While nothing can
// be heard the device rests: it falls silent at once and closes soon after.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/added_menu_items.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/shell.h"
#include "app/sound.h"
#include "controls/bindings.h"
#include "objects/object.h"
#include "objects/random.h"
#include "play/level.h"
#include "play/state.h"
#include "pm/dev/sound.h"
#include "pm/dev/testing.h"
#include "store/quarn_ini.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/disk_audio.h"
#include "tests/support/keys.h"
#include "tests/support/pm_fixture.h"

namespace {

constexpr long rate = 48000;
// Longer than any effect of the game: once this much has been written after
// a sound started, it has ended.
constexpr long longestEffect = rate * 13 / 10;

std::time_t quietSeconds = 0;

std::time_t quiet_clock()
{
    return quietSeconds;
}

// A level clock whose first level is plain rocks without satellites, so that
// nothing but the player makes a sound while no shot hits.
std::time_t (*quiet_level_clock())()
{
    for (std::time_t s = 1;; ++s) {
        seed_random(static_cast<ULONG>(s));
        const LONG kind = next_random() % 20;
        const LONG satellites = 1 - 5 + next_random() % 7;
        if (kind >= 5 && satellites <= 0) {
            quietSeconds = s;
            return quiet_clock;
        }
    }
}

void press(Action action, bool down)
{
    send_scan_code(clientWindow, static_cast<UCHAR>(keyBindings[action].scanCode), down);
    drain_key_messages(clientWindow);
}

class Sound : public ShellTest {
protected:
    void prepare_files() override
    {
        disk = std::make_unique<DiskAudio>();
        savedClock = levelClock;
        levelClock = quiet_level_clock();
    }
    void TearDown() override
    {
        press(ACTION_FIRE, false);
        press(ACTION_THRUST, false);
        ShellTest::TearDown();
        levelClock = savedClock;
        disk.reset();
    }

    // A new game on the quiet level, past its intro and its fanfare.
    void start_quiet_game()
    {
        command(ID_PLAY);
        tick(26);
        if (sound_is_open()) disk->frames_after(disk->frames(), longestEffect);
    }
    // Whether what is written from about now on, for `frames` frames, is
    // silent, leaving out what the device had mixed before now and the first
    // `fade` frames.
    bool silent_from_now(long frames = rate / 5, long fade = 0)
    {
        return !any_sound(disk->frames_after(disk->frames() + AUDIO_SLACK_FRAMES + fade, frames));
    }
    // Whether the device, told to rest by what the test just did, writes
    // nothing but silence from about now on until it closes.
    bool rests_silently()
    {
        return disk->silent_until_closed(disk->frames() + AUDIO_SLACK_FRAMES);
    }
    // Whether a volley fired now is heard.
    bool volley_heard()
    {
        fireCooldown = 0;
        press(ACTION_FIRE, true);
        const long from = disk->frames();
        tick(2);
        press(ACTION_FIRE, false);
        return any_sound(disk->frames_after(from, rate / 5));
    }
    // Whether the device plays a sound now, past what it had mixed already.
    bool sounding_now()
    {
        return any_sound(disk->frames_after(disk->frames() + AUDIO_SLACK_FRAMES, rate / 5));
    }

    std::unique_ptr<DiskAudio> disk;
    std::time_t (*savedClock)() = nullptr;
};

class SoundOff : public Sound {
protected:
    void prepare_files() override
    {
        Sound::prepare_files();
        const std::string text = "sound=off\n";
        put_file(QUARN_INI_FILE, std::vector<unsigned char>(text.begin(), text.end()));
    }
};

}  // namespace

TEST_F(Sound, FiringInPlayIsHeard)
{
    start_quiet_game();
    ASSERT_TRUE(sound_is_open());
    EXPECT_TRUE(silent_from_now()) << "the quiet level makes no sound of its own";
    EXPECT_TRUE(volley_heard());
}

TEST_F(Sound, TheTitleAndInformationScreensOpenNoDevice)
{
    // Both screens and back.
    tick(450);
    pump_messages();
    EXPECT_NE(gameState, STATE_PLAYING);
    EXPECT_FALSE(sound_is_open());
    EXPECT_FALSE(disk->file_exists());
}

TEST_F(Sound, APauseSilencesAtOnceAndTheGameIsHeardAgainAfterIt)
{
    struct Way {
        const char* name;
        void (*pause)();
        void (*resume)();
    };
    const Way ways[] = {
        {"command", [] { command(ID_PAUSE); }, [] { command(ID_PAUSE); }},
        {"focus", [] { set_focus(false); }, [] { set_focus(true); }},
    };
    start_quiet_game();
    for (const Way& way : ways) {
        press(ACTION_FIRE, true);
        press(ACTION_THRUST, true);
        tick(3);
        way.pause();
        ASSERT_EQ(paused, 1) << way.name;
        EXPECT_FALSE(PmQuerySoundHeld(effect_of(PlayEvent::Thrusting))) << way.name;
        // A repaint while paused draws the game and must stay silent too.
        WinInvalidateRect(clientWindow, nullptr, TRUE);
        pump_messages();
        EXPECT_TRUE(rests_silently()) << way.name;
        press(ACTION_FIRE, false);
        press(ACTION_THRUST, false);
        way.resume();
        ASSERT_EQ(paused, 0) << way.name;
        EXPECT_TRUE(volley_heard()) << way.name;
    }
}

TEST_F(Sound, QuittingTheGameSilencesIt)
{
    start_quiet_game();
    press(ACTION_FIRE, true);
    tick(3);
    command(ID_QUIT_GAME);
    EXPECT_TRUE(rests_silently());
    tick(3);
    EXPECT_FALSE(sound_is_open()) << "the title screen with fire held opens nothing";
}

TEST_F(Sound, TheEndOfAGameSilencesIt)
{
    start_quiet_game();
    press(ACTION_FIRE, true);
    tick(3);
    // The last tick of the game-over countdown goes back to the title.
    gameOver = 1;
    gameOverTimer = 0;
    tick();
    ASSERT_EQ(gameState, STATE_TITLE);
    EXPECT_TRUE(rests_silently());
}

TEST_F(Sound, TheEngineSoundsWhileTheShipThrustsAndStopsOnTheFirstTickWithout)
{
    const int engine = effect_of(PlayEvent::Thrusting);
    start_quiet_game();
    EXPECT_FALSE(PmQuerySoundHeld(engine));
    press(ACTION_THRUST, true);
    tick();
    EXPECT_TRUE(PmQuerySoundHeld(engine));
    tick(5);
    EXPECT_TRUE(PmQuerySoundHeld(engine));
    press(ACTION_THRUST, false);
    tick();
    EXPECT_FALSE(PmQuerySoundHeld(engine));
    // The loop fades out over 50 ms.
    EXPECT_TRUE(silent_from_now(rate / 10, rate / 20));
}

TEST_F(Sound, AMinimisedWindowIsSilentEvenWhenTheGameRunsOn)
{
    command(ID_BACKGROUND_RUN);
    start_quiet_game();
    press(ACTION_FIRE, true);
    tick(2);
    WinSetWindowPos(frameWindow, HWND_TOP, 0, 0, 0, 0, SWP_MINIMIZE);
    process_test_events();
    set_focus(false);  // what a window system does on minimising
    ASSERT_EQ(paused, 0);
    const long minimised = disk->frames();
    tick(20);
    EXPECT_FALSE(any_sound(disk->frames_after(minimised + AUDIO_SLACK_FRAMES, rate / 5)));
    press(ACTION_FIRE, false);
    WinSetWindowPos(frameWindow, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE);
    process_test_events();
    set_focus(true);
    EXPECT_TRUE(volley_heard());
}

TEST_F(SoundOff, TheSoundChoiceOffWritesNothingAndOnOpensTheDevice)
{
    EXPECT_FALSE(sound_is_open());
    start_quiet_game();
    press(ACTION_FIRE, true);
    tick(5);
    press(ACTION_FIRE, false);
    EXPECT_FALSE(disk->file_exists()) << "no device was opened";

    command(ID_SOUND);
    ASSERT_TRUE(sound_is_open());
    EXPECT_TRUE(volley_heard());
    press(ACTION_FIRE, true);
    tick(3);
    command(ID_SOUND);
    EXPECT_TRUE(rests_silently()) << "off costs no mixing";
}

TEST_F(SoundOff, WhatPlayRaisedUnheardIsNotHeardWhenSoundComesOn)
{
    // The level's fanfare and a volley, both while Sound is off; the shots
    // fly out before the choice is turned on.
    start_quiet_game();
    press(ACTION_FIRE, true);
    tick(3);
    press(ACTION_FIRE, false);
    tick(25);
    command(ID_SOUND);
    ASSERT_TRUE(sound_is_open());
    const long from = disk->frames();
    tick();
    EXPECT_FALSE(any_sound(disk->frames_after(from, rate / 5))) << "an old sound played late";
}

TEST_F(Sound, HearingPlayChangesNothingInIt)
{
    // The same game twice, heard and not heard: the same world and the same
    // next number from the random source.
    struct Outcome {
        LONG score, lives, targets, x, y, next;
    };
    auto play = [this](bool heard) {
        command(ID_PLAY);
        press(ACTION_FIRE, true);
        press(ACTION_TURN_LEFT, true);
        press(ACTION_THRUST, true);
        tick(30);
        // Heard while the engine runs: the device plays on its own time, so
        // the test waits for it between two ticks, which changes nothing in
        // the game. Ticks alone can pass before the device takes a buffer.
        if (heard) {
            EXPECT_TRUE(sounding_now()) << "the game was not heard";
        }
        tick(370);
        press(ACTION_FIRE, false);
        press(ACTION_TURN_LEFT, false);
        press(ACTION_THRUST, false);
        const Outcome outcome = {score, lives, targetsLeft, playerShip ? playerShip->x : -1,
                                 playerShip ? playerShip->y : -1, next_random()};
        command(ID_QUIT_GAME);
        return outcome;
    };
    const Outcome heard = play(true);
    command(ID_SOUND);
    const Outcome unheard = play(false);
    EXPECT_EQ(heard.score, unheard.score);
    EXPECT_GT(heard.score, 0);
    EXPECT_EQ(heard.lives, unheard.lives);
    EXPECT_EQ(heard.targets, unheard.targets);
    EXPECT_EQ(heard.x, unheard.x);
    EXPECT_EQ(heard.y, unheard.y);
    EXPECT_EQ(heard.next, unheard.next);
}
