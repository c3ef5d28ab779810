// Display names of keys, mouse inputs and joystick inputs, the key help lines
// of the information screen, and menu texts made into window titles.
#pragma once

#include <cstddef>

#include "controls/bindings.h"

// Room for any key name and its terminator; the longest name has 9 characters.
constexpr std::size_t KEY_NAME_SIZE = 16;

// Writes the key's name into `name` (`size` bytes, at least KEY_NAME_SIZE for
// every name to fit): the virtual key's name, else the printable character in
// upper case, else "Key %02X" of the scan code, else "None".
void key_name(const KeyBinding& key, char* name, std::size_t size);
// The name of mouse input 0..7; "?" for any other code.
const char* mouse_input_name(LONG code);
// The name of joystick input 0..8; "?" for any other code.
const char* joystick_input_name(LONG code);
// Writes "%-10s %s" of the key name of action 0..3 and the action's name in
// the current language into `line` (`size` bytes); "?" for other actions.
void key_help_line(LONG action, char* line, std::size_t size);
// Copies `source` into `dest` (`size` bytes, always terminated when size > 0)
// without its "~" characters and without trailing dots.
void strip_menu_text(const char* source, char* dest, std::size_t size);
