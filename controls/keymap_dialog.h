// The key mapping dialog: the four actions' keys, mouse and joystick inputs.
#pragma once

#include "pm/os2.h"

// Runs the key mapping dialog modally, owned by `owner`; the bindings change
// only when it is closed with Ok. Shows the pointer before it opens.
void open_key_mapping_dialog(HWND owner);
