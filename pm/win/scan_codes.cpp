// PM scan codes and virtual keys of the toolkit's key events: from the X
// keycode where the platform gives one, else from the toolkit's key.
#include <QGuiApplication>
#include <QKeyEvent>

#include "pm/win/keyboard.h"

namespace {

// Keys whose PM scan code differs from the evdev code (X keycode - 8). The
// main block, F1..F12 and the keypad digits have the same numbers in both.
struct EvdevScan {
    // Compared with the X keycode after 8 has been taken off, so X keycode 104 is looked up here
    // as 96.
    USHORT evdev;
    UCHAR scan;
};

// Searched from the top, and only for codes above lastMainBlockCode, so a row with a code of 88 or
// less would never be reached. A code without a row, such as 101, yields 0 and sends scan_code on
// to the toolkit key tables.
constexpr EvdevScan extendedKeys[] = {
    // evdev  PM scan
    {96,      0x5A},  // keypad Enter
    {97,      0x5B},  // right Ctrl
    {98,      0x5C},  // keypad /
    {99,      0x5D},  // PrtScn
    {100,     0x5E},  // right Alt
    {102,     0x60},  // Home
    {103,     0x61},  // Up
    {104,     0x62},  // PgUp
    {105,     0x63},  // Left
    {106,     0x64},  // Right
    {107,     0x65},  // End
    {108,     0x66},  // Down
    {109,     0x67},  // PgDn
    {110,     0x68},  // Insert
    {111,     0x69},  // Delete
    {119,     0x5F},  // Pause
    {125,     0x7E},  // left Windows
    {126,     0x7F},  // right Windows
    {127,     0x7C},  // Menu
};
// Codes from 1 up to this one are returned unchanged: 88 is 0x58, the scan code qtKeys also gives
// F12. Raising it to 96 or more would hide rows of extendedKeys, because the range test comes
// first.
constexpr USHORT lastMainBlockCode = 88;  // F12

// A toolkit key and what it stands for in PM: scan code and virtual key.
struct QtKeyCodes {
    // Matched against QKeyEvent::key() alone; modifiers only decide which table is searched. A
    // vkey of 0 means that the key has a scan code but no virtual key. Both codes must fit in a
    // UCHAR, since a larger constant in these braces would not compile.
    int key;
    UCHAR scan;
    UCHAR vkey;
};

// The toolkit names a key by the symbol it produces, so the plain and the shifted symbol of one
// key each need a row with the same scan code: Key_1 and Key_Exclam both give 0x02. The pairs
// follow the US layout, so for another layout this table gives the US position of the symbol, not
// the key actually pressed.
constexpr QtKeyCodes qtKeys[] = {
    // Qt key                 scan  virtual key
    {Qt::Key_Escape,          0x01, VK_ESC},
    {Qt::Key_1,               0x02, 0},
    {Qt::Key_Exclam,          0x02, 0},
    {Qt::Key_2,               0x03, 0},
    {Qt::Key_At,              0x03, 0},
    {Qt::Key_3,               0x04, 0},
    {Qt::Key_NumberSign,      0x04, 0},
    {Qt::Key_4,               0x05, 0},
    {Qt::Key_Dollar,          0x05, 0},
    {Qt::Key_5,               0x06, 0},
    {Qt::Key_Percent,         0x06, 0},
    {Qt::Key_6,               0x07, 0},
    {Qt::Key_AsciiCircum,     0x07, 0},
    {Qt::Key_7,               0x08, 0},
    {Qt::Key_Ampersand,       0x08, 0},
    {Qt::Key_8,               0x09, 0},
    {Qt::Key_Asterisk,        0x09, 0},
    {Qt::Key_9,               0x0A, 0},
    {Qt::Key_ParenLeft,       0x0A, 0},
    {Qt::Key_0,               0x0B, 0},
    {Qt::Key_ParenRight,      0x0B, 0},
    {Qt::Key_Minus,           0x0C, 0},
    {Qt::Key_Underscore,      0x0C, 0},
    {Qt::Key_Equal,           0x0D, 0},
    {Qt::Key_Plus,            0x0D, 0},
    {Qt::Key_Backspace,       0x0E, VK_BACKSPACE},
    {Qt::Key_Tab,             0x0F, VK_TAB},
    {Qt::Key_Backtab,         0x0F, VK_BACKTAB},
    {Qt::Key_Q,               0x10, 0},
    {Qt::Key_W,               0x11, 0},
    {Qt::Key_E,               0x12, 0},
    {Qt::Key_R,               0x13, 0},
    {Qt::Key_T,               0x14, 0},
    {Qt::Key_Y,               0x15, 0},
    {Qt::Key_U,               0x16, 0},
    {Qt::Key_I,               0x17, 0},
    {Qt::Key_O,               0x18, 0},
    {Qt::Key_P,               0x19, 0},
    {Qt::Key_BracketLeft,     0x1A, 0},
    {Qt::Key_BraceLeft,       0x1A, 0},
    {Qt::Key_BracketRight,    0x1B, 0},
    {Qt::Key_BraceRight,      0x1B, 0},
    {Qt::Key_Return,          0x1C, VK_NEWLINE},
    {Qt::Key_Control,         0x1D, VK_CTRL},
    {Qt::Key_A,               0x1E, 0},
    {Qt::Key_S,               0x1F, 0},
    {Qt::Key_D,               0x20, 0},
    {Qt::Key_F,               0x21, 0},
    {Qt::Key_G,               0x22, 0},
    {Qt::Key_H,               0x23, 0},
    {Qt::Key_J,               0x24, 0},
    {Qt::Key_K,               0x25, 0},
    {Qt::Key_L,               0x26, 0},
    {Qt::Key_Semicolon,       0x27, 0},
    {Qt::Key_Colon,           0x27, 0},
    {Qt::Key_Apostrophe,      0x28, 0},
    {Qt::Key_QuoteDbl,        0x28, 0},
    {Qt::Key_QuoteLeft,       0x29, 0},
    {Qt::Key_AsciiTilde,      0x29, 0},
    {Qt::Key_Shift,           0x2A, VK_SHIFT},
    {Qt::Key_Backslash,       0x2B, 0},
    {Qt::Key_Bar,             0x2B, 0},
    {Qt::Key_Z,               0x2C, 0},
    {Qt::Key_X,               0x2D, 0},
    {Qt::Key_C,               0x2E, 0},
    {Qt::Key_V,               0x2F, 0},
    {Qt::Key_B,               0x30, 0},
    {Qt::Key_N,               0x31, 0},
    {Qt::Key_M,               0x32, 0},
    {Qt::Key_Comma,           0x33, 0},
    {Qt::Key_Less,            0x33, 0},
    {Qt::Key_Period,          0x34, 0},
    {Qt::Key_Greater,         0x34, 0},
    {Qt::Key_Slash,           0x35, 0},
    {Qt::Key_Question,        0x35, 0},
    {Qt::Key_Alt,             0x38, VK_ALT},
    {Qt::Key_Space,           0x39, VK_SPACE},
    {Qt::Key_CapsLock,        0x3A, VK_CAPSLOCK},
    {Qt::Key_F1,              0x3B, VK_F1},
    {Qt::Key_F2,              0x3C, VK_F2},
    {Qt::Key_F3,              0x3D, VK_F3},
    {Qt::Key_F4,              0x3E, VK_F4},
    {Qt::Key_F5,              0x3F, VK_F5},
    {Qt::Key_F6,              0x40, VK_F6},
    {Qt::Key_F7,              0x41, VK_F7},
    {Qt::Key_F8,              0x42, VK_F8},
    {Qt::Key_F9,              0x43, VK_F9},
    {Qt::Key_F10,             0x44, VK_F10},
    {Qt::Key_NumLock,         0x45, VK_NUMLOCK},
    {Qt::Key_ScrollLock,      0x46, VK_SCRLLOCK},
    {Qt::Key_F11,             0x57, VK_F11},
    {Qt::Key_F12,             0x58, VK_F12},
    {Qt::Key_Enter,           0x5A, VK_ENTER},
    {Qt::Key_Print,           0x5D, VK_PRINTSCRN},
    {Qt::Key_AltGr,           0x5E, VK_ALTGRAF},
    {Qt::Key_Pause,           0x5F, VK_PAUSE},
    {Qt::Key_Home,            0x60, VK_HOME},
    {Qt::Key_Up,              0x61, VK_UP},
    {Qt::Key_PageUp,          0x62, VK_PAGEUP},
    {Qt::Key_Left,            0x63, VK_LEFT},
    {Qt::Key_Right,           0x64, VK_RIGHT},
    {Qt::Key_End,             0x65, VK_END},
    {Qt::Key_Down,            0x66, VK_DOWN},
    {Qt::Key_PageDown,        0x67, VK_PAGEDOWN},
    {Qt::Key_Insert,          0x68, VK_INSERT},
    {Qt::Key_Delete,          0x69, VK_DELETE},
    {Qt::Key_Meta,            0x7E, 0},
    {Qt::Key_Menu,            0x7C, 0},
};

// Keypad keys (Qt::KeypadModifier), by the key they give with Num Lock on or off.
constexpr QtKeyCodes keypadKeys[] = {
    // Qt key                 scan  virtual key
    {Qt::Key_7,               0x47, 0},
    {Qt::Key_Home,            0x47, VK_HOME},
    {Qt::Key_8,               0x48, 0},
    {Qt::Key_Up,              0x48, VK_UP},
    {Qt::Key_9,               0x49, 0},
    {Qt::Key_PageUp,          0x49, VK_PAGEUP},
    {Qt::Key_Minus,           0x4A, 0},
    {Qt::Key_4,               0x4B, 0},
    {Qt::Key_Left,            0x4B, VK_LEFT},
    {Qt::Key_5,               0x4C, 0},
    {Qt::Key_Clear,           0x4C, 0},
    {Qt::Key_6,               0x4D, 0},
    {Qt::Key_Right,           0x4D, VK_RIGHT},
    {Qt::Key_Plus,            0x4E, 0},
    {Qt::Key_1,               0x4F, 0},
    {Qt::Key_End,             0x4F, VK_END},
    {Qt::Key_2,               0x50, 0},
    {Qt::Key_Down,            0x50, VK_DOWN},
    {Qt::Key_3,               0x51, 0},
    {Qt::Key_PageDown,        0x51, VK_PAGEDOWN},
    {Qt::Key_0,               0x52, 0},
    {Qt::Key_Insert,          0x52, VK_INSERT},
    {Qt::Key_Period,          0x53, 0},
    {Qt::Key_Delete,          0x53, VK_DELETE},
    {Qt::Key_Asterisk,        0x37, 0},
    {Qt::Key_Slash,           0x5C, 0},
    {Qt::Key_Enter,           0x5A, VK_ENTER},
};

// The result points into one of the constant tables, so it stays valid and the caller must not
// free it.
const QtKeyCodes* find_qt_key(const QKeyEvent* event)
{
    // The keypad table has to come first because many toolkit keys are in both: Key_Home is 0x47
    // on the keypad but 0x60 on the separate key, and Key_7 is 0x47 against 0x08.
    if (event->modifiers() & Qt::KeypadModifier)
        for (const QtKeyCodes& entry : keypadKeys)
            if (entry.key == event->key())
                return &entry;
    // Also reached by a keypad event whose key has no keypad row, which then gets the codes of the
    // main keyboard.
    for (const QtKeyCodes& entry : qtKeys)
        if (entry.key == event->key())
            return &entry;
    // A key in neither table, such as an accented letter; both callers turn this into 0.
    return nullptr;
}

// Takes the code with the X offset already removed; 0 means no PM scan code is known for it.
UCHAR scan_from_evdev(quint32 evdev)
{
    // The cast loses nothing, as the upper bound is 88. For example, X keycode 38 arrives as 30,
    // which is 0x1E, the scan code qtKeys gives Key_A.
    if (evdev >= 1 && evdev <= lastMainBlockCode)
        return static_cast<UCHAR>(evdev);
    // X keycode 110 arrives as 102, is past the main block and becomes 0x60, Home.
    for (const EvdevScan& entry : extendedKeys)
        if (entry.evdev == evdev)
            return entry.scan;
    return 0;
}

}  // namespace

