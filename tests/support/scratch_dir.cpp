/*
 * Moves the whole process into a new temporary directory for the object's lifetime, and reads and
 * writes small files by name. The current directory is shared by all threads, and nested objects
 * must end in reverse order for each to return to the right place.
 */
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

ScratchDirectory::ScratchDirectory()
{
    previous_ = std::filesystem::current_path().string();
    char pattern[] = "/tmp/quarn-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        ADD_FAILURE() << "cannot create a scratch directory";
        return;
    }
    path_ = made;
    EXPECT_EQ(chdir(path_.c_str()), 0);
}

ScratchDirectory::~ScratchDirectory()
{
    // An empty path means that no directory was made, so there is nothing to leave or remove.
    if (path_.empty()) return;
    EXPECT_EQ(chdir(previous_.c_str()), 0);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDirectory::entries() const
{
    std::vector<std::string> names;
    // Directory iteration has no set order; the sort below makes the result comparable.
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<unsigned char> file_bytes(const char* name, bool* exists)
{
    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(name, "rb");
    if (exists != nullptr) *exists = file != nullptr;
    if (file == nullptr) return bytes;
    // An int, so that a 0xFF byte stays distinct from EOF.
    int c;
    while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(file);
    return bytes;
}

void put_file(const char* name, const std::vector<unsigned char>& bytes)
{
    std::FILE* file = std::fopen(name, "wb");
    ASSERT_NE(file, nullptr) << name;
    // With no bytes the file is still created, or emptied, by the open.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
