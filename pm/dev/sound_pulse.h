// The sound device straight on a PulseAudio server (or PipeWire's stand-in
// for one), beside SDL's drivers: one stream that a thread of its own fills
// from the mixer at a steady pace of its choosing, so that the audio thread
// wakes 50 times a second during play, whatever the server asks, and a new
// sound is heard about 10 ms after the buffer that took it. Used by the
// sound device only (pm/dev/sound_device.cpp).
#pragma once

#include "pm/dev/sound_mixer.h"

// Connects to the server that PULSE_SERVER or the session names and starts
// a stream at `rate`, mixed from `mixer` by the output's thread from then on.
// Returns false, with nothing left running, when no server answers within a
// second or the stream cannot start. Called on the program's thread while no
// output runs.
bool pulse_open(Mixer& mixer, int rate);
// Ends the thread and the stream and disconnects; nothing more is mixed.
// Waits for the thread, a few milliseconds at most.
void pulse_close();
