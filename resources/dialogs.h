// The program's dialog templates, each defined in the file of its dialog.
#pragma once

#include "pm/resource.h"

extern const DialogTemplate hiScoreDialog;       // 101, name entry
extern const DialogTemplate aboutDialog;         // 102, About box
extern const DialogTemplate keyMappingDialog;    // 110, key mapping frame
extern const DialogTemplate keyboardPageDialog;  // 111, its keyboard page
extern const DialogTemplate mousePageDialog;     // 112, its mouse page
extern const DialogTemplate joystickPageDialog;  // 113, its joystick page
