#include "app/hiscore_entry.h"

// Will insert the score into the table and run the name dialog.
void record_hiscore(LONG) {}
