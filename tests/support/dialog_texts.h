// Whether the texts of a dialog fit their controls: each static's and
// button's text measured in the control's own font against the room the
// control gives it, and each control against the windows around it.
#pragma once

#include <string>
#include <vector>

#include "pm/os2.h"

// The windows in `dialog`: its controls, a notebook's page windows and theirs.
std::vector<HWND> dialog_windows(HWND dialog);
// Pels to spare beside the text of a static or button (negative: clipped),
// INT_MAX for a window with no text to show.
int spare_room(HWND control);
// Expects every static and button that `dialog` shows to fit its text, across
// and up, and to lie within its parents; `where` names the dialog in failures.
// Returns how many controls were looked at.
int expect_texts_fit(HWND dialog, const std::string& where);
