// The three pages of the key mapping dialog, driven with real key and mouse
// events: what each field takes, what it leaves alone, and what it shows.
#include <gtest/gtest.h>

#include "app/language.h"
#include "controls/bindings.h"
#include "controls/keymap_dialog.h"
#include "controls/keymap_ids.h"
#include "controls/keymap_joystick.h"
#include "controls/keymap_keyboard.h"
#include "controls/keymap_mouse.h"
#include "controls/keymap_page.h"
#include "pm/win/testing.h"
#include "tests/controls/keymap_fixture.h"

namespace {

bool same(const KeyBinding& a, const KeyBinding& b)
{
    // All three parts count: a letter is held as a character with no virtual key, Space as a
    // virtual key with no character.
    return a.scanCode == b.scanCode && a.virtualKey == b.virtualKey && a.character == b.character;
}

}  // namespace

TEST_F(KeyMappingTest, KeyboardPageShowsTheActionsAndTheirKeys)
{
    open_dialog();
    const char* names[] = {"Turn Left", "Turn Right", "Thrust", "Fire"};
    const char* keys[] = {"Left", "Right", "Up", "Space"};
    // The ids of a column are consecutive, so the action's number is the offset from the first
    // name or field.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(text_of(item(KEYBOARD, ID_KEY_NAME + k)), names[k]);
        EXPECT_EQ(text_of(item(KEYBOARD, ID_KEY_FIELD + k)), keys[k]);
    }
}

TEST_F(KeyMappingTest, AKeyFieldTakesTheKeyPressedButNotShiftAlone)
{
    open_dialog();
    HWND thrust = item(KEYBOARD, ID_KEY_FIELD + ACTION_THRUST);
    click(thrust);
    // Keys follow the focus, so without it the checks below would say nothing about this field.
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), thrust);

    press(KEY_SHIFT, WITH_SHIFT);
    release(KEY_SHIFT);
    // Still the start binding, the Up key: a modifier on its own is no binding.
    EXPECT_TRUE(same(workKeyBindings[ACTION_THRUST], KeyBinding{0x61, VK_UP, 0}));
    EXPECT_EQ(text_of(thrust), "Up");

    type(KEY_A);
    // The A key's code 30 is scan code 0x1E, and 0x61 is a lower-case 'a'. The field shows it as a
    // capital.
    EXPECT_TRUE(same(workKeyBindings[ACTION_THRUST], KeyBinding{0x1E, 0, 0x61}));
    EXPECT_EQ(text_of(thrust), "A");

    type(KEY_SPACE);
    // Space types a character too, yet it is bound by its virtual key and the character stays 0.
    EXPECT_TRUE(same(workKeyBindings[ACTION_THRUST], KeyBinding{0x39, VK_SPACE, 0}));
    EXPECT_EQ(text_of(thrust), "Space");

    // Delete is a key like any other here.
    type(KEY_DELETE);
    // Here the two numberings part: evdev code 111 arrives as scan code 0x69, which is 105.
    EXPECT_TRUE(same(workKeyBindings[ACTION_THRUST], KeyBinding{0x69, VK_DELETE, 0}));
    EXPECT_EQ(text_of(thrust), "Delete");
    // Nothing is committed before Ok.
    EXPECT_TRUE(same(keyBindings[ACTION_THRUST], KeyBinding{0x61, VK_UP, 0}));
}

TEST_F(KeyMappingTest, DialogKeysAndKeysWithAltAreNeverTaken)
{
    open_dialog();
    struct Case {
        const char* what;
        const TestKey* key;
        int mods;
    };
    const Case cases[] = {
        {"Tab", &KEY_TAB, NO_MODS},
        {"Backtab", &KEY_BACKTAB, WITH_SHIFT},
        {"F1", &KEY_F1, NO_MODS},
        {"Alt+a", &KEY_A, WITH_ALT},
        {"Alt+Space", &KEY_SPACE, WITH_ALT},
    };
    HWND fire = item(KEYBOARD, ID_KEY_FIELD + ACTION_FIRE);
    for (const Case& c : cases) {
        // Clicked again for each case, because a key the field leaves to the dialog, such as Tab,
        // can move the focus away.
        click(fire);
        type(*c.key, c.mods);
        EXPECT_TRUE(same(workKeyBindings[ACTION_FIRE], KeyBinding{0x39, VK_SPACE, 0})) << c.what;
        EXPECT_EQ(text_of(fire), "Space") << c.what;
    }
    // Tab keeps moving the focus: from the first field to the second.
    click(item(KEYBOARD, ID_KEY_FIELD));
    type(KEY_TAB);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), item(KEYBOARD, ID_KEY_FIELD + 1));
    // Esc keeps cancelling the dialog (its release goes to whatever comes next).
    press(KEY_ESC);
    // The focus was on this second field when Esc came, so a field that took Esc would have lost
    // its Right binding here.
    EXPECT_TRUE(same(workKeyBindings[ACTION_TURN_RIGHT], KeyBinding{0x64, VK_RIGHT, 0}));
    EXPECT_FALSE(WinIsWindowVisible(dialog));
}

