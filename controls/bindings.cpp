// The committed bindings of the four actions, the per-tick input states, the
// action query, and the bindings' block in the settings file.
#include "controls/bindings.h"

#include <cstdint>

#include "app/shell.h"

// The action's name in the language table.
const LONG actionNameRow[ACTION_COUNT] = {35, 36, 37, 38};

namespace {

// The bindings of a first start; the globals start with them and
// reset_bindings puts them back.
constexpr KeyBinding defaultKeys[ACTION_COUNT] = {
    // scan code  virtual key  character
    {0x63,        VK_LEFT,     0},   // turn left: Left
    {0x64,        VK_RIGHT,    0},   // turn right: Right
    {0x61,        VK_UP,       0},   // thrust: Up
    {0x39,        VK_SPACE,    0},   // fire: Space
};
// Pointer left, pointer right, pointer up, button 1.
constexpr LONG defaultMouse[ACTION_COUNT] = {3, 4, 1, 5};
// Stick left, stick right, stick up, button 1.
constexpr LONG defaultJoystick[ACTION_COUNT] = {5, 6, 7, 1};

}  // namespace

KeyBinding keyBindings[ACTION_COUNT] = {defaultKeys[0], defaultKeys[1], defaultKeys[2], defaultKeys[3]};
LONG mouseControl = 0;
LONG mouseBindings[ACTION_COUNT] = {defaultMouse[0], defaultMouse[1], defaultMouse[2], defaultMouse[3]};
LONG joystickSelect = 0;
LONG joystickBindings[ACTION_COUNT] = {defaultJoystick[0], defaultJoystick[1], defaultJoystick[2],
                                       defaultJoystick[3]};

LONG mouseInputState[8] = {};
LONG mouseActionState[ACTION_COUNT] = {};
LONG joystickActionState[ACTION_COUNT] = {};

namespace {

constexpr LONG keyDown = 0x8000;
constexpr LONG firstButtonInput = 5;  // mouse input code of button 1
constexpr LONG buttonCount = 3;

constexpr LONG blockVersion = 1;
constexpr LONG highestKeyField = 255;
constexpr LONG highestMouseInput = 7;
constexpr LONG highestJoystickInput = 8;
constexpr LONG highestJoystickSelect = 2;

// Byte offsets of the block's columns; each column holds one field of the
// four actions in action order.
constexpr int offVersion = 0;
constexpr int offScanCodes = 4;
constexpr int offVirtualKeys = 20;
constexpr int offCharacters = 36;
constexpr int offMouseControl = 52;
constexpr int offMouseBindings = 56;
constexpr int offJoystickSelect = 72;
constexpr int offJoystickBindings = 76;
static_assert(offJoystickBindings + 4 * ACTION_COUNT == BINDING_BLOCK_SIZE);

void put_i32le(unsigned char* at, LONG value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

LONG get_i32le(const unsigned char* at)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<uint32_t>(at[i]) << (8 * i);
    }
    return static_cast<LONG>(bits);
}

bool in_range(LONG value, LONG highest)
{
    return value >= 0 && value <= highest;
}

// The block as read, before it is checked and committed.
struct StoredBindings {
    LONG version;
    KeyBinding keys[ACTION_COUNT];
    LONG mouseControl;
    LONG mouse[ACTION_COUNT];
    LONG joystickSelect;
    LONG joystick[ACTION_COUNT];
};

StoredBindings decode(const unsigned char* block)
{
    StoredBindings stored{};
    stored.version = get_i32le(block + offVersion);
    for (int k = 0; k < ACTION_COUNT; ++k) {
        stored.keys[k].scanCode = get_i32le(block + offScanCodes + 4 * k);
        stored.keys[k].virtualKey = get_i32le(block + offVirtualKeys + 4 * k);
        stored.keys[k].character = get_i32le(block + offCharacters + 4 * k);
        stored.mouse[k] = get_i32le(block + offMouseBindings + 4 * k);
        stored.joystick[k] = get_i32le(block + offJoystickBindings + 4 * k);
    }
    stored.mouseControl = get_i32le(block + offMouseControl);
    stored.joystickSelect = get_i32le(block + offJoystickSelect);
    return stored;
}

