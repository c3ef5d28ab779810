// The key mapping dialog: a notebook of three pages, keyboard, mouse and
// joystick, each editing a working copy of its bindings.
#pragma once

#include "pm/os2.h"

// The notebook of the open dialog, 0 while there is none.
extern HWND notebookWindow;

// Runs the key mapping dialog modally, owned by `owner`; the bindings change
// only when it is closed with Ok. Shows the pointer before it opens.
void open_key_mapping_dialog(HWND owner);

// Procedure of the dialog's frame (dialog 110).
MRESULT EXPENTRY KeyMappingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
