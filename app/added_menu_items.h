// What the game has beside its menu 1 and accelerator table 1: the menu items
// of sound, full screen and watching the best game, their texts in the six
// languages, their keys (accelerator table 2, the queue's) and the choices
// they keep in Quarn.ini.
#pragma once

#include "pm/os2.h"

enum AddedItemId : USHORT {
    ID_WATCH_REPLAY = 105,  // Game menu, after Play
    ID_SOUND = 310,         // Options menu, after Frame Controls
    ID_FULL_SCREEN = 311,   // Options menu, after Sound
};

constexpr ULONG ADDED_ACCELERATORS = 2;  // accelerator table of the added keys

// The choices, 0 or 1; kept in Quarn.ini, not in the settings file.
extern LONG soundOn;       // start value 1
extern LONG fullScreenOn;  // start value 0
extern LONG rumbleOn;      // start value 1

// Puts the added items into `menu` with their check marks and the current
// language's texts, and makes the added keys the queue's accelerators. Called
// once, at the end of the client's creation.
void add_menu_additions(HWND menu);
// Relabels the added items in language `l`; called after every apply_language.
void label_menu_additions(HWND menu, LONG l);
// The added text of item `id` in language `l`; nullptr for another id.
const char* added_item_text(USHORT id, LONG l);

// The Sound and Full Screen commands: flip the choice, move the check mark,
// put the choice into effect and save Quarn.ini.
void toggle_sound();
void toggle_full_screen();
