// A gamepad alone runs the game: SDL virtual game controllers in front of the
// real main window start, pause, resume and quit games with Start and Back,
// work the dialogs with A and B, and feel the play in rumble. The game port
// reads the same pads as before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/added_menu_items.h"
#include "app/mainwindow.h"
#include "app/menu_items.h"
#include "app/name_dialog.h"
#include "app/replay_watching.h"
#include "app/shell.h"
#include "controls/bindings.h"
#include "controls/keymap_dialog.h"
#include "controls/keymap_ids.h"
#include "controls/names.h"
#include "controls/port_joystick.h"
#include "play/events.h"
#include "play/replay.h"
#include "play/state.h"
#include "pm/dev/gamepad_device.h"
#include "pm/dev/testing.h"
#include "pm/dlg/testing.h"
#include "pm/win/testing.h"
#include "store/hiscores.h"
#include "store/replay_file.h"
#include "tests/app/name_entry_cases.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/pm_fixture.h"
#include "tests/support/virtual_pad.h"

namespace {

// Motor strengths of each rumble a pad was asked for, (0, 0) for a stop.
using RumbleCalls = std::vector<std::pair<Uint16, Uint16>>;

// SDL hands back the pointer given when the pad was attached, here the fixture's own vector.
// Returning 0 reports success. The durations do not come through here, so tests compare strengths
// and their order.
int SDLCALL record_rumble(void* calls, Uint16 low, Uint16 high)
{
    static_cast<RumbleCalls*>(calls)->emplace_back(low, high);
    return 0;
}

// Virtual devices are attached before the shell starts, so it finds them as it would real ones.
// Tests then change button states, have the pads read and let the queued messages run. Derived
// fixtures choose the device or the ini text in their constructors, because prepare_files runs
// before the test body.
class GamepadTest : public ShellTest {
protected:
    // What is plugged in when the program starts; a test may plug in more.
    enum class Devices { Pad, Joystick };
    Devices atStart = Devices::Pad;
    // Null means that no file is written here.
    const char* quarnIni = nullptr;  // the file's text, when there is one

    void prepare_files() override
    {
        // Only the devices a test attaches may be seen, never a developer's own.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // Set only once SDL has started, so TearDown does not quit a subsystem that failed to
        // initialise.
        sdlStarted = true;
        // The skip returns from this function only; SetUp carries on and has to ask IsSkipped
        // itself.
        if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is attached";
        if (quarnIni) {
            std::FILE* file = std::fopen("Quarn.ini", "w");
            ASSERT_NE(file, nullptr);
            std::fputs(quarnIni, file);
            std::fclose(file);
        }
        // Attached here, ahead of the program's start, so that the port can take the device as
        // stick A. SetUp checks that it did.
        pad = atStart == Devices::Pad ? attach_pad() : attach_joystick();
        joystickSelect = 1;  // the pad flies the ship as stick A
    }

    void SetUp() override
    {
        ShellTest::SetUp();
        scope = std::make_unique<QObject>();
        // After a skip no device was attached, so the checks below would fail and turn the skip
        // into a failure.
        if (IsSkipped()) return;
        // Pad presses act on the main window only while the program is active, so the tests need
        // the focus before the first press.
        WinSetFocus(HWND_DESKTOP, clientWindow);
        process_test_events();
        ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frameWindow);
        ASSERT_NE(joystickHandle, 0u) << "the pad is the port's stick A";
    }

    // The timers' owner goes first, so no delayed action can run against windows being torn down.
    // The shell follows, then the gamepad watch and the port's joystick, and the fixture's own
    // device handles are closed before SDL is quit.
    void TearDown() override
    {
        scope.reset();
        ShellTest::TearDown();
        PmStopWatchingGamepads();
        close_joystick();
        for (SDL_Joystick* device : devices) SDL_JoystickClose(device);
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        PmSetMessageBoxAnswer(nullptr);
    }

    // A gamepad whose rumbles are recorded.
    SDL_Joystick* attach_pad() { return keep(attach_virtual_pad(record_rumble, &rumbles)); }

