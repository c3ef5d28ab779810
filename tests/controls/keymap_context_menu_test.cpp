// A right click in a field of the key mapping opens no menu: the fields are
// the game's, so the toolkit's own edit menu (Copy, Select All) never comes
// up to swallow the click after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QWidget>

#include "controls/bindings.h"
#include "controls/keymap_ids.h"
#include "controls/keymap_mouse.h"
#include "tests/controls/keymap_fixture.h"

namespace {

// A menu of any kind that is open now.
bool a_menu_is_open()
{
    if (QApplication::activePopupWidget()) return true;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(widget) && widget->isVisible()) return true;
    return false;
}

}  // namespace

TEST_F(KeyMappingTest, ARightClickInAFieldOpensNoMenuAndTheNextClickIsTaken)
{
    mouseControl = 1;
    open_dialog();
    // A key field, right-clicked without and with the focus.
    HWND key = item(KEYBOARD, ID_KEY_FIELD + ACTION_FIRE);
    click(key, 1);
    EXPECT_FALSE(a_menu_is_open()) << "after a right click in a key field without the focus";
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), key);
    click(key, 1);
    EXPECT_FALSE(a_menu_is_open()) << "after a right click in the key field with the focus";

    // A mouse field: the right click only moves the focus there, and the
    // next click is a button bound, not a click that closes a menu.
    turn_to(MOUSE);
    HWND fire = item(MOUSE, ID_MOUSE_FIELD + ACTION_FIRE);
    click(fire, 1);
    EXPECT_FALSE(a_menu_is_open()) << "after a right click in a mouse field without the focus";
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), fire);
    EXPECT_EQ(workMouseBindings[ACTION_FIRE], 5);
    click(fire, 2);
    EXPECT_EQ(workMouseBindings[ACTION_FIRE], 7);
    EXPECT_EQ(text_of(fire), "Middle Button");
    click(fire, 1);
    EXPECT_FALSE(a_menu_is_open()) << "after a right click in the mouse field with the focus";
    EXPECT_EQ(workMouseBindings[ACTION_FIRE], 6);
}
