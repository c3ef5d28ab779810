// The game holds still while the player is away from it: when the main
// window loses the focus, and while a menu of its frame is open.
#pragma once

// WM_SETFOCUS of the client: `gained` true when the client receives the focus.
void focus_changed(bool gained);
// WM_INITMENU (`open` true) and WM_MENUEND of the client.
void menu_mode_changed(bool open);
// The accelerators still work while a menu is open. A game begun there holds
// still behind the menu as a running one does; called after a new game.
void hold_behind_menu();
// The Pause command while a paused game waits behind an open menu: the game
// stays still, and the command decides only what happens when the menu
// closes. A pause the menu made becomes the player's and stays; the player's
// own pause ends with the menu. False, changing nothing, when no menu is open
// or the game runs.
bool pause_command_behind_menu();