    // A joystick SDL knows no layout for, with as many buttons as a pad.
    SDL_Joystick* attach_joystick()
    {
        // Two axes and no hats. The equal button count lets a test press the same button indices
        // on it as on a pad.
        return keep(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, SDL_CONTROLLER_BUTTON_MAX, 0));
    }

    // The button goes down or up and the pads are read, as on the watch's
    // next tick; what that queued is handled.
    void press(int button, SDL_Joystick* on = nullptr) { set(button, true, on); }
    void release(int button, SDL_Joystick* on = nullptr) { set(button, false, on); }
    void click(int button, SDL_Joystick* on = nullptr)
    {
        press(button, on);
        release(button, on);
    }
    // The same inside a dialog's modal loop, which takes what is queued itself.
    void press_in_dialog(int button)
    {
        // No pump_messages here, unlike in press: the dialog's own loop is running further up the
        // stack and has to be the one that takes the press.
        SDL_JoystickSetVirtualButton(pad, button, 1);
        PmPollGamepads();
    }

    // Runs `act` in `ms` milliseconds, in whatever loop runs then, unless
    // the test is over by then.
    void later(int ms, std::function<void()> act) { QTimer::singleShot(ms, scope.get(), std::move(act)); }
    // A dialog or message box still up in three seconds is closed, and the
    // test fails, rather than holding up the suite.
    void guard_dialogs()
    {
        // A command that opens a dialog blocks the test body, so the check runs from a timer,
        // which still fires inside the modal loop.
        later(3000, [] {
            // Message boxes are found through Qt and the other dialogs through active_dialog, so
            // both are asked.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a message box was left open";
                box->done(0);
            }
            if (HWND dialog = active_dialog()) {
                ADD_FAILURE() << "a dialog was left open";
                WinDismissDlg(dialog, DID_CANCEL);
            }
        });
    }

    // The device that button calls use when the test names none.
    SDL_Joystick* pad = nullptr;
    std::vector<SDL_Joystick*> devices;
    // Context object of the delayed actions; Qt drops a single shot whose context has been
    // destroyed.
    std::unique_ptr<QObject> scope;
    RumbleCalls rumbles;
    bool sdlStarted = false;

private:
    // A changed virtual button has no effect until the pads are read, and the resulting message
    // has none until it is pumped. Doing the three steps here lets a test check the outcome on its
    // next line.
    void set(int button, bool down, SDL_Joystick* on)
    {
        SDL_JoystickSetVirtualButton(on ? on : pad, button, down ? 1 : 0);
        PmPollGamepads();
        pump_messages();
    }

    // Opens the device at this index and holds the handle until TearDown. The checks are EXPECT
    // because gtest's fatal assertions cannot be used in a function that returns a value.
    SDL_Joystick* keep(int index)
    {
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* device = SDL_JoystickOpen(index);
        EXPECT_NE(device, nullptr) << SDL_GetError();
        devices.push_back(device);
        return device;
    }
};

constexpr int START = SDL_CONTROLLER_BUTTON_START;
constexpr int BACK = SDL_CONTROLLER_BUTTON_BACK;
constexpr int A = SDL_CONTROLLER_BUTTON_A;
constexpr int B = SDL_CONTROLLER_BUTTON_B;

// Zero means the timer is not running, which is how the tests recognise a pause; a running game
// and the title screen are expected at 30.
ULONG frame_period()
{
    return PmQueryTimerPeriod(clientWindow, FRAME_TIMER_ID);
}

// ------------------------------------------------------- Start and Back ---

TEST_F(GamepadTest, StartBeginsAGameOnTheTitleAndOnTheInformationScreen)
{
    for (LONG screen : {STATE_TITLE, STATE_INFO}) {
        if (screen == STATE_INFO) {
            // With one tick left on the timer, a single tick moves the title on to the information
            // screen.
            stateTimer = 1;
            tick();
        }
        ASSERT_EQ(gameState, screen);
        click(START);
        EXPECT_EQ(gameState, STATE_PLAYING) << "from " << screen;
        EXPECT_EQ(paused, 0);
        EXPECT_EQ(level, 1);
        EXPECT_TRUE(item_disabled(ID_PLAY));
        // Back to the title, where the second pass begins.
        command(ID_QUIT_GAME);
    }
}

