// The menu and accelerator commands of the main window.
#pragma once

#include "pm/os2.h"

// Carries out command `id` (WM_COMMAND); unknown ids do nothing.
void run_command(USHORT id);

