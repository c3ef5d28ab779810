#include "play/level.h"

static std::time_t current_seconds() { return std::time(nullptr); }
std::time_t (*levelClock)() = current_seconds;

void setup_level() {}
