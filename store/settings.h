// The settings file: options and bindings kept between runs.
#pragma once

// Reads the settings file into the option and binding globals; called once
// while the main window is created. A missing file leaves the start values.
void load_settings();
// Writes the options and bindings to the settings file; called at exit when
// save-on-exit is on, and at once when that option is switched off.
void save_settings();
