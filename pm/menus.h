// Menus built from the program's menu templates.
#pragma once

#include "pm/os2.h"

class QWidget;

// Builds menu `id` from the program's resources as the menu bar of `frame`;
// 0 when the resource is missing.
HWND menu_create(HWND frame, ULONG id, QWidget* frameWidget);
MRESULT EXPENTRY menu_proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
