// The settings file: options and bindings kept between runs.
#pragma once

#include <cstddef>

constexpr std::size_t SETTINGS_FILE_SIZE = 104;  // three options and the binding block
constexpr const char* SETTINGS_FILE = "Daruzov2.cfg";

// Reads the settings file into saveOnExit, detailLevel, language and the
// bindings; called once while the main window is created, before the menu
// follows the values. A missing file leaves the start values.
void load_settings();
// Replaces the settings file with the options and bindings as they are;
// called at exit when save-on-exit is on, and at once when that option is
// switched off. A failure leaves the old file and is silent.
void save_settings();
