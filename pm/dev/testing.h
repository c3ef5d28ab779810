// Hooks of the devices that only the test suite uses: the game controllers
// read at once, and the sound held. The game never calls them.
#pragma once

#include "pm/os2.h"

// Reads the game controllers now, as the watch's next tick would
// (PmWatchGamepads); nothing when no watch runs.
void PmPollGamepads();
// The watch's pace in ms now; 0 when no watch runs.
ULONG PmQueryGamepadWatchPeriod();
// Whether the looping sound `effect` is held (sound_hold); FALSE while the
// audio device is closed.
BOOL PmQuerySoundHeld(int effect);
// Starts asked for that the audio thread has not taken yet; 0 while the audio
// device is closed.
ULONG PmQuerySoundWaiting();
// How often the layer has tried to open the audio device since the start.
ULONG PmQuerySoundOpenings();
// The clock, in milliseconds, that times the tries to open the audio device
// after a failed one; nullptr gives back the real one.
void PmSetSoundClock(long long (*ms)());
