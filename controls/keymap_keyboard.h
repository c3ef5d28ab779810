// The keyboard page of the key mapping dialog (dialog 111).
#pragma once

#include "controls/bindings.h"
#include "controls/capture_field.h"

// The keys being edited; committed to keyBindings on Ok.
extern KeyBinding workKeyBindings[ACTION_COUNT];

// What a key page makes of a capture event for a field bound to `*key`:
// clicks are declined, modifier keys alone and keys without a scan code are
// ignored, any other key is bound.
Capture capture_key(const CaptureEvent& event, KeyBinding* key);

MRESULT EXPENTRY KeyboardPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