TEST_F(GamepadTest, StartPausesAndResumesOncePerPressHoweverLongItIsHeld)
{
    click(START);
    ASSERT_EQ(gameState, STATE_PLAYING);

    press(START);
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(item_checked(ID_PAUSE));
    EXPECT_EQ(frame_period(), 0u);
    // Polling again with the button unchanged must not count as another press; if it did, five
    // polls would flip the pause five times and end unpaused.
    for (int poll = 0; poll < 5; ++poll) {
        PmPollGamepads();
        pump_messages();
    }
    EXPECT_EQ(paused, 1) << "held, it stays one press";
    release(START);
    EXPECT_EQ(paused, 1);

    click(START);
    EXPECT_EQ(paused, 0);
    EXPECT_FALSE(item_checked(ID_PAUSE));
    EXPECT_EQ(frame_period(), 30u);
}

TEST_F(GamepadTest, AButtonHeldWhileAGameStartsOrEndsActsOnlyAfterItsRelease)
{
    press(START);
    command(ID_QUIT_GAME);  // the game Start began ends by the menu, Start still down
    ASSERT_EQ(gameState, STATE_TITLE);
    PmPollGamepads();
    pump_messages();
    EXPECT_EQ(gameState, STATE_TITLE) << "no new game from the held button";

    command(ID_PLAY);  // Ctrl+N while Start is still down
    PmPollGamepads();
    pump_messages();
    EXPECT_EQ(paused, 0) << "no pause from the held button";

    // The release is what arms the button again, so the pause checked below can come only from the
    // click after it.
    release(START);
    click(START);
    EXPECT_EQ(paused, 1);
}

TEST_F(GamepadTest, BackQuitsOnlyAPausedGame)
{
    click(BACK);
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_FALSE(item_disabled(ID_PLAY));

    click(START);
    click(BACK);
    EXPECT_EQ(gameState, STATE_PLAYING) << "a stray press in a running game loses nothing";
    EXPECT_EQ(paused, 0);

    click(START);
    ASSERT_EQ(paused, 1);
    click(BACK);
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_EQ(paused, 0);
    EXPECT_FALSE(item_checked(ID_PAUSE));
    EXPECT_TRUE(item_disabled(ID_PAUSE));
    // The pause had stopped the frame timer. Quitting must start it again, or the title screen
    // would stand still.
    EXPECT_EQ(frame_period(), 30u);
}

TEST_F(GamepadTest, AAndBDoNothingInTheMainWindow)
{
    click(A);
    click(B);
    EXPECT_EQ(gameState, STATE_TITLE);
    click(START);
    // The first click starts the game and this one pauses it, so A and B are tried on the title
    // screen and in a pause.
    click(START);
    ASSERT_EQ(paused, 1);
    click(A);
    click(B);
    EXPECT_EQ(gameState, STATE_PLAYING);
    EXPECT_EQ(paused, 1);
}

TEST_F(GamepadTest, APressWhileAnotherProgramHasTheFocusIsUsedUp)
{
    // A plain Qt window plays the other program: it is none of the shell's windows, so the active
    // window is reported as 0.
    QWidget other;
    other.show();
    other.activateWindow();
    process_test_events();
    ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), 0u);
    press(START);
    EXPECT_EQ(gameState, STATE_TITLE);

    WinSetFocus(HWND_DESKTOP, clientWindow);
    process_test_events();
    ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frameWindow);
    // Start is still down here. A poll that looked at the button's state instead of the change
    // would begin a game now.
    PmPollGamepads();
    pump_messages();
    EXPECT_EQ(gameState, STATE_TITLE) << "the press was made elsewhere";
    release(START);
    click(START);
    EXPECT_EQ(gameState, STATE_PLAYING);
}

class PlainJoystickTest : public GamepadTest {
protected:
    PlainJoystickTest() { atStart = Devices::Joystick; }
};

TEST_F(PlainJoystickTest, AJoystickWithoutAPadLayoutHasNoStartOrBackButStillFlies)
{
    for (int button : {START, BACK, A}) click(button);
    EXPECT_EQ(gameState, STATE_TITLE);

    joystickBindings[3] = 1;  // fire on port button 1
    // SDL counts buttons from 0 and the port from 1, so SDL button 0 is the port button 1 bound
    // above.
    press(0);
    poll_joystick();
    EXPECT_EQ(joystickActionState[3], 1);
    release(0);
}

