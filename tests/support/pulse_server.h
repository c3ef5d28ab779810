// A PulseAudio server of the test's own, with a sink that plays nowhere,
// started in a private folder and named to the program by PULSE_SERVER while
// it lives. Nothing else on the machine reaches it, and it reaches nothing.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

class PulseServer {
public:
    // Starts the server and waits, a few seconds at most, for its socket;
    // running() tells whether it came up (false when pulseaudio is missing).
    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    bool running() const { return pid_ > 0; }
    // Records what the sink plays, 16-bit stereo at 48 kHz, until a sample is
    // not zero or `seconds` have passed; returns what was recorded.
    std::vector<int16_t> record_until_sound(int seconds) const;

private:
    std::string folder_;
    std::string server_;
    pid_t pid_ = -1;
};
