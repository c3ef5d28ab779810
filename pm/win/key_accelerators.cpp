// Key presses through the accelerator tables before they reach a window:
// the frame's table, then the queue's, for the client's keys and for keys
// that reach another widget of the frame (the menu bar after Alt).
#include <QKeyEvent>
#include <QWidget>

#include "pm/win/accelerators.h"
#include "pm/win/keyboard.h"
#include "pm/win/queue.h"

namespace {

// Whether `command` is an item of `menu` (or of its submenus) that is disabled.
bool menu_item_disabled(HWND menu, USHORT command)
{
    MRESULT disabled = WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(command, TRUE), MPFROMSHORT(MIA_DISABLED));
    return (SHORT1FROMMR(disabled) & MIA_DISABLED) != 0;
}

// The frame's accelerator table, and then the queue's, see every key press
// before the window: true when one made `mp1`, `mp2` a command. The key of a
// disabled menu item does nothing, as choosing the item cannot; commands that
// no item carries always pass.
}  // namespace

bool keyboard_apply_accelerator(HWND frame, HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    WindowSlot* entry = window_slot(frame);
    USHORT command = 0;
    const QMSG key{hwnd, WM_CHAR, mp1, mp2, 0, {0, 0}, 0};
    if (!entry || (!accel_translate(entry->accelerators, key, &command) &&
                   !accel_translate(accel_queue_table(), key, &command)))
        return false;
    HWND target = window_slot(entry->client) ? entry->client : hwnd;
    if (!menu_item_disabled(entry->menu, command))
        queue_post_input(target, WM_COMMAND, MPFROMSHORT(command), MPFROM2SHORT(CMDSRC_ACCELERATOR, TRUE));
    return true;
}

bool keyboard_accelerator_elsewhere(QObject* receiver, const QKeyEvent* event)
{
    // Only toolkit widgets: the press reaches the top-level window first and
    // the widget with the keyboard next, and is to count once.
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || event->type() != QEvent::KeyPress)
        return false;
    HWND frame = window_from_widget(widget->window());
    WindowSlot* entry = window_slot(frame);
    if (!entry || entry->kind != WindowKind::Frame)
        return false;
    const HWND clientWindow = entry->client;
    WindowSlot* client = window_slot(clientWindow);
    if (client && client->widget && (widget == client->widget || client->widget->isAncestorOf(widget)))
        return false;  // the client's own presses come through keyboard_post_char
    MPARAM mp1, mp2;
    if (!keyboard_char_params(event, &mp1, &mp2) || !keyboard_apply_accelerator(frame, frame, mp1, mp2))
        return false;
    // The command is given; the menu bar that held the keyboard lets it go
    // (to the client as it is after the menu's procedure ran).
    client = window_slot(clientWindow);
    if (client && client->widget)
        client->widget->setFocus(Qt::OtherFocusReason);
    return true;
}
