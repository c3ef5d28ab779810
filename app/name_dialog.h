// The name entry of a new high score: dialog 101 and its procedure.
#pragma once

#include "pm/os2.h"

constexpr ULONG ID_NAME_DIALOG = 101;
constexpr ULONG ID_NAME_FIELD = 300;
constexpr LONG NAME_LENGTH = 10;  // the name buffer, terminator included

// The name typed in the last name entry closed with OK; empty at start and
// not cleared between games.
extern char enteredName[NAME_LENGTH];

// Dialog procedure of dialog 101: OK copies at most nine characters of the
// name field into enteredName; Esc closes without reading it.
MRESULT EXPENTRY EnterHiScore(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
