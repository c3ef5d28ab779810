// The directory of the program's resources, by kind; the window layer finds
// menu 1, accelerator table 1, icon 1 and the dialogs here.
#include "resources/dialogs.h"
#include "resources/resources.h"

namespace {

// The layer looks a dialog up by its id.
const DialogTemplate* const dialogs[] = {
    &hiScoreDialog, &aboutDialog, &keyMappingDialog, &keyboardPageDialog, &mousePageDialog, &joystickPageDialog,
};

}  // namespace

const ResourceDirectory programResources = {
    &mainMenu,         1,
    &mainAccelerators, 1,
    &mainIcon,         1,
    dialogs,           6,
};
