// The key mapping dialog: a notebook of three pages, keyboard, mouse and
// joystick, each editing a working copy of its bindings.
#pragma once

#include "pm/os2.h"

constexpr int KEYMAP_PAGES = 3;  // keyboard, mouse, joystick

// The notebook of the open dialog, 0 while there is none, and its pages: the
// notebook's page ids and the page dialogs, in tab order.
extern HWND notebookWindow;
extern ULONG notebookPageIds[KEYMAP_PAGES];
extern HWND notebookPages[KEYMAP_PAGES];

// Runs the key mapping dialog modally, owned by `owner`; the bindings change
// only when it is closed with Ok. Shows the pointer before it opens.
void open_key_mapping_dialog(HWND owner);

// Procedure of the dialog's frame (dialog 110).
MRESULT EXPENTRY KeyMappingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