// The physical key takes precedence over the symbol. On a layout that types A where a US keyboard
// has Q, the keycode gives 0x10, the position pressed, while the toolkit key alone would give
// 0x1E.
UCHAR scan_code(const QKeyEvent* event)
{
    // An X keycode is the evdev code + 8 (xcb; also what tests give).
    quint32 native = event->nativeScanCode();
    // The subtraction below is unsigned, so a value under 8 would wrap to a huge number. A native
    // code of 0, from a platform that supplies none, goes straight to the table lookup.
    if (native > 8) {
        QString platform = QGuiApplication::platformName();
        // Native codes on these two platforms are not X keycodes, and taking 8 off would name a
        // different key.
        if (platform != QLatin1String("windows") && platform != QLatin1String("cocoa"))
            if (UCHAR scan = scan_from_evdev(native - 8))
                return scan;
    }
    // Reached when the native code was absent, not an X keycode, or without a PM scan code.
    const QtKeyCodes* entry = find_qt_key(event);
    return entry ? entry->scan : 0;
}

// Ignores the native code, so unlike the scan code it follows Num Lock: keypad 7 reports Key_7 and
// gives 0 with it on, Key_Home and VK_HOME with it off, while the scan code is 0x47 both times.
USHORT virtual_key(const QKeyEvent* event)
{
    const QtKeyCodes* entry = find_qt_key(event);
    // 0 covers both a key in no table and a listed key without a virtual key, such as a letter;
    // the caller cannot tell them apart.
    return entry ? entry->vkey : 0;
}
