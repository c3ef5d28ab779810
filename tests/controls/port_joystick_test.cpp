// The joystick from SDL virtual devices through the game-port device to the
// game's per-tick joystick actions.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "controls/bindings.h"
#include "controls/port_joystick.h"
#include "pm/dlg/testing.h"
#include "tests/support/virtual_pad.h"

namespace {

// Drives the game-port device and the action states built on it from virtual SDL devices, so each
// axis, button and hat value is known exactly. A test attaches devices, opens the port or the
// joystick, changes the device state, then either reads raw records by DosDevIOCtl or polls and
// compares the first four action states. The joystick code keeps its handle, centres, selection
// and bindings in globals, so the JoystickTest fixture resets them before a test. The last part
// swaps the message box for a recording callback to test calibration.
constexpr PCSZ gamePort = "GAME$   ";

// The SDL axis value that the port reports as `position` (0..800, centre 400).
Sint16 axis_for(int position)
{
    // Position 400 gives 0, 800 gives 32767 and 0 gives -32767. One position is about 81.9 axis
    // units, so 442 gives 3441. Rounding to the nearest unit matters because the threshold tests
    // tell neighbouring positions such as 441 and 442 apart.
    return static_cast<Sint16>(std::lround((position - 400) * 32767.0 / 400.0));
}

class JoystickTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Only the devices a test attaches may be seen, never a developer's own.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The hints have to be set before SDL_InitSubSystem, as the joystick drivers start there.
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is attached";
        joystickHandle = 0;
        joystickPresent[0] = joystickPresent[1] = 0;
        // The centres start at 0, not at the usual 400, so a test that finds 400 after
        // open_joystick knows that the opening wrote it.
        joystickCentre[0] = joystickCentre[1] = JoystickPosition{0, 0};
        // Tests start with stick A selected; 2 selects stick B and 0 means off. open_joystick may
        // change this to 0, so a test that wants stick B sets it before opening.
        joystickSelect = 1;
        std::memcpy(savedBindings, joystickBindings, sizeof savedBindings);
    }

    void TearDown() override
    {
        // The port gives up its own hold on the devices first, while the SDL joystick subsystem is
        // still running.
        close_joystick();
        for (SDL_Joystick* joystick : devices) SDL_JoystickClose(joystick);
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        std::memcpy(joystickBindings, savedBindings, sizeof savedBindings);
        joystickSelect = 0;
        PmSetMessageBoxAnswer(nullptr);
    }

    // A joystick with two axes, four buttons and a hat, as SDL knows no layout for.
    SDL_Joystick* attach_joystick()
    {
        return keep(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1));
    }

    // A gamepad SDL knows the layout of.
    SDL_Joystick* attach_gamepad() { return keep(attach_virtual_pad()); }

    // A joystick that only the port opens: SDL keeps it open exactly while the port does.
    SDL_JoystickID attach_unopened_joystick()
    {
        // Nothing is opened here, so SDL_JoystickFromInstanceID finds this id only while other
        // code has the device open. The id is returned because a device index can shift when
        // devices come or go.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);
        EXPECT_GE(index, 0) << SDL_GetError();
        return SDL_JoystickGetDeviceInstanceID(index);
    }

    // Unplugs a device in the middle of a test. The port may hold the same device open, and SDL
    // counts openings, so closing here ends only the fixture's own hold.
    void detach(SDL_Joystick* joystick)
    {
        // The id must be read before the close, after which the pointer may no longer be used.
        // Taking the pointer out of the list keeps TearDown from closing it a second time.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        std::erase(devices, joystick);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

    // Fills the first four action slots. Values 1 to 4 stand for buttons, 5 to 8 for left, right,
    // up and down, and the tests use 0 for a slot that nothing should trigger.
    void bind(LONG a, LONG b, LONG c, LONG d)
    {
        joystickBindings[0] = a;
        joystickBindings[1] = b;
        joystickBindings[2] = c;
        joystickBindings[3] = d;
    }

    // Runs one game tick's worth of input and copies the four states that belong to the slots set
    // by bind, in the same order, so that a test can compare them in one go.
    std::array<LONG, 4> actions_after_poll()
    {
        poll_joystick();
        return {joystickActionState[0], joystickActionState[1], joystickActionState[2], joystickActionState[3]};
    }

    // Holds the fixture's open devices; TearDown closes whatever is still listed.
    std::vector<SDL_Joystick*> devices;
    LONG savedBindings[ACTION_COUNT];

private:
    SDL_Joystick* keep(int index)
    {
        // EXPECT is used since ASSERT can only leave a function that returns void. After a failed
        // attach the function therefore runs on and may return null.
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        devices.push_back(joystick);
        return joystick;
    }
};

