// Accelerator table 2: the keys of what the game has beside menu 1. The
// window layer applies it after table 1, in every window of the frame.
#include <iterator>

#include "resources/resources.h"

namespace {

constexpr USHORT CTRL_CHAR = AF_CHAR | AF_CONTROL;
constexpr USHORT ALT_KEY = AF_VIRTUALKEY | AF_ALT;

constexpr AccelEntry entries[] = {
    // options        key          command
    {CTRL_CHAR,       's',         310},  // Sound
    {CTRL_CHAR,       'S',         310},
    {AF_VIRTUALKEY,   VK_F11,      311},  // Full Screen
    {ALT_KEY,         VK_NEWLINE,  311},  // Alt+Enter, on the main keys
    {ALT_KEY,         VK_ENTER,    311},  // and on the keypad
    {CTRL_CHAR,       'w',         105},  // Watch Best Game
    {CTRL_CHAR,       'W',         105},
    {CTRL_CHAR,       'g',         312},  // Glow
    {CTRL_CHAR,       'G',         312},
};
static_assert(std::size(entries) == 9);

}  // namespace

const AccelTable addedAccelerators = {2, 850, entries, static_cast<ULONG>(std::size(entries))};