TEST_F(PlainJoystickTest, APadThatIsNoneOfThePortsSticksCountsToo)
{
    // The joystick is stick A; a pad plugged in later is no stick of the port.
    SDL_Joystick* later = attach_pad();
    click(START, later);
    EXPECT_EQ(gameState, STATE_PLAYING);
    JoystickStatus status{};
    // Goes to the late pad, while the status below is that of the port's own stick, which has
    // nothing pressed.
    press(A, later);
    ASSERT_TRUE(read_joystick_status(&status));
    EXPECT_EQ(status.buttons, 0x00F0) << "the late pad's A is no port button";
    release(A, later);
}

TEST_F(GamepadTest, ThePortReadsThePadAsBeforeWhateverStartAndBackDo)
{
    // Bits 4 to 7 stand for the four port buttons, and a pressed button clears its bit. A alone
    // gives F0 - 10 = E0; A, B and X give F0 - 10 - 20 - 40 = 80. Start, Back and Guide clear
    // nothing.
    struct Case {
        std::vector<int> held;
        USHORT bits;
    };
    const Case cases[] = {
        // held                                        bits
        {{},                                           0x00F0},
        {{START, BACK, SDL_CONTROLLER_BUTTON_GUIDE},   0x00F0},
        {{A},                                          0x00E0},
        {{A, B, SDL_CONTROLLER_BUTTON_X, START},       0x0080},
    };
    for (const Case& c : cases) {
        for (int button : c.held) SDL_JoystickSetVirtualButton(pad, button, 1);
        PmPollGamepads();
        JoystickStatus status{};
        ASSERT_TRUE(read_joystick_status(&status));
        EXPECT_EQ(status.buttons, c.bits);
        // An untouched axis reads 400, and held buttons must not move it.
        EXPECT_EQ(status.stick[0].x, 400);
        EXPECT_EQ(status.stick[0].y, 400);
        for (int button : c.held) SDL_JoystickSetVirtualButton(pad, button, 0);
        PmPollGamepads();
        pump_messages();
        // The cases that hold Start begin a game when the messages are pumped; quitting it gives
        // the next case the title screen again.
        command(ID_QUIT_GAME);
    }
}

// Runs the program's messages, waits included, until `done` or two seconds.
void run_until(const std::function<bool()>& done)
{
    // Returns silently when the time is up, so the caller has to check its condition again
    // afterwards.
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        pump_messages();
    }
}

TEST_F(GamepadTest, TheWatchReadsThePadByItselfWhilePausedAndBehindADialog)
{
    click(START);
    click(START);
    ASSERT_EQ(frame_period(), 0u) << "no frame tick while paused";
    // Set directly, without PmPollGamepads, so the pause can end only if the program's own watch
    // reads the pad.
    SDL_JoystickSetVirtualButton(pad, START, 1);
    run_until([] { return paused == 0; });
    EXPECT_EQ(paused, 0);
    SDL_JoystickSetVirtualButton(pad, START, 0);

    bool seen = false;
    // Registered before the command, which does not return until the dialog has closed. The flag
    // proves that the dialog was really up.
    when_dialog_active([&](HWND) {
        seen = true;
        SDL_JoystickSetVirtualButton(pad, B, 1);
    });
    guard_dialogs();
    command(ID_ABOUT);
    EXPECT_TRUE(seen);
    EXPECT_EQ(active_dialog(), 0u);
    release(B);
}

// -------------------------------------------------------------- dialogs ---

