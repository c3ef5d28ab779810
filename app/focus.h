// Pausing when the main window loses the focus, resuming when it returns.
#pragma once

// WM_SETFOCUS of the client: `gained` true when the client receives the focus.
void focus_changed(bool gained);
