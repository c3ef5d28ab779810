// The items the game puts into menu 1 at run time: Watch Best Game in the
// Game menu, Sound, Full Screen, Glow and Show Score in the Options menu,
// with their texts in the six languages (a table of their own beside the
// language table) and their keys (accelerator table 2, the queue's). The
// choices the Options items flip are the shell's (app/shell.h), kept in
// Quarn.ini.
#pragma once

#include "pm/os2.h"

enum AddedItemId : USHORT {
    ID_WATCH_REPLAY = 105,  // Game menu, after Play
    ID_SOUND = 310,         // Options menu, after Frame Controls
    ID_FULL_SCREEN = 311,   // Options menu, after Sound
    ID_GLOW = 312,          // Options menu, after Full Screen
    ID_SHOW_SCORE = 313,    // Options menu, after Glow
};

constexpr ULONG ADDED_ACCELERATORS = 2;  // accelerator table of the added keys

// Puts the added items into `menu` with their check marks and the current
// language's texts, and makes the added keys the queue's accelerators. Called
// once, at the end of the client's creation.
void insert_added_items(HWND menu);
// Relabels the added items in language `l`; called after every apply_language.
void label_added_items(HWND menu, LONG l);
// The added text of item `id` in language `l`; nullptr for another id.
const char* added_item_text(USHORT id, LONG l);
