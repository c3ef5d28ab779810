// The joystick page of the key mapping dialog with SDL virtual joysticks
// behind the game port: which controls it offers, what a poll binds, and
// calibration from the page.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "controls/bindings.h"
#include "controls/keymap_dialog.h"
#include "controls/keymap_ids.h"
#include "controls/keymap_joystick.h"
#include "controls/keymap_page.h"
#include "controls/port_joystick.h"
#include "pm/dlg/testing.h"
#include "tests/controls/keymap_fixture.h"

namespace {

// The SDL axis value that the port reports as `position` (0..800, centre 400).
Sint16 axis_for(int position)
{
    return static_cast<Sint16>(std::lround((position - 400) * 32767.0 / 400.0));
}

ULONG answerOk(PCSZ, PCSZ, ULONG) { return MBID_OK; }
ULONG answerCancel(PCSZ, PCSZ, ULONG) { return MBID_CANCEL; }

class JoystickPageTest : public KeyMappingTest {
protected:
    void SetUp() override
    {
        KeyMappingTest::SetUp();
        // Only the devices a test attaches may be seen, never a developer's own.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is attached";
    }

    void TearDown() override
    {
        KeyMappingTest::TearDown();
        close_joystick();
        for (SDL_Joystick* joystick : devices) SDL_JoystickClose(joystick);
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        PmSetMessageBoxAnswer(nullptr);
    }

    // Attaches `count` joysticks with two axes and four buttons (stick A first).
    void attach(int count)
    {
        for (int i = 0; i < count; ++i) {
            int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
            ASSERT_GE(index, 0) << SDL_GetError();
            devices.push_back(SDL_JoystickOpen(index));
        }
    }

    // Opens the port with `select` stored, then the dialog on the joystick page.
    void open_page(LONG select)
    {
        joystickSelect = select;
        open_joystick();
        open_dialog();
        turn_to(JOYSTICK);
    }

    void open_with(int count, LONG select)
    {
        attach(count);
        open_page(select);
    }

    SDL_Joystick* stick(int i) { return devices[static_cast<size_t>(i)]; }

    void set_button(int i, int button, bool down) { SDL_JoystickSetVirtualButton(stick(i), button, down ? 1 : 0); }
    void set_x(int i, int position) { SDL_JoystickSetVirtualAxis(stick(i), 0, axis_for(position)); }

    // One tick of the page's timer.
    void poll() { WinSendMsg(page(JOYSTICK), WM_TIMER, MPFROMSHORT(1), MPVOID); }

    bool enabled(ULONG id) { return WinIsWindowEnabled(item(JOYSTICK, id)) != 0; }

    std::vector<SDL_Joystick*> devices;
};

}  // namespace

TEST_F(JoystickPageTest, ThePageOffersTheSticksThatArePresent)
{
    open_with(1, 0);
    EXPECT_FALSE(button_checked(page(JOYSTICK), ID_JOYSTICK_ENABLE));
    EXPECT_TRUE(enabled(ID_JOYSTICK_ENABLE));
    EXPECT_TRUE(enabled(ID_CALIBRATE_A));  // whether or not the joystick is on
    EXPECT_FALSE(enabled(ID_CALIBRATE_B));
    EXPECT_FALSE(enabled(ID_JOYSTICK_A));
    EXPECT_FALSE(enabled(ID_JOYSTICK_FIELD));

    click(item(JOYSTICK, ID_JOYSTICK_ENABLE));
    EXPECT_EQ(workJoystickSelect, 1);
    EXPECT_TRUE(button_checked(page(JOYSTICK), ID_JOYSTICK_A));
    for (ULONG id : {ID_JOYSTICK_A, ID_JOYSTICK_FIELD, ID_JOYSTICK_FIELD + 3, ID_JOYSTICK_NAME, ID_HINT_1, ID_CALIBRATE_A})
        EXPECT_TRUE(enabled(id)) << id;
    EXPECT_FALSE(enabled(ID_JOYSTICK_B));
    EXPECT_FALSE(enabled(ID_CALIBRATE_B));

    click(item(JOYSTICK, ID_JOYSTICK_ENABLE));
    EXPECT_EQ(workJoystickSelect, 0);
    EXPECT_FALSE(enabled(ID_JOYSTICK_FIELD));
    EXPECT_TRUE(enabled(ID_CALIBRATE_A));
}

TEST_F(JoystickPageTest, TheRadioButtonsChooseTheStickThatIsRead)
{
    open_with(2, 2);
    EXPECT_TRUE(button_checked(page(JOYSTICK), ID_JOYSTICK_B));
    EXPECT_TRUE(enabled(ID_JOYSTICK_B));
    EXPECT_TRUE(enabled(ID_CALIBRATE_B));
    click(item(JOYSTICK, ID_JOYSTICK_FIELD));
    set_x(0, 0);  // stick A far left: not read
    poll();
    EXPECT_EQ(workJoystickBindings[0], 5);
    set_x(1, 800);
    poll();
    EXPECT_EQ(workJoystickBindings[0], 6);
    EXPECT_EQ(text_of(item(JOYSTICK, ID_JOYSTICK_FIELD)), "Axis R");

    click(item(JOYSTICK, ID_JOYSTICK_A));
    EXPECT_EQ(workJoystickSelect, 1);
    click(item(JOYSTICK, ID_JOYSTICK_FIELD));
    set_x(1, 400);
    poll();
    set_x(0, 400);
    poll();
    set_x(0, 800);
    poll();
    EXPECT_EQ(workJoystickBindings[0], 6);
    // Off and on again keeps the stick chosen.
    click(item(JOYSTICK, ID_JOYSTICK_ENABLE));
    click(item(JOYSTICK, ID_JOYSTICK_ENABLE));
    EXPECT_EQ(workJoystickSelect, 1);
}

