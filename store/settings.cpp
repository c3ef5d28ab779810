#include "store/settings.h"

// Will read saveOnExit, detailLevel, language and the binding block.
void load_settings() {}

// Will write the same fields, replacing the old file atomically.
void save_settings() {}