TEST_F(GamepadTest, AAndBCloseTheAboutBoxAndStartDoesNot)
{
    for (int button : {A, B}) {
        HWND seen = 0, stillOpen = 0;
        when_dialog_active([&](HWND dialog) {
            seen = dialog;
            // Start and Back belong to the main window: the dialog keeps them.
            press_in_dialog(START);
            press_in_dialog(BACK);
            // The wait gives the dialog time to act on Start and Back. Checked at once, it would
            // still be open even if it were about to close.
            later(50, [&, dialog] {
                stillOpen = active_dialog() == dialog ? dialog : 0;
                press_in_dialog(button);
            });
        });
        guard_dialogs();
        command(ID_ABOUT);
        EXPECT_NE(seen, 0u);
        EXPECT_EQ(stillOpen, seen) << "Start and Back leave the dialog open";
        EXPECT_EQ(active_dialog(), 0u) << "button " << button;
        // The buttons come up only after the dialog has gone, so a press wrongly kept for the main
        // window would show as a started game.
        for (int up : {START, BACK, button}) release(up);
        EXPECT_EQ(gameState, STATE_TITLE) << "the Start pressed in the dialog is used up";
    }
}

TEST_F(GamepadTest, TheNameOfANewHighScoreIsAcceptedWithA)
{
    for (const NameEntryCase& c : nameEntryCases) {
        const int button = c.accepted ? A : B;
        default_hiscores();
        std::strcpy(enteredName, c.before);
        click(START);
        ASSERT_EQ(gameState, STATE_PLAYING);
        LONG pausedInside = -1;
        when_dialog_active([&](HWND dialog) {
            pausedInside = paused;
            type_text(window_of(dialog), QString::fromLatin1(c.typed));
            press_in_dialog(button);
        });
        guard_dialogs();
        WinSendMsg(clientWindow, UM_ENTERHISCORE, MPFROMLONG(950), MPVOID);
        release(button);
        EXPECT_EQ(active_dialog(), 0u);
        EXPECT_STREQ(hiScores[2].name, c.stored) << c.before << " / " << c.typed << " / " << c.accepted;
        EXPECT_EQ(hiScores[2].score, 950u);
        EXPECT_EQ(pausedInside, 1);
        EXPECT_EQ(paused, 0) << "the game goes on once the dialog is closed";
        command(ID_QUIT_GAME);
    }
}

TEST_F(GamepadTest, AKeepsAndBCancelsTheKeyMapping)
{
    const struct {
        int button;
        LONG select;
    } cases[] = {
        // button  joystickSelect afterwards
        {  A,      1 },  // Ok: the joystick switched on in the dialog stays on
        {  B,      0 },  // Cancel
    };
    for (const auto& c : cases) {
        // Starts at 0 in both rounds, so the click in the dialog is a real change that A must keep
        // and B must drop.
        joystickSelect = 0;
        when_dialog_active([&](HWND) {
            WinSendMsg(WinWindowFromID(notebookPages[2], ID_JOYSTICK_ENABLE), BM_CLICK, MPVOID, MPVOID);
            press_in_dialog(c.button);
        });
        guard_dialogs();
        command(ID_KEY_MAPPING);
        release(c.button);
        EXPECT_EQ(active_dialog(), 0u);
        EXPECT_EQ(joystickSelect, c.select) << "button " << c.button;
    }
}

TEST_F(GamepadTest, EveryJoystickFieldTakesAAndBAsPortButtons)
{
    for (LONG& binding : joystickBindings) binding = 5;  // "Axis L"
    const int buttons[] = {A, B};
    struct Seen {
        std::string field;
        bool open = false;
    };
    // Step s: button s % 2 pressed in field s / 2 of the joystick page, and
    // what the page and the dialog made of it; at the end, B out of the fields.
    constexpr int steps = 2 * ACTION_COUNT;
    Seen seen[steps];
    std::function<void(HWND, int)> step = [&](HWND dialog, int s) {
        const HWND joystickPage = notebookPages[2];
        if (s == steps) {
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, DID_OK));
            press_in_dialog(B);
            return;
        }
        const USHORT field = static_cast<USHORT>(ID_JOYSTICK_FIELD + s / 2);
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(joystickPage, field));
        process_test_events();
        press_in_dialog(buttons[s % 2]);
        WinSendMsg(joystickPage, WM_TIMER, MPFROMSHORT(1), MPVOID);  // the page's own poll
        later(50, [&, dialog, joystickPage, field, s] {
            char text[32] = {};
            WinQueryDlgItemText(joystickPage, field, sizeof text, text);
            seen[s] = {text, active_dialog() == dialog};
            SDL_JoystickSetVirtualButton(pad, buttons[s % 2], 0);
            PmPollGamepads();
            step(dialog, s + 1);
        });
    };
    when_dialog_active([&](HWND dialog) {
        WinSendMsg(notebookWindow, BKM_TURNTOPAGE, MPFROMLONG(notebookPageIds[2]), MPVOID);
        step(dialog, 0);
    });
    guard_dialogs();
    command(ID_KEY_MAPPING);
    release(B);
    for (int s = 0; s < steps; ++s) {
        EXPECT_EQ(seen[s].field, joystick_input_name(s % 2 + 1)) << "field " << s / 2 << ", button " << s % 2;
        EXPECT_TRUE(seen[s].open) << "A or B in joystick field " << s / 2 << " is no Ok or Cancel";
    }
    EXPECT_EQ(active_dialog(), 0u);
    for (LONG binding : joystickBindings) EXPECT_EQ(binding, 5) << "cancelled";
}

