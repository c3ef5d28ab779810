// Accelerator tables of the program's resources.
#pragma once

#include "pm/resource.h"

const AccelTable* accel_find(ULONG id);
// Turns a WM_CHAR into the command of the first matching entry; false when
// nothing matches.
bool accel_translate(const AccelTable* table, const QMSG& keyMessage, USHORT* command);
