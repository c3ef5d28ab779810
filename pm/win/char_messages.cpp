// Key presses and releases as WM_CHAR: flags, scan code, character and
// virtual key, and the Shift, Ctrl and Alt flags of every input message.
#include <QKeyEvent>

#include "pm/win/keyboard.h"
#include "pm/win/queue.h"

namespace {

// The character of a key, as PM gives it: with Ctrl a letter stays a
// letter, so that accelerators can match it.
USHORT character_of(const QKeyEvent* event)
{
    int key = event->key();
    bool shift = event->modifiers() & Qt::ShiftModifier;
    if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<USHORT>((shift ? 'A' : 'a') + (key - Qt::Key_A));
    switch (key) {
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0x09;
    default:
        break;
    }
    QString text = event->text();
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() <= 0xFF && text[0].unicode() != 0x7F)
        return text[0].unicode();
    return 0;
}

}  // namespace

USHORT modifier_flags(const QInputEvent* event)
{
    USHORT flags = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= KC_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= KC_CTRL;
    if (event->modifiers() & Qt::AltModifier)
        flags |= KC_ALT;
    return flags;
}

bool keyboard_char_params(const QKeyEvent* event, MPARAM* mp1, MPARAM* mp2)
{
    bool release = event->type() == QEvent::KeyRelease;
    if (release && event->isAutoRepeat())
        return false;
    UCHAR scan = scan_code(event);
    USHORT vkey = virtual_key(event);
    USHORT character = character_of(event);

    USHORT flags = 0;
    if (scan)
        flags |= KC_SCANCODE;
    if (vkey)
        flags |= KC_VIRTUALKEY;
    if (character)
        flags |= KC_CHAR;
    flags |= modifier_flags(event);
    if (release)
        flags |= KC_KEYUP | KC_PREVDOWN;
    else if (event->isAutoRepeat())
        flags |= KC_PREVDOWN;
    *mp1 = MPFROMSH2CH(flags, 1, scan);
    *mp2 = MPFROM2SHORT(character, vkey);
    return true;
}

void keyboard_post_char(HWND hwnd, const QKeyEvent* event)
{
    MPARAM mp1, mp2;
    if (!keyboard_char_params(event, &mp1, &mp2))
        return;
    bool release = event->type() == QEvent::KeyRelease;
    if (!release && keyboard_apply_accelerator(window_frame_of(hwnd), hwnd, mp1, mp2))
        return;
    queue_post_input(hwnd, WM_CHAR, mp1, mp2);
}