// The size is passed apart from the vector's own length, so a test can offer less than the vector
// holds and look for writes beyond it. The vector must hold at least that many bytes.
APIRET request(HFILE port, ULONG function, std::vector<UCHAR>& data, ULONG size)
{
    ULONG parmLength = 0;
    ULONG dataLength = size;
    return DosDevIOCtl(port, IOCTL_CAT_USER, function, nullptr, 0, &parmLength, data.data(), size, &dataLength);
}

int u16(const std::vector<UCHAR>& data, int offset)
{
    // Low byte first: 0x90 followed by 0x01 gives 0x0190, which is 400.
    return data[offset] | data[offset + 1] << 8;
}

TEST_F(JoystickTest, PortReportsStickAOnlyCentredAndIdle)
{
    attach_joystick();
    HFILE port = 0;
    ULONG action = 0;
    ASSERT_EQ(DosOpen(gamePort, &port, &action, 0, FILE_READONLY, OPEN_ACTION_OPEN_IF_EXISTS,
                      OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr),
              NO_ERROR);
    ASSERT_NE(port, 0u);

    // The 0xAA filling makes stray writes visible. The first request offers 16 of the 24 bytes, so
    // byte 16 is the first one that must keep its filling.
    std::vector<UCHAR> data(24, 0xAA);
    ASSERT_EQ(request(port, GAME_GET_PARMS, data, 16), NO_ERROR);
    EXPECT_NE(u16(data, 0) & 0x06, 0);  // A in use
    EXPECT_EQ(u16(data, 2) & 0x06, 0);  // B not
    EXPECT_EQ(data[16], 0xAA) << "written past the 16-byte record";

    ASSERT_EQ(request(port, GAME_GET_CALIB, data, 24), NO_ERROR);
    // The four centres lie six bytes apart. Those of the absent stick B must read 400 too, not 0.
    for (int centre : {2, 8, 14, 20}) EXPECT_EQ(u16(data, centre), 400) << "offset " << centre;

    ASSERT_EQ(request(port, GAME_GET_STATUS, data, 24), NO_ERROR);
    // The status record starts with four 16-bit positions, followed by the button word at offset
    // 8, where a set bit means a released button.
    for (int position : {0, 2, 4, 6}) EXPECT_EQ(u16(data, position), 400) << "offset " << position;
    EXPECT_EQ(u16(data, 8), 0x00F0);

    // A buffer one byte short is refused and left as it was.
    std::vector<UCHAR> shortBuffer(17, 0x55);
    // The record takes 18 bytes, and larger sizes such as the 24 above are accepted.
    EXPECT_EQ(request(port, GAME_GET_STATUS, shortBuffer, 17), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(shortBuffer, std::vector<UCHAR>(17, 0x55));
    EXPECT_EQ(request(port, 0x7F, data, 24), ERROR_INVALID_FUNCTION);

    EXPECT_EQ(DosClose(port), NO_ERROR);
    // Once closed, the handle must be refused by a request and by a second close alike.
    EXPECT_EQ(request(port, GAME_GET_STATUS, data, 24), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosClose(port), ERROR_INVALID_HANDLE);
}

// Opens a port by name and returns its handle, or 0 when the open fails. The return code is handed
// over only if the caller passes somewhere to put it.
HFILE open_port(PCSZ name, APIRET* result = nullptr)
{
    HFILE port = 0;
    ULONG action = 0;
    const APIRET rc = DosOpen(name, &port, &action, 0, FILE_READONLY, OPEN_ACTION_OPEN_IF_EXISTS,
                              OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr);
    if (result) *result = rc;
    return port;
}

TEST_F(JoystickTest, ThePortIsNamedInAnyCaseWithOrWithoutItsPadding)
{
    attach_joystick();
    struct Case {
        PCSZ name;
        APIRET result;
    };
    // Letter case and missing trailing blanks are forgiven, but a leading blank, a character after
    // the padding or a different letter is not.
    const Case cases[] = {
        // name          result
        {"GAME$   ",      NO_ERROR},
        {"game$   ",      NO_ERROR},
        {"Game$",         NO_ERROR},
        {"GAME$ X ",      ERROR_FILE_NOT_FOUND},
        {"GAMES   ",      ERROR_FILE_NOT_FOUND},
        {" GAME$  ",      ERROR_FILE_NOT_FOUND},
        {"",              ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        APIRET result = 0;
        const HFILE port = open_port(c.name, &result);
        EXPECT_EQ(result, c.result) << "'" << c.name << "'";
        // A handle other than 0 must come back exactly when the open succeeds.
        EXPECT_EQ(port != 0, c.result == NO_ERROR) << "'" << c.name << "'";
        if (port) DosClose(port);
    }
}

// The port runs while one of its handles is open: the last close lets SDL's
// devices go, an earlier one does not.
TEST_F(JoystickTest, ThePortLetsItsDevicesGoAtTheLastClose)
{
    const SDL_JoystickID id = attach_unopened_joystick();
    const HFILE first = open_port(gamePort);
    const HFILE second = open_port(gamePort);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    // The fixture has not opened this device, so finding it by its id proves that the port holds
    // it.
    EXPECT_NE(SDL_JoystickFromInstanceID(id), nullptr);
    EXPECT_EQ(DosClose(first), NO_ERROR);
    EXPECT_NE(SDL_JoystickFromInstanceID(id), nullptr) << "let go while a handle is still open";
    std::vector<UCHAR> data(18);
    EXPECT_EQ(request(second, GAME_GET_STATUS, data, 18), NO_ERROR);
    EXPECT_EQ(DosClose(second), NO_ERROR);
    EXPECT_EQ(SDL_JoystickFromInstanceID(id), nullptr) << "still held after the last close";
}

TEST_F(JoystickTest, OpeningTheJoystickAgainGivesBackTheHandleItHad)
{
    const SDL_JoystickID id = attach_unopened_joystick();
    // If the second call opened another handle and forgot the first, close_joystick would close
    // only one of them. The port would then stay open and go on holding the device, which the last
    // check detects.
    open_joystick();
    open_joystick();
    ASSERT_NE(joystickHandle, 0u);
    close_joystick();
    EXPECT_EQ(SDL_JoystickFromInstanceID(id), nullptr) << "a handle of the first opening is still open";
}

TEST_F(JoystickTest, WithoutADeviceThePortDoesNotOpenAndTheJoystickIsOff)
{
    // Starting from 77 shows that a failed DosOpen itself sets the handle to 0.
    HFILE port = 77;
    ULONG action = 0;
    EXPECT_EQ(DosOpen(gamePort, &port, &action, 0, FILE_READONLY, OPEN_ACTION_OPEN_IF_EXISTS, 0x40, nullptr),
              ERROR_OPEN_FAILED);
    EXPECT_EQ(port, 0u);

    open_joystick();
    EXPECT_EQ(joystickHandle, 0u);
    EXPECT_EQ(joystickSelect, 0);
    EXPECT_EQ(joystickPresent[0] + joystickPresent[1], 0);
}

TEST_F(JoystickTest, StickBSelectedWithOnlyStickAThereTurnsTheJoystickOff)
{
    attach_joystick();
    joystickSelect = 2;
    open_joystick();
    EXPECT_NE(joystickHandle, 0u);
    EXPECT_EQ(joystickPresent[0], 1);
    EXPECT_EQ(joystickPresent[1], 0);
    EXPECT_EQ(joystickCentre[0].x, 400);
    // The missing stick B gets a usable centre as well, although SetUp had left 0 there.
    EXPECT_EQ(joystickCentre[1].y, 400);
    // The port is open and stick A works, yet the selection does not fall back to A: it becomes 0.
    EXPECT_EQ(joystickSelect, 0);
}

TEST_F(JoystickTest, SecondDeviceIsStickB)
{
    attach_joystick();
    SDL_Joystick* second = attach_joystick();
    joystickSelect = 2;
    open_joystick();
    ASSERT_EQ(joystickSelect, 2);
    EXPECT_EQ(joystickPresent[1], 1);
    // Only the second device is moved, so the left action can come from nowhere but stick B.
    SDL_JoystickSetVirtualAxis(second, 0, axis_for(0));
    bind(5, 6, 7, 8);
    EXPECT_EQ(actions_after_poll(), (std::array<LONG, 4>{1, 0, 0, 0}));
}

// Around the centre of 400 a deflection must be more than 41.
TEST_F(JoystickTest, DeflectionsBeyondTheThresholdOfTheCentre)
{
    SDL_Joystick* stick = attach_joystick();
    open_joystick();
    bind(5, 6, 7, 8);  // left, right, up, down
    struct Case {
        int x, y;
        std::array<LONG, 4> actions;
    };
    // 441 is 41 away from the centre and does nothing, while 442 is 42 away and counts. The last
    // row checks that both axes are judged independently, giving left and down together.
    const Case cases[] = {
        // x    y      left right up down
        {400, 400,   {0, 0, 0, 0}},
        {441, 400,   {0, 0, 0, 0}},
        {442, 400,   {0, 1, 0, 0}},
        {359, 400,   {0, 0, 0, 0}},
        {358, 400,   {1, 0, 0, 0}},
        {400, 359,   {0, 0, 0, 0}},
        {400, 358,   {0, 0, 1, 0}},
        {400, 441,   {0, 0, 0, 0}},
        {400, 442,   {0, 0, 0, 1}},
        {0,   800,   {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(stick, 0, axis_for(c.x));
        SDL_JoystickSetVirtualAxis(stick, 1, axis_for(c.y));
        EXPECT_EQ(actions_after_poll(), c.actions) << "at " << c.x << ", " << c.y;
    }
}

// Needs no fixture, because joystick_directions works on plain numbers: position x and y, centre x
// and y, then the flags to fill. This allows centres that the port itself would not report.
TEST(JoystickDirections, ThresholdFollowsTheCentreAndDeflectionsWrapAt16Bits)
{
    struct Case {
        SHORT x, cx;
        LONG left, right;
    };
    const Case cases[] = {
        //  x       cx      left right
        {   1,      0,      0,   0},    // a centre of 0 gives a threshold of 1
        {   2,      0,      0,   1},
        {  -2,      0,      1,   0},
        {-359,   -400,      0,   0},    // -400 gives 41, as +400 does
        {-358,   -400,      0,   1},
        {-441,   -400,      0,   0},
        {-442,   -400,      1,   0},
        {30000, -30000,     1,   0},    // 60000 wraps to -5536
    };
    for (const Case& c : cases) {
        // The flags are left uninitialised on purpose of the check: directions that do not apply
        // must be written as 0, not skipped.
        LONG flags[JOYSTICK_DIRECTIONS];
        joystick_directions(c.x, 0, c.cx, 0, flags);
        EXPECT_EQ(flags[JOYSTICK_LEFT], c.left) << c.x << " from " << c.cx;
        EXPECT_EQ(flags[JOYSTICK_RIGHT], c.right) << c.x << " from " << c.cx;
        // The same rule holds for y, with up below the centre.
        joystick_directions(0, c.x, 0, c.cx, flags);
        EXPECT_EQ(flags[JOYSTICK_UP], c.left) << c.x << " from " << c.cx;
        EXPECT_EQ(flags[JOYSTICK_DOWN], c.right) << c.x << " from " << c.cx;
    }
}

TEST_F(JoystickTest, ButtonBitsAreClearWhileHeld)
{
    SDL_Joystick* stick = attach_joystick();
    open_joystick();
    bind(1, 2, 3, 4);
    struct Case {
        std::array<Uint8, 4> held;
        USHORT bits;
        std::array<LONG, 4> actions;
    };
    // Button b, counted from 0, clears bit 4 + b. Button 0 takes 0x10 from 0xF0 and leaves 0xE0;
    // button 3 takes 0x80 and leaves 0x70.
    const Case cases[] = {
        // held          bits     actions
        {{0, 0, 0, 0},   0x00F0,  {0, 0, 0, 0}},
        {{1, 0, 0, 0},   0x00E0,  {1, 0, 0, 0}},
        {{0, 0, 0, 1},   0x0070,  {0, 0, 0, 1}},
        {{1, 1, 1, 1},   0x0000,  {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        for (int b = 0; b < 4; ++b) SDL_JoystickSetVirtualButton(stick, b, c.held[b]);
        JoystickStatus status{};
        ASSERT_TRUE(read_joystick_status(&status));
        EXPECT_EQ(status.buttons, c.bits);
        EXPECT_EQ(actions_after_poll(), c.actions) << "bits " << c.bits;
    }
}

TEST_F(JoystickTest, ButtonsOfEitherDeviceCountWithEitherStickSelected)
{
    attach_joystick();
    SDL_Joystick* second = attach_joystick();
    open_joystick();
    // Bindings count buttons from 1, so this is the button with SDL index 3 pressed on the second
    // device below.
    bind(0, 0, 4, 0);  // thrust on button 4
    SDL_JoystickSetVirtualButton(second, 3, 1);
    for (LONG select : {1, 2}) {
        joystickSelect = select;
        EXPECT_EQ(actions_after_poll(), (std::array<LONG, 4>{0, 0, 1, 0})) << "stick " << select;
    }
}

TEST_F(JoystickTest, GamepadFaceButtonsAndDirectionPad)
{
    SDL_Joystick* pad = attach_gamepad();
    open_joystick();
    ASSERT_NE(joystickHandle, 0u);
    bind(1, 2, 3, 4);
    const SDL_GameControllerButton face[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                             SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
    for (int b = 0; b < 4; ++b) {
        SDL_JoystickSetVirtualButton(pad, face[b], 1);
        std::array<LONG, 4> expected{};
        expected[b] = 1;
        EXPECT_EQ(actions_after_poll(), expected) << "face button " << b;
        // Released before the next round, as each round expects exactly one action.
        SDL_JoystickSetVirtualButton(pad, face[b], 0);
    }

    // The left stick steers, y growing downward; the D-pad deflects fully.
    bind(5, 6, 7, 8);
    // 600 lies 200 beyond the centre, well over the threshold of 41, and larger y means down.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, axis_for(600));
    EXPECT_EQ(actions_after_poll(), (std::array<LONG, 4>{0, 0, 0, 1}));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    JoystickStatus status{};
    ASSERT_TRUE(read_joystick_status(&status));
    // With the stick itself centred, the D-pad alone must move both axes to the end of their
    // range, 0 being full left and full up.
    EXPECT_EQ(status.stick[0].x, 0);
    EXPECT_EQ(status.stick[0].y, 0);
    EXPECT_EQ(actions_after_poll(), (std::array<LONG, 4>{1, 0, 1, 0}));
}

TEST_F(JoystickTest, HatOfAPlainJoystickDeflectsTheStick)
{
    SDL_Joystick* stick = attach_joystick();
    open_joystick();
    bind(5, 6, 7, 8);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHTDOWN);
    EXPECT_EQ(actions_after_poll(), (std::array<LONG, 4>{0, 1, 0, 1}));
}

TEST_F(JoystickTest, UnpluggedDeviceReadsCentredUntilOneReturns)
{
    SDL_Joystick* stick = attach_joystick();
    open_joystick();
    // One slot follows a button and the others directions, so a stale reading of either sort would
    // show after the unplugging.
    bind(5, 6, 7, 1);
    SDL_JoystickSetVirtualAxis(stick, 0, axis_for(0));
    SDL_JoystickSetVirtualButton(stick, 0, 1);
    ASSERT_EQ(actions_after_poll(), (std::array<LONG, 4>{1, 0, 0, 1}));

    detach(stick);
    JoystickStatus status{};
    // The read still succeeds without the device; centred sticks and released buttons take the
    // place of an error.
    ASSERT_TRUE(read_joystick_status(&status));
    EXPECT_EQ(status.stick[0].x, 400);
    EXPECT_EQ(status.stick[0].y, 400);
    EXPECT_EQ(status.buttons, 0x00F0);
    EXPECT_EQ(actions_after_poll(), (std::array<LONG, 4>{0, 0, 0, 0}));

    // Plugged in again, the device is stick A once more.
    SDL_Joystick* again = attach_joystick();
    // open_joystick is not called again: the port that stayed open has to pick up the new device
    // by itself.
    SDL_JoystickSetVirtualAxis(again, 0, axis_for(800));
    EXPECT_EQ(actions_after_poll(), (std::array<LONG, 4>{0, 1, 0, 0}));
}

struct BoxSeen {
    int count = 0;
    std::string text, caption;
    ULONG style = 0;
};
// Kept at file scope because the message box callback has no parameter through which a test could
// pass its own data.
BoxSeen boxSeen;
ULONG boxAnswer = MBID_OK;

// Stands in for the message box: it records what would have been shown and returns the answer the
// test has chosen.
ULONG answer_box(PCSZ text, PCSZ caption, ULONG style)
{
    ++boxSeen.count;
    boxSeen.text = text;
    boxSeen.caption = caption;
    boxSeen.style = style;
    return boxAnswer;
}

TEST_F(JoystickTest, CalibrationTakesThePositionOnOkOnly)
{
    attach_joystick();
    SDL_Joystick* second = attach_joystick();
    open_joystick();
    SDL_JoystickSetVirtualAxis(second, 0, axis_for(500));
    SDL_JoystickSetVirtualAxis(second, 1, axis_for(300));
    PmSetMessageBoxAnswer(answer_box);
    boxSeen = BoxSeen{};

    boxAnswer = MBID_CANCEL;
    // FALSE asks for stick B. The stick is already off centre at 500, 300, so a centre still at
    // 400 proves that Cancel discards the reading.
    calibrate_joystick(NULLHANDLE, FALSE);
    EXPECT_EQ(boxSeen.count, 1);
    EXPECT_EQ(joystickCentre[1].x, 400);
    EXPECT_EQ(joystickCentre[1].y, 400);

    boxAnswer = MBID_OK;
    calibrate_joystick(NULLHANDLE, FALSE);
    EXPECT_EQ(boxSeen.text, "Center Joystick B, then click OK.");
    EXPECT_EQ(boxSeen.caption, "Calibrate Joystick B");
    EXPECT_EQ(boxSeen.style, 0x31u);
    EXPECT_EQ(joystickCentre[1].x, 500);
    EXPECT_EQ(joystickCentre[1].y, 300);
    EXPECT_EQ(joystickCentre[0].x, 400) << "stick A was not asked for";

    // Without a device there is nothing to ask.
    close_joystick();
    calibrate_joystick(NULLHANDLE, TRUE);
    // The count stays at the two boxes from Cancel and OK, so the third call showed none.
    EXPECT_EQ(boxSeen.count, 2);
}

}  // namespace
