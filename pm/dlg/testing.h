// Hooks of the dialogs that only the test suite uses: message boxes answered
// without a person, and the modal dialog that runs. The game never calls them.
#pragma once

#include "pm/os2.h"

// Answers every WinMessageBox without showing it: the function receives the
// text, the caption and the style and returns the button (MBID_*). nullptr
// restores the real, modal box.
typedef ULONG (*PmMessageBoxAnswer)(PCSZ text, PCSZ caption, ULONG style);
void PmSetMessageBoxAnswer(PmMessageBoxAnswer answer);
// The dialog whose modal loop (WinProcessDlg) runs innermost and has not
// ended, 0 when none; `title` (when given) receives its title as the loop
// began, cut to `size` bytes with the terminating 0. The handle is stale
// when the dialog was destroyed while its loop goes on.
HWND PmQueryModalDialog(PSZ title, LONG size);
