// The settings file: options and bindings kept between runs.
#pragma once

#include <cstddef>

constexpr std::size_t SETTINGS_FILE_SIZE = 104;  // three options and the binding block
constexpr const char* SETTINGS_FILE = "Daruzov2.cfg";

// True when the last load found a file it could not read (no read right, a
// FIFO, a folder): the run then never writes over it.
extern bool keepSettingsFile;

// Reads the settings file into saveOnExit, detailLevel, language and the
// bindings; called once while the main window is created, before the menu
// follows the values. A missing or unreadable file leaves the start values;
// what earlier saves were killed in the middle of is removed first.
void load_settings();
// Replaces the settings file with the options and bindings as they are;
// called at exit when save-on-exit is on, and at once when that option is
// switched off. A failure leaves the old file and is silent; a kept file is
// not written.
void save_settings();
