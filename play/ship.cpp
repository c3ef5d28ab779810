#include "play/ship.h"

void control_ship() {}
