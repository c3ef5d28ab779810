/*
 * Sets and clears menu item attributes by message, the two wrappers on menuWindow.
 */
#include "app/menu_items.h"

#include "app/mainwindow.h"

void set_item_attribute(HWND menu, USHORT id, USHORT attribute, bool on)
{
    // The mask confines the change to this attribute; value 0 clears it.
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(attribute, on ? attribute : 0));
}

void check_item(USHORT id, bool checked)
{
    set_item_attribute(menuWindow, id, MIA_CHECKED, checked);
}

void enable_item(USHORT id, bool enabled)
{
    set_item_attribute(menuWindow, id, MIA_DISABLED, !enabled);
}
