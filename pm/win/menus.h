// Menus built from the program's menu templates.
#pragma once

#include "pm/os2.h"

class QWidget;

// Builds menu `id` from the program's resources as the menu bar of `frame`;
// 0 when the resource is missing.
HWND menu_create(HWND frame, ULONG id, QWidget* frameWidget);
MRESULT EXPENTRY menu_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Opens the menu of the frame's menu bar whose mnemonic the Alt key of this
// WM_CHAR names, when `hwnd` is a frame or its client: the toolkit's own
// mnemonics work only while it counts the frame as the active window, which
// without a window manager it may not. True when a menu opened.
bool menu_open_by_mnemonic(HWND hwnd, MPARAM mp1, MPARAM mp2);
// F10 alone, pressed in the frame or its client (this WM_CHAR), opens the
// first menu of the frame's menu bar. True when a menu opened.
bool menu_open_by_f10(HWND hwnd, MPARAM mp1, MPARAM mp2);
