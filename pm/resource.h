// Resource formats of the program: menus, accelerator tables, icons and
// dialog templates, as constant tables that the game's resources/ folder
// defines and the layer reads by resource id.
#pragma once

#include "pm/os2.h"

// One menu item; `depth` 0 is the menu bar, 1 its submenus, and so on. An
// item with MIS_SUBMENU opens the items of depth + 1 that follow it.
struct MenuItemTemplate {
    LONG depth;
    USHORT style;      // MIS_*
    USHORT attribute;  // MIA_*
    USHORT id;
    const char* text;  // nullptr for separators
};

struct MenuTemplate {
    ULONG id;
    const MenuItemTemplate* items;
    ULONG count;
};

struct AccelEntry {
    USHORT fs;   // AF_*
    USHORT key;  // character or virtual key
    USHORT cmd;  // command posted as WM_COMMAND
};

struct AccelTable {
    ULONG id;
    ULONG codepage;
    const AccelEntry* entries;
    ULONG count;
};

struct IconResource {
    ULONG id;
    const char* svg;  // the icon as SVG text
};

// One control of a dialog template. Positions and sizes are dialog units,
// x from the left and y up from the bottom of the dialog; the layer scales
// them by the dialog font (a unit is a quarter of the average character
// width across and an eighth of the character height up).
struct DialogItemTemplate {
    PCSZ windowClass;  // WC_STATIC, WC_ENTRYFIELD, WC_BUTTON, ...
    USHORT id;         // 0xFFFF for statics that nobody looks up
    PCSZ text;
    SHORT x;
    SHORT y;
    SHORT cx;
    SHORT cy;
    ULONG style;       // WS_* with the class's own styles (SS_*, DT_*, ES_*, BS_*)
};

struct DialogTemplate {
    ULONG id;
    PCSZ text;         // the title
    SHORT x;           // position in the parent, dialog units, y up
    SHORT y;
    SHORT cx;
    SHORT cy;
    ULONG style;       // WS_* and FS_* of the dialog frame
    ULONG frameFlags;  // FCF_* controls of the dialog frame
    const DialogItemTemplate* items;
    ULONG count;
};

struct ResourceDirectory {
    const MenuTemplate* menus;
    ULONG menuCount;
    const AccelTable* accelTables;
    ULONG accelTableCount;
    const IconResource* icons;
    ULONG iconCount;
    const DialogTemplate* const* dialogs;  // by pointer: each template lives in its own file
    ULONG dialogCount;
};

// Defined by the game (resources/); the layer looks resources up here.
extern const ResourceDirectory programResources;
