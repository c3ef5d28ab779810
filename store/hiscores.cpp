// The ten rows lie in the file one after the other, each a 12-byte name, a
// little-endian unsigned score and a little-endian signed level: 200 bytes,
// no header.
#include "store/hiscores.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "store/atomic_file.h"
#include "store/fields.h"
#include "store/file_access.h"

HiScoreEntry hiScores[HISCORE_ROWS] = {};
bool keepHiscoreFile = false;

namespace {

// The rows this copy last found in the file or wrote to it: rows the file
// holds beyond these were added by another copy of the game since.
HiScoreEntry knownRows[HISCORE_ROWS] = {};
bool rowsKnown = false;

struct DefaultRow {
    const char* name;
    ULONG score;
    LONG level;
};

// The table of a first start. The last score is 100, not 200.
constexpr DefaultRow defaultRows[] = {
    // name       score  level
    {"Pemba",     2000,  4},
    {"KOR4100",   1000,  4},
    {"Mirel",      900,  4},
    {"Tov",        800,  3},
    {"Wumbly",     700,  3},
    {"QX",         600,  3},
    {"Brin",       500,  3},
    {"Zelk",       400,  3},
    {"Nopp",       300,  3},
    {"Gret",       100,  3},
};
static_assert(std::size(defaultRows) == HISCORE_ROWS);

constexpr std::size_t offScore = 12;
constexpr std::size_t offLevel = 16;
static_assert(offLevel + 4 == HISCORE_ROW_SIZE);

void decode_row(const unsigned char* bytes, HiScoreEntry* row)
{
    std::memcpy(row->name, bytes, HISCORE_NAME_SIZE);
    row->score = get_u32le(bytes + offScore);
    row->level = get_i32le(bytes + offLevel);
}

bool same_row(const HiScoreEntry& a, const HiScoreEntry& b)
{
    return std::memcmp(a.name, b.name, HISCORE_NAME_SIZE) == 0 && a.score == b.score && a.level == b.level;
}

void remember_rows(const HiScoreEntry (&rows)[HISCORE_ROWS])
{
    for (int i = 0; i < HISCORE_ROWS; ++i) knownRows[i] = rows[i];
    rowsKnown = true;
}

// Fills the rows the open file wholly holds, in order, and closes it: a
// short file fills whole rows as far as it reaches.
void read_rows(std::FILE* file, HiScoreEntry (&rows)[HISCORE_ROWS])
{
    for (HiScoreEntry& row : rows) {
        unsigned char bytes[HISCORE_ROW_SIZE];
        if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) break;
        decode_row(bytes, &row);
    }
    std::fclose(file);
}

// Puts into the table, by the rule a new score takes its row, every row of
// the file that this copy did not know: what other copies entered since this
// one read the file. A row matches a known one only once, so two equal new
// rows both stay. The file's rows are known from now on.
void take_rows_of_other_copies()
{
    std::FILE* file = nullptr;
    if (!rowsKnown || open_for_reading(HISCORE_FILE, &file) != FileOpen::Opened) return;
    HiScoreEntry found[HISCORE_ROWS] = {};
    read_rows(file, found);
    bool matched[HISCORE_ROWS] = {};
    for (const HiScoreEntry& row : found) {
        bool known = false;
        for (int i = 0; i < HISCORE_ROWS && !known; ++i) {
            known = !matched[i] && same_row(row, knownRows[i]);
            matched[i] = matched[i] || known;
        }
        if (known) continue;
        const LONG at = open_hiscore_row(row.score);
        if (at < HISCORE_ROWS) hiScores[at] = row;
    }
    remember_rows(found);
}

void write_rows(std::FILE* out)
{
    take_rows_of_other_copies();
    for (const HiScoreEntry& row : hiScores) {
        std::fwrite(row.name, 1, HISCORE_NAME_SIZE, out);
        put_u32le(out, row.score);
        put_i32le(out, row.level);
    }
}

}  // namespace

void load_hiscores()
{
    remove_save_leftovers(HISCORE_FILE);
    std::FILE* file = nullptr;
    const FileOpen opened = open_for_reading(HISCORE_FILE, &file);
    // Scores that are there but cannot be read are still the player's: this
    // run plays with the defaults and leaves the file alone.
    keepHiscoreFile = opened == FileOpen::Unreadable;
    if (opened != FileOpen::Opened) {
        default_hiscores();
        // Another copy that starts at the same moment writes the same table.
        remember_rows(hiScores);
        save_hiscores();
        return;
    }
    read_rows(file, hiScores);
    remember_rows(hiScores);
}

void default_hiscores()
{
    for (int i = 0; i < HISCORE_ROWS; ++i) {
        const DefaultRow& source = defaultRows[i];
        std::memcpy(hiScores[i].name, source.name, std::strlen(source.name) + 1);
        hiScores[i].score = source.score;
        hiScores[i].level = source.level;
    }
}

void save_hiscores()
{
    if (keepHiscoreFile) return;
    if (write_file_atomically(HISCORE_FILE, write_rows)) remember_rows(hiScores);
}

LONG open_hiscore_row(ULONG score)
{
    LONG row = 0;
    while (row < HISCORE_ROWS && hiScores[row].score >= score) ++row;
    if (row == HISCORE_ROWS) return HISCORE_ROWS;
    for (LONG below = HISCORE_ROWS - 1; below > row; --below) hiScores[below] = hiScores[below - 1];
    return row;
}

void hiscore_name(const HiScoreEntry& row, char (&text)[HISCORE_NAME_SIZE + 1])
{
    // A damaged file may fill all twelve bytes; the text never runs past them.
    const std::size_t length = strnlen(row.name, HISCORE_NAME_SIZE);
    std::memcpy(text, row.name, length);
    text[length] = '\0';
}
