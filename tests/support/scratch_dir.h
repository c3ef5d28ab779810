// A fresh, empty current directory for a test: the game's files live in the
// current directory, so tests that start the game or its savers run in one
// of these and leave nothing behind.
#pragma once

#include <string>
#include <vector>

class ScratchDirectory {
public:
    // Creates a new directory under /tmp and makes it current.
    ScratchDirectory();
    // Goes back to the directory that was current and removes this one with
    // everything in it.
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    // Names of the entries in the directory, sorted.
    std::vector<std::string> entries() const;

private:
    std::string previous_;
    std::string path_;
};

// The whole content of `name`; empty, with `*exists` false, when it cannot be opened.
std::vector<unsigned char> file_bytes(const char* name, bool* exists = nullptr);
// Writes `bytes` as the whole content of `name`.
void put_file(const char* name, const std::vector<unsigned char>& bytes);
