// The high-score file: the ten best games kept between runs.
#pragma once

// Fills the high-score table from its file, or with the default table (which
// is then written out); called once while the main window is created.
void load_hiscores();
// Writes the high-score table to its file; called on every exit.
void save_hiscores();
