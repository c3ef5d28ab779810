/*
 * Turns input codes into text for display through constant tables and a few fallbacks. Keys are
 * searched by virtual key code, while mouse and joystick codes index their tables directly through
 * one bounds-checked helper. The help line builds on the key naming and adds the action's text in
 * the current language. Text goes either into a buffer of the caller, cut to its size, or comes
 * back as a pointer to a constant string that must not be freed.
 */
#include "controls/names.h"

#include <cstdio>
#include <iterator>

#include "app/language.h"

namespace {

struct VirtualKeyName {
    USHORT code;
    const char* name;
};

// Searched in this order; the first entry of a code gives its name.
constexpr VirtualKeyName virtualKeyNames[] = {
    // code           name
    {VK_BUTTON1,   "Button1"},
    {VK_BUTTON2,   "Button2"},
    {VK_BUTTON3,   "Button3"},
    {VK_BREAK,     "Break"},
    {VK_BACKSPACE, "Backspace"},
    {VK_TAB,       "Tab"},
    {VK_BACKTAB,   "Backtab"},
    {VK_NEWLINE,   "Return"},
    {VK_SHIFT,     "Shift"},
    {VK_CTRL,      "Ctrl"},
    {VK_ALT,       "Alt"},
    {VK_ALTGRAF,   "Altgraf"},
    {VK_PAUSE,     "Pause"},
    {VK_CAPSLOCK,  "Caps Lock"},
    {VK_ESC,       "Esc"},
    {VK_SPACE,     "Space"},
    {VK_PAGEUP,    "Page Up"},
    {VK_PAGEDOWN,  "Page Down"},
    {VK_END,       "End"},
    {VK_HOME,      "Home"},
    {VK_LEFT,      "Left"},
    {VK_UP,        "Up"},
    {VK_RIGHT,     "Right"},
    {VK_DOWN,      "Down"},
    {VK_PRINTSCRN, "PrintScrn"},
    {VK_INSERT,    "Insert"},
    {VK_DELETE,    "Delete"},
    {VK_SCRLLOCK,  "ScrlLock"},
    {VK_NUMLOCK,   "Num Lock"},
    {VK_ENTER,     "Enter"},
    {VK_SYSRQ,     "SysRq"},
    {VK_F1,        "F1"},
    {VK_F2,        "F2"},
    {VK_F3,        "F3"},
    {VK_F4,        "F4"},
    {VK_F5,        "F5"},
    {VK_F6,        "F6"},
    {VK_F7,        "F7"},
    {VK_F8,        "F8"},
    {VK_F9,        "F9"},
    {VK_F10,       "F10"},
    {VK_F11,       "F11"},
    {VK_F12,       "F12"},
};
static_assert(std::size(virtualKeyNames) == 43);

// Indexed by MouseInput code.
constexpr const char* mouseInputNames[] = {
    "None", "Move Up", "Move Down", "Move Left", "Move Right", "Left Button", "Right Button", "Middle Button",
};
// The position in the table is the code, so an entry inserted in the middle would rename all codes
// after it.
static_assert(std::size(mouseInputNames) == 8);

// Indexed by JoystickInput code.
constexpr const char* joystickInputNames[] = {
    "None", "Btn 1", "Btn 2", "Btn 3", "Btn 4", "Axis L", "Axis R", "Axis U", "Axis D",
};
static_assert(std::size(joystickInputNames) == 9);

constexpr const char* unknownName = "?";

// Returns nullptr for a code without an entry, which lets key_name go on to the character and the
// scan code.
const char* virtual_key_name(LONG code)
{
    for (const VirtualKeyName& entry : virtualKeyNames)
        if (entry.code == code) return entry.name;
    return nullptr;
}

bool is_printable(LONG character)
{
    // Space (0x20) is left out because it would show as a blank name, and codes from 0x7F up are
    // not plain ASCII.
    return character > 0x20 && character < 0x7F;
}

template <std::size_t N>
const char* name_in(const char* const (&names)[N], LONG code)
{
    // N comes from the table itself, so the accepted range follows its length: with 8 mouse names,
    // codes 0 to 7 pass and 8 gives "?".
    if (code < 0 || code >= static_cast<LONG>(N)) return unknownName;
    return names[code];
}

}  // namespace

void key_name(const KeyBinding& key, char* name, std::size_t size)
{
    if (name == nullptr || size == 0) return;
    // A virtual key missing from the table does not end the search; the character and then the
    // scan code are still tried.
    if (key.virtualKey != 0) {
        if (const char* known = virtual_key_name(key.virtualKey)) {
            std::snprintf(name, size, "%s", known);
            return;
        }
    }
    if (is_printable(key.character)) {
        char c = static_cast<char>(key.character);
        // Plain ASCII arithmetic, independent of the locale: 'q' becomes 'Q', digits and signs
        // stay as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        std::snprintf(name, size, "%c", c);
    } else if (key.scanCode != 0) {
        // At least two hex digits, so scan code 10 reads "Key 0A".
        std::snprintf(name, size, "Key %02X", static_cast<unsigned>(key.scanCode));
    } else {
        std::snprintf(name, size, "None");
    }
}

const char* mouse_input_name(LONG code)
{
    return name_in(mouseInputNames, code);
}

const char* joystick_input_name(LONG code)
{
    return name_in(joystickInputNames, code);
}

void key_help_line(LONG action, char* line, std::size_t size)
{
    if (line == nullptr || size == 0) return;
    // Checked first because the action indexes both keyBindings and actionNameRow below.
    if (action < 0 || action >= ACTION_COUNT) {
        std::snprintf(line, size, "%s", unknownName);
        return;
    }
    char name[KEY_NAME_SIZE];
    key_name(keyBindings[action], name, sizeof name);
    // Names are padded to ten columns so that the action texts line up: "Up" gets eight blanks,
    // then the separating one.
    std::snprintf(line, size, "%-10s %s", name, language_text(actionNameRow[action]));
}

// With enough room "~Open file..." becomes "Open file". A null source gives an empty text, and the
// loop keeps one byte free for the terminator. Dots go last, so a text cut short inside its dots
// loses them too.
void strip_menu_text(const char* source, char* dest, std::size_t size)
{
    if (dest == nullptr || size == 0) return;
    std::size_t length = 0;
    for (const char* c = source; c != nullptr && *c != '\0' && length + 1 < size; ++c)
        if (*c != '~') dest[length++] = *c;
    while (length > 0 && dest[length - 1] == '.') --length;
    dest[length] = '\0';
}
