// Accelerator tables: key presses that become commands before the window
// sees them.
#include "pm/win/accelerators.h"

#include "pm/win/layer.h"
#include "pm/win/window_table.h"

namespace {

// The table of the queue: it applies in every frame, after the frame's own.
const AccelTable* queueTable = nullptr;

bool entry_matches(const AccelEntry& entry, USHORT flags, USHORT character, USHORT vkey, UCHAR scan)
{
    bool control = flags & KC_CTRL;
    bool alt = flags & KC_ALT;
    bool shift = flags & KC_SHIFT;
    if (((entry.fs & AF_CONTROL) != 0) != control || ((entry.fs & AF_ALT) != 0) != alt)
        return false;
    if (entry.fs & AF_VIRTUALKEY)
        return (flags & KC_VIRTUALKEY) && entry.key == vkey && ((entry.fs & AF_SHIFT) != 0) == shift;
    if (entry.fs & AF_SCANCODE)
        return (flags & KC_SCANCODE) && entry.key == scan && ((entry.fs & AF_SHIFT) != 0) == shift;
    // Characters already carry Shift, so it is not compared for them; the
    // table lists both cases of a letter that is to work with Shift too.
    return (flags & KC_CHAR) && entry.key == character;
}

}  // namespace

const AccelTable* accel_find(ULONG id)
{
    for (ULONG i = 0; i < programResources.accelTableCount; ++i)
        if (programResources.accelTables[i].id == id)
            return &programResources.accelTables[i];
    return nullptr;
}

bool accel_translate(const AccelTable* table, const QMSG& keyMessage, USHORT* command)
{
    if (!table || keyMessage.msg != WM_CHAR)
        return false;
    USHORT flags = SHORT1FROMMP(keyMessage.mp1);
    if (flags & KC_KEYUP)
        return false;
    UCHAR scan = CHAR4FROMMP(keyMessage.mp1);
    USHORT character = SHORT1FROMMP(keyMessage.mp2);
    USHORT vkey = SHORT2FROMMP(keyMessage.mp2);
    for (ULONG i = 0; i < table->count; ++i) {
        if (entry_matches(table->entries[i], flags, character, vkey, scan)) {
            *command = table->entries[i].cmd;
            return true;
        }
    }
    return false;
}

const AccelTable* accel_queue_table()
{
    return queueTable;
}

void accel_forget_queue_table()
{
    queueTable = nullptr;
}

HACCEL WinLoadAccelTable(HAB, HMODULE, ULONG idAccelTable)
{
    // A handle is the table's place in the directory, counted from 1.
    const AccelTable* table = accel_find(idAccelTable);
    return table ? static_cast<HACCEL>(table - programResources.accelTables) + 1 : NULLHANDLE;
}

BOOL WinSetAccelTable(HAB, HACCEL haccel, HWND hwndFrame)
{
    const AccelTable* table = nullptr;
    if (haccel != NULLHANDLE) {
        if (haccel > programResources.accelTableCount)
            return FALSE;
        table = &programResources.accelTables[haccel - 1];
    }
    if (hwndFrame == NULLHANDLE) {
        if (!layer_running())
            return FALSE;
        queueTable = table;
        return TRUE;
    }
    WindowSlot* frame = window_slot(hwndFrame);
    if (!frame || frame->kind != WindowKind::Frame)
        return FALSE;
    frame->accelerators = table;
    return TRUE;
}
