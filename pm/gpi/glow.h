// The glow: what the game may call beside os2.h. With the glow on, every
// client shows what it draws with a soft halo around it in its own colour,
// fading over a few pels, like the phosphor of a vector monitor. The halo
// is added to the picture on the screen only: the surface that the game
// draws on, erases and reads back stays exactly as drawn.
#pragma once

#include "pm/os2.h"

// Turns the glow on (TRUE) or off for every client, at once: each client's
// picture is shown again. Off until set.
void PmSetGlow(BOOL fGlow);
// TRUE while the glow is on.
BOOL PmQueryGlow();
