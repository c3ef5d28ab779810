// The game holds still while the player is away from it: when the main
// window loses the focus, and while a menu of its frame is open.
#pragma once

// WM_SETFOCUS of the client: `gained` true when the client receives the focus.
void focus_changed(bool gained);
// WM_INITMENU (`open` true) and WM_MENUEND of the client.
void menu_mode_changed(bool open);
