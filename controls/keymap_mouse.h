// The mouse page of the key mapping dialog (dialog 112).
#pragma once

#include "controls/bindings.h"
#include "controls/capture_field.h"

// The mouse inputs being edited; committed to mouseBindings on Ok. Mouse
// control itself stays in the page's check box until then.
extern LONG workMouseBindings[ACTION_COUNT];

// What the mouse page makes of a capture event for a field bound to `*code`;
// `focused` tells whether the field has the focus. A click on an unfocused
// field is declined (it only focuses it); a click on a focused one binds its
// button; arrows bind the moves, Delete and Backspace clear; nothing else binds.
Capture capture_mouse_input(const CaptureEvent& event, bool focused, LONG* code);

MRESULT EXPENTRY MousePageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
