// The directory of the program's resources, by kind; the window layer finds
// menu 1, accelerator tables 1 and 2, icon 1 and the dialogs here.
#include "resources/dialogs.h"
#include "resources/resources.h"

namespace {

// Copies of the tables, which are constant from the start of the program.
const AccelTable accelTables[] = {mainAccelerators, addedAccelerators};

// The layer looks a dialog up by its id.
const DialogTemplate* const dialogs[] = {
    &hiScoreDialog, &aboutDialog, &keyMappingDialog, &keyboardPageDialog, &mousePageDialog, &joystickPageDialog,
};

}  // namespace

const ResourceDirectory programResources = {
    &mainMenu,         1,
    accelTables,       2,
    &mainIcon,         1,
    dialogs,           6,
};