TEST_F(JoystickPageTest, AButtonIsBoundOncePerPressOnlyWhileAFieldHasTheFocus)
{
    open_with(1, 1);
    HWND right = item(JOYSTICK, ID_JOYSTICK_FIELD + ACTION_TURN_RIGHT);
    click(right);
    ASSERT_EQ(focusedJoystickField, ACTION_TURN_RIGHT);
    set_button(0, 1, true);
    poll();
    EXPECT_EQ(workJoystickBindings[ACTION_TURN_RIGHT], 2);
    EXPECT_EQ(text_of(right), "Btn 2");

    // Held down it is no new press.
    workJoystickBindings[ACTION_TURN_RIGHT] = 0;
    poll();
    EXPECT_EQ(workJoystickBindings[ACTION_TURN_RIGHT], 0);
    set_button(0, 1, false);
    poll();
    set_button(0, 1, true);
    poll();
    EXPECT_EQ(workJoystickBindings[ACTION_TURN_RIGHT], 2);

    // A press while no field has the focus is used up then.
    set_button(0, 1, false);
    poll();
    PmSetMessageBoxAnswer(answerCancel);
    click(item(JOYSTICK, ID_CALIBRATE_A));  // a button takes the focus
    EXPECT_EQ(focusedJoystickField, -1);
    set_button(0, 3, true);
    poll();
    click(right);
    poll();
    EXPECT_EQ(workJoystickBindings[ACTION_TURN_RIGHT], 2);

    // A button pressed with the stick moved in the same poll wins.
    set_button(0, 3, false);
    poll();
    set_button(0, 2, true);
    set_x(0, 0);
    poll();
    EXPECT_EQ(workJoystickBindings[ACTION_TURN_RIGHT], 3);
    EXPECT_EQ(joystickBindings[ACTION_TURN_RIGHT], 6);
}

TEST_F(JoystickPageTest, AStickHeldOverAtTheOpenCountsOnlyWhenPushedAgain)
{
    attach(1);
    set_x(0, 800);
    open_page(1);
    HWND fire = item(JOYSTICK, ID_JOYSTICK_FIELD + ACTION_FIRE);
    click(fire);
    poll();
    EXPECT_EQ(workJoystickBindings[ACTION_FIRE], 1);
    set_x(0, 400);
    poll();
    set_x(0, 800);
    poll();
    EXPECT_EQ(workJoystickBindings[ACTION_FIRE], 6);
    EXPECT_EQ(text_of(fire), "Axis R");
}

TEST_F(JoystickPageTest, DeleteClearsAFieldAndNoOtherKeyChangesIt)
{
    open_with(1, 1);
    HWND thrust = item(JOYSTICK, ID_JOYSTICK_FIELD + ACTION_THRUST);
    click(thrust);
    type(KEY_A);
    type(KEY_UP);
    EXPECT_EQ(workJoystickBindings[ACTION_THRUST], 7);
    type(KEY_DELETE);
    EXPECT_EQ(workJoystickBindings[ACTION_THRUST], 0);
    EXPECT_EQ(text_of(thrust), "None");
    workJoystickBindings[ACTION_THRUST] = 4;
    type(KEY_BACKSPACE);
    EXPECT_EQ(workJoystickBindings[ACTION_THRUST], 0);
}

TEST_F(JoystickPageTest, OkCommitsTheStickAndItsInputs)
{
    open_with(2, 0);
    click(item(JOYSTICK, ID_JOYSTICK_ENABLE));
    click(item(JOYSTICK, ID_JOYSTICK_B));
    click(item(JOYSTICK, ID_JOYSTICK_FIELD + ACTION_THRUST));
    set_button(1, 3, true);
    poll();
    click(WinWindowFromID(dialog, DID_OK));
    EXPECT_EQ(joystickSelect, 2);
    EXPECT_EQ(joystickBindings[ACTION_THRUST], 4);
    EXPECT_EQ(joystickBindings[ACTION_FIRE], 1);
}

TEST_F(JoystickPageTest, ACalibrationStaysWhenTheDialogIsCancelled)
{
    open_with(1, 1);
    PmSetMessageBoxAnswer(answerOk);
    set_x(0, 500);
    click(item(JOYSTICK, ID_CALIBRATE_A));
    EXPECT_EQ(joystickCentre[JOYSTICK_A].x, 500);
    // The new centre counts at once on the page: 541 is no deflection yet.
    click(item(JOYSTICK, ID_JOYSTICK_FIELD));
    set_x(0, 551);
    poll();
    EXPECT_EQ(workJoystickBindings[0], 5);
    set_x(0, 552);
    poll();
    EXPECT_EQ(workJoystickBindings[0], 6);
    click(WinWindowFromID(dialog, DID_CANCEL));
    EXPECT_EQ(joystickCentre[JOYSTICK_A].x, 500);
    EXPECT_EQ(joystickBindings[0], 5);
}
