// The directory of the program's resources, by kind; the window layer finds
// menu 1, accelerator table 1 and icon 1 here.
#include "resources/resources.h"

const ResourceDirectory programResources = {
    &mainMenu,         1,
    &mainAccelerators, 1,
    &mainIcon,         1,
};
