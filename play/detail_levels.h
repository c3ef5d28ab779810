// The three detail levels go by the ids of their menu items: the settings file
// and Replay.bin store these numbers, and a recorded game notes a change of
// detail as one of them. How many particles each level draws is the shell's.
#pragma once

#include "pm/os2.h"

enum DetailLevelId : USHORT {
    DETAIL_HIGH = 201,
    DETAIL_MEDIUM = 202,
    DETAIL_LOW = 203,
};