TEST_F(KeyMappingTest, AHeldKeyIsTakenAgainOnEveryRepeatAndItsReleaseIsNot)
{
    open_dialog();
    HWND left = item(KEYBOARD, ID_KEY_FIELD + ACTION_TURN_LEFT);
    click(left);
    press(KEY_W);
    EXPECT_EQ(text_of(left), "W");
    // Whatever the field held in between, each repeat binds the key again.
    workKeyBindings[ACTION_TURN_LEFT] = KeyBinding{};
    // The binding was emptied first because a repeat of W would otherwise store the value already
    // there and prove nothing.
    press(KEY_W, NO_MODS, true);
    EXPECT_TRUE(same(workKeyBindings[ACTION_TURN_LEFT], KeyBinding{0x11, 0, 'w'}));
    workKeyBindings[ACTION_TURN_LEFT] = KeyBinding{};
    release(KEY_W);
    EXPECT_TRUE(same(workKeyBindings[ACTION_TURN_LEFT], KeyBinding{}));
    // The array was emptied behind the field's back, so the old text remains: the release neither
    // bound the key nor redrew the field.
    EXPECT_EQ(text_of(left), "W");
}

TEST_F(KeyMappingTest, MouseFieldsCannotBeUsedWhileMouseControlIsUnchecked)
{
    open_dialog();
    turn_to(MOUSE);
    HWND box = item(MOUSE, ID_MOUSE_ENABLE);
    HWND thrust = item(MOUSE, ID_MOUSE_FIELD + ACTION_THRUST);
    EXPECT_FALSE(button_checked(page(MOUSE), ID_MOUSE_ENABLE));
    EXPECT_TRUE(WinIsWindowEnabled(box));
    // The first and last of the four fields stand for the whole column.
    for (ULONG id : {ID_MOUSE_FIELD, ID_MOUSE_FIELD + 3, ID_MOUSE_NAME, ID_HINT_1, ID_HINT_2})
        EXPECT_FALSE(WinIsWindowEnabled(item(MOUSE, id))) << id;
    // Two clicks, since on an enabled field the first only gives the focus and the second binds.
    // Had they worked, the code would now be 5 (left button) instead of 1.
    click(thrust);
    click(thrust);
    EXPECT_EQ(workMouseBindings[ACTION_THRUST], 1);
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), thrust);

    click(box);
    EXPECT_TRUE(button_checked(page(MOUSE), ID_MOUSE_ENABLE));
    for (ULONG id : {ID_MOUSE_FIELD, ID_MOUSE_FIELD + 3, ID_MOUSE_NAME, ID_HINT_1, ID_HINT_2})
        EXPECT_TRUE(WinIsWindowEnabled(item(MOUSE, id))) << id;
    click(box);
    EXPECT_FALSE(WinIsWindowEnabled(item(MOUSE, ID_MOUSE_FIELD)));
    // The box has to stay usable when the rest is disabled, or mouse control could not be turned
    // on again.
    EXPECT_TRUE(WinIsWindowEnabled(box));
}

