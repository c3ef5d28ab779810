// SDL's disk audio driver for a test: from the next opening of the sound
// device on, what the device plays goes into a file of the test's own, read
// back as 16-bit stereo frames. The end of the test closes the device, and
// the other tests' driver serves again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DiskAudio {
public:
    // Closes the sound device, so that its next opening writes the file.
    DiskAudio();
    ~DiskAudio();
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    // Frames written so far; 0 while the file does not exist.
    long frames() const;
    bool file_exists() const;
    // Waits, a few seconds at most, until `count` frames past frame `from`
    // have been written, and returns their samples (both channels).
    std::vector<int16_t> frames_after(long from, long count) const;
    // Runs the toolkit's events until the resting device has closed (a few
    // seconds at most), then tells whether every frame from `from` on was
    // silent. False when the device is still open.
    bool silent_until_closed(long from) const;

private:
    std::string path_;
    std::string previousDriver_;
    bool hadDriver_ = false;
};

// Whether any sample is not zero.
bool any_sound(const std::vector<int16_t>& samples);

// Frames the device may have mixed ahead of what a test sees in the file:
// the buffer in flight and what the file's own buffering holds back.
constexpr long AUDIO_SLACK_FRAMES = 4 * 512;
