/*
 * Redirects the sound device into a temporary file through SDL's environment variables and reads
 * the samples back from it. The constructor closes the device, so the settings take effect at its
 * next opening. The readers poll the file's size to follow a device that is still writing, and the
 * destructor closes the device before it puts the driver setting back.
 */
#include "tests/support/disk_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "pm/dev/sound.h"
#include "tests/support/pm_fixture.h"

namespace {

// Left and right sample of 16 bits each: 4 bytes.
constexpr long frameBytes = 2 * sizeof(int16_t);

}  // namespace

DiskAudio::DiskAudio()
{
    // mkstemp is used only to obtain an unused name. With the file removed again, file_exists()
    // stays false until the device has really opened.
    char pattern[] = "/tmp/quarn-audio-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) {
        ADD_FAILURE() << "cannot create the audio file";
        return;
    }
    close(fd);
    std::remove(pattern);  // the device creates it when it opens
    path_ = pattern;
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
        hadDriver_ = true;
        previousDriver_ = driver;
    }
    sound_close();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    // A buffer every 2 ms instead of every 11: the file fills five times
    // faster than the sound would play.
    setenv("SDL_DISKAUDIODELAY", "2", 1);
}

DiskAudio::~DiskAudio()
{
    // Closed first, so that the device is no longer writing when the file is removed and its next
    // opening sees the restored driver.
    sound_close();
    if (hadDriver_)
        setenv("SDL_AUDIODRIVER", previousDriver_.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    if (!path_.empty()) std::remove(path_.c_str());
}

long DiskAudio::frames() const
{
    struct stat info;
    if (stat(path_.c_str(), &info) != 0) return 0;
    // The division drops a frame only partly written: 10 bytes count as 2 frames.
    return static_cast<long>(info.st_size) / frameBytes;
}

bool DiskAudio::file_exists() const
{
    struct stat info;
    return stat(path_.c_str(), &info) == 0;
}

std::vector<int16_t> DiskAudio::frames_after(long from, long count) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (frames() < from + count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::vector<int16_t> samples;
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    if (!file) {
        ADD_FAILURE() << "no audio file " << path_;
        return samples;
    }
    // Two samples per frame: `from` 100 and `count` 512 read 1024 samples starting at byte 400.
    samples.resize(count * 2);
    std::fseek(file, from * frameBytes, SEEK_SET);
    const size_t read = std::fread(samples.data(), sizeof(int16_t), samples.size(), file);
    std::fclose(file);
    EXPECT_EQ(read, samples.size()) << "the device wrote too little in 10 s";
    // After a short read only the samples really read are kept, so the zeros from the first resize
    // don't pass for recorded silence.
    samples.resize(read);
    return samples;
}

bool DiskAudio::silent_until_closed(long from) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Events must be run here, not just time passed, for the toolkit's side of the closing to go
    // on.
    while (sound_is_open() && std::chrono::steady_clock::now() < deadline) {
        process_test_events();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (sound_is_open()) {
        ADD_FAILURE() << "the device did not close";
        return false;
    }
    const long end = frames();
    // Nothing written past `from` counts as silence. Otherwise the range ends at the present file
    // size, so frames_after need not wait.
    return end <= from || !any_sound(frames_after(from, end - from));
}

bool any_sound(const std::vector<int16_t>& samples)
{
    for (int16_t sample : samples)
        if (sample != 0) return true;
    return false;
}
