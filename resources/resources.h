// The program's resources, each in the file of its kind; resources.cpp lists
// them in the directory that the window layer reads.
#pragma once

#include "pm/resource.h"

extern const MenuTemplate mainMenu;         // menu 1
extern const AccelTable mainAccelerators;   // accelerator table 1
extern const AccelTable addedAccelerators;  // accelerator table 2, the keys of the added menu items
extern const IconResource mainIcon;         // icon 1
extern const char mainIconSvg[];            // its SVG text, identical to icon.svg
