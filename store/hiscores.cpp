#include "store/hiscores.h"

// Will read the ten rows, or set and write the default table.
void load_hiscores() {}

// Will write the ten rows field by field, replacing the old file atomically.
void save_hiscores() {}
