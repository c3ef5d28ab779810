// Helpers shared by the three pages of the key mapping dialog.
#pragma once

#include "pm/os2.h"

// Enables (`enable` non-zero) or disables every child window of `page`
// except item `id`.
void enable_all_except(HWND page, ULONG id, BOOL enable);
// Sets the statics firstId..firstId + 3 to the names of actions 0..3 in the
// current language.
void show_action_names(HWND page, ULONG firstId);
// Whether check box or radio button `id` of `page` is checked.
bool button_checked(HWND page, ULONG id);
// Checks (or unchecks) check box or radio button `id` of `page`.
void set_button_check(HWND page, ULONG id, bool checked);
