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

struct ResourceDirectory {
    const MenuTemplate* menus;
    ULONG menuCount;
    const AccelTable* accelTables;
    ULONG accelTableCount;
    const IconResource* icons;
    ULONG iconCount;
};

// Defined by the game (resources/); the layer looks resources up here.
extern const ResourceDirectory programResources;
