// The ids of menu 1 and the attribute changes the shell makes on its items.
#pragma once

#include "play/detail_levels.h"
#include "pm/os2.h"

enum MenuId : USHORT {
    ID_GAME_MENU = 1000,
    ID_OPTIONS_MENU = 1001,
    ID_HELP_MENU = 1002,
    ID_DETAIL_MENU = 1010,
    ID_LANGUAGE_MENU = 1011,

    ID_PLAY = 101,
    ID_QUIT_GAME = 102,
    ID_PAUSE = 103,
    ID_ESCAPE = 104,  // the Esc accelerator; no item carries it
    ID_EXIT = 199,
    ID_DETAIL_HIGH = DETAIL_HIGH,
    ID_DETAIL_MEDIUM = DETAIL_MEDIUM,
    ID_DETAIL_LOW = DETAIL_LOW,
    ID_SAVE_ON_EXIT = 204,
    ID_LANGUAGE_FIRST = 301,  // English; the six languages follow in table order
    ID_LANGUAGE_LAST = 306,
    ID_BACKGROUND_RUN = 307,
    ID_FRAME_CONTROLS = 308,
    ID_KEY_MAPPING = 309,
    ID_ABOUT = 999,
};

// Sets (on) or clears `attribute` of item `id` anywhere in the tree of `menu`.
void set_item_attribute(HWND menu, USHORT id, USHORT attribute, bool on);

// The same on the main window's menu bar, which stays the target while the
// frame controls are detached.
void check_item(USHORT id, bool checked);
void enable_item(USHORT id, bool enabled);
