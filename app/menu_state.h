// Detail levels and the check marks that follow the options.
#pragma once

#include "pm/os2.h"

// Particles per large, medium and small spark burst and exhaust particles per
// thrusting tick, for one detail level.
struct DetailLevel {
    USHORT command;
    LONG large;
    LONG medium;
    LONG small;
    LONG exhaust;
};

// The detail level of menu item `command`, nullptr for any other id.
const DetailLevel* find_detail_level(LONG command);
// Commands 201..203: moves the check mark and sets the four counts.
void choose_detail_level(USHORT command);

// Before the settings are read: removes the check marks of the start detail
// level and of save-on-exit.
void clear_option_checks();
// After the settings are read: check marks and particle counts from them.
void apply_menu_state();
