// Quarn.ini: the desktop choices that the settings file has no room for,
// kept beside it as text, one key=value a line.
#pragma once

#include <cstddef>

constexpr const char* QUARN_INI_FILE = "Quarn.ini";
// A file larger than this is nothing the game wrote; it is kept unread.
constexpr std::size_t QUARN_INI_MAX_SIZE = 64 * 1024;

// True when the last load found a file it could not or would not read (no
// read right, a FIFO, a folder, far too large): the run never writes over it.
extern bool keepQuarnIni;

// Reads sound=, fullscreen= and rumble= (each on or off) into soundOn,
// fullScreenOn and rumbleOn, field= (square or stretch) into squareField
// and volume= (0 to 100) into soundVolume; a missing key, another value or a
// missing file leaves the start value, and a volume that is not a whole
// number from 0 to 100 means 100. glow= and score= (on or off) go into
// glowOn and showScore, and any value but on means off. Every line is
// remembered for the next save, those of other keys and any text as they
// are. Called once while the main window is created, after the settings file.
void load_quarn_ini();
// Replaces the file: the lines the load found, with the choices' keys set to
// the current choices (added at the end where the file had none). The file
// never grows past QUARN_INI_MAX_SIZE, so that the next start reads it: the
// choices' keys are always written, the other lines in order while they fit
// beside them. Called at exit and whenever one of the choices changes,
// whatever save-on-exit says.
void save_quarn_ini();
// Forgets the remembered lines (a fresh start, for tests).
void forget_quarn_ini();
