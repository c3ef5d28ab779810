#include "controls/keymap_dialog.h"

// Will show the pointer and run the three-page notebook dialog.
void open_key_mapping_dialog(HWND) {}
