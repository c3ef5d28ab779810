// An effect of the game's table rendered as samples, once, when the audio
// device opens.
#pragma once

#include <vector>

#include "pm/dev/sound.h"

// The samples of `effect` at `rate` frames a second, mono, within
// -volume..volume. A one-shot starts and ends at zero, so that it starts and
// stops without a click; a loop's last sample runs smoothly into its first.
// The same effect always gives the same samples: noise comes from a generator
// of the layer's own, seeded afresh for every effect.
std::vector<float> synthesise(const SoundEffect& effect, int rate);
// How many frames `ms` milliseconds last at `rate`, at least one: the length
// and rise of an effect as the synthesis and the mixer both count them.
int frames_of(unsigned ms, int rate);
