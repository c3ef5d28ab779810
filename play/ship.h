// The player's ship: turns, thrust with exhaust, volleys with a reload time.
#pragma once

void control_ship();
