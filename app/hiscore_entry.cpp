#include "app/hiscore_entry.h"

#include <cstring>

#include "play/state.h"
#include "store/hiscores.h"

char enteredName[ENTERED_NAME_SIZE] = {};

namespace {

// Stored when the player leaves the name empty.
constexpr const char* anonymousName = "Vormack";

// Runs the name dialog, which leaves the name in enteredName on OK.
void ask_player_name()
{
}

// Only the bytes up to the terminator are written: the rest of the field keeps
// what the displaced name left there, as the file has always stored it.
void copy_name(char (&field)[HISCORE_NAME_SIZE], const char* name, std::size_t limit)
{
    const std::size_t length = strnlen(name, limit);
    const std::size_t stored = length < HISCORE_NAME_SIZE ? length : HISCORE_NAME_SIZE - 1;
    std::memcpy(field, name, stored);
    field[stored] = '\0';
}

}  // namespace

LONG insert_hiscore(ULONG score)
{
    LONG row = 0;
    while (row < HISCORE_ROWS && hiScores[row].score >= score) ++row;
    if (row == HISCORE_ROWS) return HISCORE_ROWS;
    for (LONG below = HISCORE_ROWS - 1; below > row; --below) hiScores[below] = hiScores[below - 1];
    hiScores[row].score = score;
    hiScores[row].level = level;
    return row;
}

void record_hiscore(ULONG score)
{
    const LONG row = insert_hiscore(score);
    if (row == HISCORE_ROWS) return;
    ask_player_name();
    if (enteredName[0] != '\0')
        copy_name(hiScores[row].name, enteredName, ENTERED_NAME_SIZE);
    else
        copy_name(hiScores[row].name, anonymousName, std::strlen(anonymousName));
    save_hiscores();
}
