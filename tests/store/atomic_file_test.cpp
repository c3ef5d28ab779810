// A save that fails at any byte leaves the old file, or none, and no
// temporary file; one that succeeds leaves exactly the new file.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "store/hiscores.h"
#include "store/settings.h"
#include "tests/store/store_fixture.h"

namespace {

// Bytes the failing writer lets through before it reports an error.
std::size_t bytesBeforeFault = 0;

std::size_t failing_writer(const void* bytes, std::size_t size, std::FILE* file)
{
    const std::size_t passed = std::min(size, bytesBeforeFault);
    return std::fwrite(bytes, 1, passed, file);
}

struct Saver {
    const char* file;
    std::size_t size;
    void (*save)();
    void (*change)();  // makes the next save differ from the last
};

const Saver savers[] = {
    {HISCORE_FILE, HISCORE_FILE_SIZE, save_hiscores, [] { hiScores[9].score += 1; }},
    {SETTINGS_FILE, SETTINGS_FILE_SIZE, save_settings, [] { detailLevel += 1; }},
};

}  // namespace

TEST_F(StoreTest, ASaveInterruptedAtAnyByteLeavesTheOldFile)
{
    for (const Saver& saver : savers) {
        default_hiscores();
        fileWriter = realWriter;
        saver.save();
        const Bytes old = file_bytes(saver.file);
        ASSERT_EQ(old.size(), saver.size);
        saver.change();
        fileWriter = failing_writer;
        for (bytesBeforeFault = 0; bytesBeforeFault < saver.size; ++bytesBeforeFault) {
            saver.save();
            EXPECT_EQ(file_bytes(saver.file), old) << saver.file << " at byte " << bytesBeforeFault;
            EXPECT_EQ(scratch->entries(), std::vector<std::string>{saver.file}) << bytesBeforeFault;
        }
        // Let through, the same save replaces the file.
        bytesBeforeFault = saver.size;
        saver.save();
        const Bytes fresh = file_bytes(saver.file);
        EXPECT_EQ(fresh.size(), saver.size);
        EXPECT_NE(fresh, old);
        EXPECT_EQ(scratch->entries(), std::vector<std::string>{saver.file});
        std::remove(saver.file);
    }
}

TEST_F(StoreTest, AFailedFirstSaveLeavesNoFile)
{
    fileWriter = failing_writer;
    bytesBeforeFault = 50;
    save_hiscores();
    save_settings();
    EXPECT_TRUE(scratch->entries().empty());
}

TEST_F(StoreTest, ASavedFileHasTheUsualPermissions)
{
    const mode_t mask = umask(022);
    save_settings();
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(SETTINGS_FILE, &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(StoreTest, AReplacedFileKeepsItsPermissions)
{
    save_hiscores();
    ASSERT_EQ(chmod(HISCORE_FILE, 0604), 0);
    save_hiscores();
    struct stat info {};
    ASSERT_EQ(stat(HISCORE_FILE, &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
}

TEST_F(StoreTest, AFileThatCannotBeReplacedStaysAndNothingIsLeft)
{
    // A directory in the file's place cannot be renamed over.
    ASSERT_EQ(mkdir(HISCORE_FILE, 0755), 0);
    save_hiscores();
    EXPECT_EQ(scratch->entries(), std::vector<std::string>{HISCORE_FILE});
    struct stat info {};
    ASSERT_EQ(stat(HISCORE_FILE, &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}