TEST_F(GamepadTest, AAndBAnswerAMessageBox)
{
    const struct {
        int button;
        ULONG answer;
    } cases[] = {
        // button  answer
        {  A,      MBID_OK },
        {  B,      MBID_CANCEL },
    };
    for (const auto& c : cases) {
        // WinMessageBox blocks until it is answered, so a timer running inside its loop looks for
        // the box every 5 ms. It stops itself before pressing, which keeps it to one press per
        // box.
        QTimer press;
        press.setInterval(5);
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return;
            press.stop();
            press_in_dialog(c.button);
        });
        press.start();
        guard_dialogs();
        const ULONG answer = WinMessageBox(HWND_DESKTOP, clientWindow, "Center Joystick A, then click OK.",
                                           "Calibrate Joystick A", 0, MB_OKCANCEL | MB_INFORMATION);
        release(c.button);
        EXPECT_EQ(answer, c.answer) << "button " << c.button;
        EXPECT_EQ(gameState, STATE_TITLE);
    }
}

// Makes `window` the active window of the program, or none with nullptr: the
// focus in another program, as the offscreen platform has no other program.
// Newer toolkits mark the call as deprecated, and the call that replaces it
// cannot leave the program without an active window.
void set_active_window(QWidget* window)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

TEST_F(GamepadTest, APressWhileAnotherProgramHasTheFocusLeavesAMessageBoxOpen)
{
    // Once the box is up: the focus goes to another program, A is pressed
    // there, and the focus comes back with A still held; then B.
    bool openAfterA = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        watch.stop();
        set_active_window(nullptr);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        press_in_dialog(A);
        later(50, [&, box] {
            openAfterA = QApplication::activeModalWidget() == box;
            set_active_window(box);
            PmPollGamepads();
            later(50, [&] { press_in_dialog(B); });
        });
    });
    watch.start();
    guard_dialogs();
    const ULONG answer = WinMessageBox(HWND_DESKTOP, clientWindow, "Center Joystick A, then click OK.",
                                       "Calibrate Joystick A", 0, MB_OKCANCEL | MB_INFORMATION);
    release(A);
    release(B);
    EXPECT_TRUE(openAfterA) << "A pressed in another program answered the box";
    EXPECT_EQ(answer, static_cast<ULONG>(MBID_CANCEL)) << "the A pressed elsewhere counted once the focus was back";
}

// --------------------------------------------------------------- rumble ---

const std::pair<Uint16, Uint16> strong{0xFFFF, 0xFFFF};
// The low-frequency motor comes first, then the high one: about a quarter and an eighth of full
// strength.
const std::pair<Uint16, Uint16> light{0x4000, 0x2000};

TEST_F(GamepadTest, ThePadRumblesStrongWhenTheShipIsDestroyedAndLightOnALifeOrTheShield)
{
    // An empty list means that the event must not reach the motors at all.
    struct Case {
        PlayEvent event;
        RumbleCalls felt;
    };
    const Case cases[] = {
        {PlayEvent::ShipDestroyed,    {strong}},
        {PlayEvent::LifeLost,         {light}},
        {PlayEvent::ShieldHit,        {light}},
        {PlayEvent::PlayerShot,       {}},
        {PlayEvent::LargeRockBroken,  {}},
    };
    click(START);
    for (const Case& c : cases) {
        // Two cases in a row expect the same light strengths, and SDL does not pass an unchanged
        // strength on to the device. Without this stop the second would record nothing.
        PmRumbleGamepads(0, 0, 0);  // the pad at rest, whatever the last case left running
        // Cleared after the stop, which may itself have been recorded as a pair of zeros.
        rumbles.clear();
        raise_play_event(c.event);
        EXPECT_EQ(rumbles, c.felt) << static_cast<int>(c.event);
    }
}

