// The four actions, their bindings and the per-tick query.
#pragma once

#include <cstdio>

#include "pm/os2.h"

enum Action : LONG {
    ACTION_TURN_LEFT = 0,
    ACTION_TURN_RIGHT = 1,
    ACTION_THRUST = 2,
    ACTION_FIRE = 3,
};
constexpr int ACTION_COUNT = 4;

struct KeyBinding {
    LONG scanCode;    // PM scan code, 0 = no key; the only field the query reads
    LONG virtualKey;  // for the key's name only
    LONG character;   // for the key's name only
};

extern const LONG actionNameRow[ACTION_COUNT];

extern KeyBinding keyBindings[ACTION_COUNT];
extern LONG mouseControl;
extern LONG mouseBindings[ACTION_COUNT];
extern LONG joystickSelect;
extern LONG joystickBindings[ACTION_COUNT];

// Filled by the mouse and joystick samplers at the start of every tick.
extern LONG mouseInputState[8];
extern LONG mouseActionState[ACTION_COUNT];
extern LONG joystickActionState[ACTION_COUNT];

// Puts the bindings of a first start back and clears the per-tick states.
void reset_bindings();

// 1 while action 0..3 is active through its key, joystick input or mouse input.
LONG is_action_active(LONG action);
// Records a press (down 1) or release of button 0..2; other buttons are ignored.
void set_mouse_button(LONG button, LONG down);
// 1 when mouse control is on and a game is being played.
LONG mouse_owns_buttons();

constexpr int BINDING_BLOCK_SIZE = 92;
// The bindings as one 92-byte little-endian block, column by column.
void write_binding_block(std::FILE* file);
// Replaces the bindings from the block when it is whole and every field is in
// range; otherwise changes nothing.
void read_binding_block(std::FILE* file);
