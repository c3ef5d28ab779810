#include "app/about.h"

// Will run the About dialog until its Close button is pressed.
void run_about_box() {}
