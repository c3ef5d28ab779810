// The high-score file: the ten best games kept between runs.
#pragma once

#include <cstddef>

#include "pm/os2.h"

constexpr int HISCORE_ROWS = 10;
constexpr std::size_t HISCORE_NAME_SIZE = 12;
constexpr std::size_t HISCORE_ROW_SIZE = 20;   // name, score, level
constexpr std::size_t HISCORE_FILE_SIZE = HISCORE_ROWS * HISCORE_ROW_SIZE;
constexpr const char* HISCORE_FILE = "Hiscore.bin";

// One row of the table. `name` normally holds a terminated text of at most 11
// characters, and the bytes after the terminator may hold what is left of an
// older, longer name; a damaged file may leave it without a terminator, so
// read it through hiscore_name.
struct HiScoreEntry {
    char name[HISCORE_NAME_SIZE];
    ULONG score;
    LONG level;
};

// Best first; all zero until the file is loaded.
extern HiScoreEntry hiScores[HISCORE_ROWS];
// True when the last load found a file it could not read (no read right, a
// FIFO, a folder): the run then never writes over it.
extern bool keepHiscoreFile;

// Fills the table from its file, or with the default table (which is then
// written out) when there is no file; called once while the main window is
// created. Rows the file does not wholly hold keep their values; bytes past
// the tenth row are ignored. An unreadable file gives the default table and is
// kept; what earlier saves were killed in the middle of is removed first.
void load_hiscores();
// Puts the default table into hiScores; only the names' terminated texts are
// written, the bytes after them keep their values.
void default_hiscores();
// Replaces the file with the table, 200 bytes; called at first start, after a
// name entry and on every exit. Rows that another copy of the game, started
// in the same folder, wrote to the file since this one loaded or last saved
// it are first put into the table as a new score is: both copies' games stay.
// With no other copy the file holds exactly the table. A failure leaves the
// old file and is silent; a kept file is not written.
void save_hiscores();
// Makes room for `score` in the table: finds the first row with a lower
// score (so an equal score goes below), moves that row and the ones after it
// down one place, the last row being lost, and returns the row, which still
// holds what stood there. HISCORE_ROWS, with nothing moved, when no row has a
// lower score.
LONG open_hiscore_row(ULONG score);

// The row's name as a terminated text of at most 12 characters, in `text`.
void hiscore_name(const HiScoreEntry& row, char (&text)[HISCORE_NAME_SIZE + 1]);
