// Accelerator tables of the program's resources.
#pragma once

#include "pm/resource.h"

const AccelTable* accel_find(ULONG id);
// Turns a WM_CHAR into the command of the first matching entry; false when
// nothing matches.
bool accel_translate(const AccelTable* table, const QMSG& keyMessage, USHORT* command);
// The queue's table (WinSetAccelTable with no frame), nullptr when none is set.
const AccelTable* accel_queue_table();
// Called when the layer ends: the next start has no queue table.
void accel_forget_queue_table();