TEST_F(KeyMappingTest, AMouseFieldTakesAButtonOnlyOnceItHasTheFocus)
{
    // Set after SetUp() has put back the start values and before the dialog loads, so that the
    // page opens with its box checked.
    mouseControl = 1;
    open_dialog();
    turn_to(MOUSE);
    EXPECT_TRUE(button_checked(page(MOUSE), ID_MOUSE_ENABLE));
    HWND fire = item(MOUSE, ID_MOUSE_FIELD + ACTION_FIRE);
    HWND thrust = item(MOUSE, ID_MOUSE_FIELD + ACTION_THRUST);
    EXPECT_EQ(text_of(thrust), "Move Up");
    EXPECT_EQ(text_of(item(MOUSE, ID_MOUSE_NAME + ACTION_THRUST)), "Thrust");

    // The click that brings the focus leaves the code at 1 (Move Up); the same click repeated
    // makes it 5. Left, right and middle buttons are codes 5, 6 and 7.
    click(thrust, 0);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), thrust);
    EXPECT_EQ(workMouseBindings[ACTION_THRUST], 1);
    EXPECT_EQ(text_of(thrust), "Move Up");
    click(thrust, 0);
    EXPECT_EQ(workMouseBindings[ACTION_THRUST], 5);
    EXPECT_EQ(text_of(thrust), "Left Button");
    click(thrust, 1);
    EXPECT_EQ(workMouseBindings[ACTION_THRUST], 6);
    EXPECT_EQ(text_of(thrust), "Right Button");

    // A right click on another field only moves the focus there.
    click(fire, 1);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), fire);
    // Fire starts out as the left button, 5, so a right click wrongly taken would show up as 6.
    EXPECT_EQ(workMouseBindings[ACTION_FIRE], 5);
    click(fire, 2);
    EXPECT_EQ(workMouseBindings[ACTION_FIRE], 7);
    EXPECT_EQ(text_of(fire), "Middle Button");
    // The edits went to the working copy only; the binding in use still has its start value.
    EXPECT_EQ(mouseBindings[ACTION_FIRE], 5);
}

TEST_F(KeyMappingTest, AMouseFieldTakesArrowsAsMovesAndDeleteAsNone)
{
    mouseControl = 1;
    open_dialog();
    turn_to(MOUSE);
    HWND field = item(MOUSE, ID_MOUSE_FIELD + ACTION_TURN_LEFT);
    click(field);
    struct Case {
        const TestKey* key;
        int mods;
        LONG code;
        const char* shown;
    };
    // The rows run in order on one field and build on each other: a key that must be ignored
    // expects the code of the row before it. A after Up still gives 1, and Alt+Left after Right
    // still gives 4.
    const Case cases[] = {
        {&KEY_UP, NO_MODS, 1, "Move Up"},
        {&KEY_A, NO_MODS, 1, "Move Up"},         // letters do nothing
        {&KEY_DOWN, NO_MODS, 2, "Move Down"},
        {&KEY_SPACE, NO_MODS, 2, "Move Down"},
        {&KEY_LEFT, NO_MODS, 3, "Move Left"},
        {&KEY_DELETE, NO_MODS, 0, "None"},
        {&KEY_RIGHT, NO_MODS, 4, "Move Right"},
        {&KEY_LEFT, WITH_ALT, 4, "Move Right"},  // never with Alt
        {&KEY_BACKSPACE, NO_MODS, 0, "None"},
    };
    // No click between rows: the arrows must bind without moving the focus, or the next key would
    // miss the field.
    for (const Case& c : cases) {
        type(*c.key, c.mods);
        EXPECT_EQ(workMouseBindings[ACTION_TURN_LEFT], c.code) << c.shown;
        EXPECT_EQ(text_of(field), c.shown);
    }
}

TEST_F(KeyMappingTest, WithoutAJoystickDeviceEveryControlOfItsPageIsDisabled)
{
    joystickSelect = 0;
    open_dialog();
    turn_to(JOYSTICK);
    // Disabled fields still show what is bound.
    EXPECT_EQ(text_of(item(JOYSTICK, ID_JOYSTICK_FIELD + ACTION_FIRE)), "Btn 1");
    EXPECT_EQ(text_of(item(JOYSTICK, ID_JOYSTICK_NAME + ACTION_FIRE)), "Fire");
    HENUM children = WinBeginEnumWindows(page(JOYSTICK));
    int count = 0;
    while (HWND child = WinGetNextWindow(children)) {
        // The failure message gives the id of the control that was left enabled.
        EXPECT_FALSE(WinIsWindowEnabled(child)) << WinQueryWindowUShort(child, QWS_ID);
        ++count;
    }
    WinEndEnumWindows(children);
    // The loop checks nothing if the page has no children, so the count proves that it ran. It has
    // to change whenever a control is added to this page or removed.
    EXPECT_EQ(count, 15);
    // The page polls all the same, every 50 ms.
    EXPECT_EQ(PmQueryTimerPeriod(page(JOYSTICK), 1), 50u);
}