TEST_F(GamepadTest, NoRumbleOnTheAttractScreensOrWhilePaused)
{
    raise_play_event(PlayEvent::ShipDestroyed);
    EXPECT_TRUE(rumbles.empty()) << "title";

    click(START);
    raise_play_event(PlayEvent::ShipDestroyed);
    ASSERT_EQ(rumbles, RumbleCalls{strong});
    click(START);  // a pause stops the rumble that runs
    // The list holds the whole history since the start of the test: the title screen added
    // nothing, the hit one entry and the pause the stop.
    EXPECT_EQ(rumbles, (RumbleCalls{strong, {0, 0}}));
    rumbles.clear();
    for (PlayEvent event : {PlayEvent::ShipDestroyed, PlayEvent::LifeLost, PlayEvent::ShieldHit})
        raise_play_event(event);
    EXPECT_TRUE(rumbles.empty()) << "paused";

    click(START);
    // The game is running again at this point, so the silence can come only from the switch.
    rumbleOn = 0;
    raise_play_event(PlayEvent::ShipDestroyed);
    EXPECT_TRUE(rumbles.empty()) << "rumble off";
}

TEST_F(GamepadTest, QuittingAGameStopsTheRumbleThatRuns)
{
    click(START);
    raise_play_event(PlayEvent::ShipDestroyed);
    ASSERT_EQ(rumbles, RumbleCalls{strong});
    command(ID_QUIT_GAME);
    EXPECT_EQ(rumbles, (RumbleCalls{strong, {0, 0}})) << "the title screen never rumbles";
}

// A best game to watch: fire held on a fixed level.
class WithAReplayTest : public GamepadTest {
protected:
    // The replay is saved before the base class attaches the pad; if saving fails, the assertion
    // returns from here with no device attached.
    void prepare_files() override
    {
        Replay replay;
        replay.detail = ID_DETAIL_HIGH;
        replay.startLevel = 1;
        replay.finalLevel = 1;
        replay.seeds = {{0, 4321}};
        // Ticks 0 to 2999, so the game over tick set below is the last one. The test plays 30 of
        // them, far from the end, and the replay can stop only because of Start.
        for (int t = 0; t < 3000; ++t) append_tick(&replay, 8);
        replay.gameOverTick = 2999;
        ASSERT_TRUE(save_replay(replay));
        GamepadTest::prepare_files();
    }
};

TEST_F(WithAReplayTest, StartEndsAReplayWhichNeverRumbles)
{
    command(ID_WATCH_REPLAY);
    ASSERT_TRUE(replayRunning != 0);
    tick(30);
    for (PlayEvent event : {PlayEvent::ShipDestroyed, PlayEvent::LifeLost, PlayEvent::ShieldHit})
        raise_play_event(event);
    EXPECT_TRUE(rumbles.empty()) << "a watched game";
    click(START);
    EXPECT_FALSE(replayRunning != 0);
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_EQ(paused, 0);
}

class RumbleOffTest : public GamepadTest {
protected:
    // Set in the constructor, so the text is there when prepare_files writes the file before the
    // program starts.
    RumbleOffTest() { quarnIni = "rumble=off\n"; }
};

TEST_F(RumbleOffTest, RumbleOffInQuarnIniKeepsThePadStill)
{
    // Checked before any event, so the silence below is known to come from the ini setting.
    ASSERT_EQ(rumbleOn, 0);
    click(START);
    raise_play_event(PlayEvent::ShipDestroyed);
    raise_play_event(PlayEvent::LifeLost);
    EXPECT_TRUE(rumbles.empty());
    // The buttons work as ever.
    click(START);
    EXPECT_EQ(paused, 1);
}

}  // namespace
