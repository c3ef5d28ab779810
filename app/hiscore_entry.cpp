#include "app/hiscore_entry.h"

#include <cstring>

#include "app/best_game.h"
#include "app/mainwindow.h"
#include "app/name_dialog.h"
#include "app/replay_watching.h"
#include "app/shell.h"
#include "play/state.h"
#include "play/step.h"
#include "store/hiscores.h"

namespace {

// Stored when the player leaves the name empty.
constexpr const char* anonymousName = "Vormack";

// The game step makes "game over" and the score after its world update, so
// only the next tick would draw them, and the dialog takes the focus and holds
// the game still before that tick: the frame in which the game ended is
// finished and shown first.
void show_final_frame()
{
    if (gameState != STATE_PLAYING || gameOver == 0) return;
    const HPS hps = WinGetPS(clientWindow);
    draw_new_text(prepare_surface(hps));
    WinReleasePS(hps);
}

// Runs the name dialog, which leaves the name in enteredName on OK and
// leaves it as it was on Esc.
void ask_player_name()
{
    WinDlgBox(HWND_DESKTOP, clientWindow, EnterHiScore, NULLHANDLE, ID_NAME_DIALOG, nullptr);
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
    const LONG row = open_hiscore_row(score);
    if (row == HISCORE_ROWS) return HISCORE_ROWS;
    hiScores[row].score = score;
    hiScores[row].level = level;
    return row;
}

void record_hiscore(ULONG score)
{
    // A watched game enters nothing and asks for no name.
    if (hiscore_message_of_replay()) return;
    const LONG row = insert_hiscore(score);
    if (row == HISCORE_ROWS) return;
    show_final_frame();
    ask_player_name();
    if (enteredName[0] != '\0')
        copy_name(hiScores[row].name, enteredName, sizeof enteredName);
    else
        copy_name(hiScores[row].name, anonymousName, std::strlen(anonymousName));
    save_hiscores();
    keep_best_game(row, score);
}
