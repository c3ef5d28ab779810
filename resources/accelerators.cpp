// Accelerator table 1. Each Ctrl letter is listed in both cases so that the
// command fires whether or not Shift is held with it.
#include <iterator>

#include "resources/resources.h"

namespace {

constexpr USHORT CTRL_CHAR = AF_CHAR | AF_CONTROL;

constexpr AccelEntry entries[] = {
    // options    key   command
    {CTRL_CHAR,   'n',  101},  // Play
    {CTRL_CHAR,   'N',  101},
    {CTRL_CHAR,   'q',  102},  // Quit game
    {CTRL_CHAR,   'Q',  102},
    {CTRL_CHAR,   'x',  199},  // Exit
    {CTRL_CHAR,   'X',  199},
    {CTRL_CHAR,   'p',  103},  // Pause
    {CTRL_CHAR,   'P',  103},
    {CTRL_CHAR,   'b',  307},  // Background Run
    {CTRL_CHAR,   'B',  307},
    {CTRL_CHAR,   'f',  308},  // Frame Controls
    {CTRL_CHAR,   'F',  308},
    {AF_CHAR,     0x1B, 104},  // Esc: a command nothing carries, so the key does nothing
};
static_assert(std::size(entries) == 13);

}  // namespace

const AccelTable mainAccelerators = {1, 850, entries, static_cast<ULONG>(std::size(entries))};