bool acceptable(const StoredBindings& stored)
{
    if (stored.version != blockVersion) {
        return false;
    }
    for (int k = 0; k < ACTION_COUNT; ++k) {
        const KeyBinding& key = stored.keys[k];
        if (!in_range(key.scanCode, highestKeyField) || !in_range(key.virtualKey, highestKeyField) ||
            !in_range(key.character, highestKeyField) || !in_range(stored.mouse[k], highestMouseInput) ||
            !in_range(stored.joystick[k], highestJoystickInput)) {
            return false;
        }
    }
    return in_range(stored.joystickSelect, highestJoystickSelect);
}

void commit(const StoredBindings& stored)
{
    for (int k = 0; k < ACTION_COUNT; ++k) {
        keyBindings[k] = stored.keys[k];
        mouseBindings[k] = stored.mouse[k];
        joystickBindings[k] = stored.joystick[k];
    }
    mouseControl = stored.mouseControl != 0 ? 1 : 0;
    joystickSelect = stored.joystickSelect;
}

}  // namespace

void reset_bindings()
{
    for (int k = 0; k < ACTION_COUNT; ++k) {
        keyBindings[k] = defaultKeys[k];
        mouseBindings[k] = defaultMouse[k];
        joystickBindings[k] = defaultJoystick[k];
        mouseActionState[k] = 0;
        joystickActionState[k] = 0;
    }
    mouseControl = 0;
    joystickSelect = 0;
    for (LONG& input : mouseInputState) input = 0;
}

LONG is_action_active(LONG action)
{
    if (action < 0 || action >= ACTION_COUNT) {
        return 0;
    }
    // The key is read live, whichever window has the focus and whatever
    // shift state is held; only the scan code counts.
    const LONG scanCode = keyBindings[action].scanCode;
    if (scanCode != 0 && (WinGetPhysKeyState(HWND_DESKTOP, scanCode) & keyDown) != 0) {
        return 1;
    }
    if (joystickActionState[action] != 0) {
        return 1;
    }
    return mouseActionState[action] != 0 ? 1 : 0;
}

void set_mouse_button(LONG button, LONG down)
{
    if (button < 0 || button >= buttonCount) {
        return;
    }
    mouseInputState[firstButtonInput + button] = down;
}

LONG mouse_owns_buttons()
{
    return mouseControl != 0 && gameState == STATE_PLAYING ? 1 : 0;
}

void write_binding_block(std::FILE* file)
{
    if (file == nullptr) {
        return;
    }
    unsigned char block[BINDING_BLOCK_SIZE] = {};
    put_i32le(block + offVersion, blockVersion);
    for (int k = 0; k < ACTION_COUNT; ++k) {
        put_i32le(block + offScanCodes + 4 * k, keyBindings[k].scanCode);
        put_i32le(block + offVirtualKeys + 4 * k, keyBindings[k].virtualKey);
        put_i32le(block + offCharacters + 4 * k, keyBindings[k].character);
        put_i32le(block + offMouseBindings + 4 * k, mouseBindings[k]);
        put_i32le(block + offJoystickBindings + 4 * k, joystickBindings[k]);
    }
    put_i32le(block + offMouseControl, mouseControl);
    put_i32le(block + offJoystickSelect, joystickSelect);
    std::fwrite(block, BINDING_BLOCK_SIZE, 1, file);
}

void read_binding_block(std::FILE* file)
{
    if (file == nullptr) {
        return;
    }
    unsigned char block[BINDING_BLOCK_SIZE];
    if (std::fread(block, 1, BINDING_BLOCK_SIZE, file) != BINDING_BLOCK_SIZE) {
        return;
    }
    const StoredBindings stored = decode(block);
    if (acceptable(stored)) {
        commit(stored);
    }
}
