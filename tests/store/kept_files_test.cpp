// Files that are there but cannot be read are the player's all the same: the
// run goes on with the defaults and never writes over them. What killed saves
// left behind is tidied at the next start.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/shell.h"
#include "app/start_values.h"
#include "store/folder_lock.h"
#include "store/hiscores.h"
#include "store/quarn_ini.h"
#include "store/replay_file.h"
#include "store/settings.h"
#include "tests/store/store_fixture.h"

namespace {

struct GameFile {
    const char* name;
    void (*load)();
    void (*save)();
    bool (*has_defaults)();
};

bool replayLoaded = false;

const GameFile gameFiles[] = {
    {HISCORE_FILE, load_hiscores, save_hiscores,
     [] { return std::strcmp(hiScores[0].name, "Pemba") == 0 && hiScores[9].score == 100; }},
    {SETTINGS_FILE, load_settings, save_settings, [] { return saveOnExit == 1 && detailLevel == 201; }},
    {QUARN_INI_FILE, load_quarn_ini, save_quarn_ini,
     [] { return soundOn == 1 && fullScreenOn == 0 && rumbleOn == 1 && squareField == 1; }},
    {REPLAY_FILE,
     [] {
         Replay replay;
         replayLoaded = load_replay(&replay);
     },
     [] { save_replay(Replay{}); }, [] { return !replayLoaded; }},
};

// Loads and saves `file` in a child process, here in this directory, as a
// user who may not read a mode-000 file (this one, or nobody when the tests
// run as root). The child's status: 0 when the load gave the defaults.
int load_and_save_as_ordinary_user(const GameFile& file)
{
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        file.load();
        const bool defaults = file.has_defaults();
        file.save();
        _exit(defaults ? 0 : 1);
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST_F(StoreTest, AFileThatCannotBeReadIsKeptByteForByte)
{
    // Writable by anyone, so that nothing but the missing read right stops a save.
    ASSERT_EQ(chmod(scratch->path().c_str(), 0777), 0);
    const Bytes stored(120, 0x5A);
    for (const GameFile& file : gameFiles) {
        put_file(file.name, stored);
        ASSERT_EQ(chmod(file.name, 0), 0);
        EXPECT_EQ(load_and_save_as_ordinary_user(file), 0) << file.name;
        ASSERT_EQ(chmod(file.name, 0600), 0);
        EXPECT_EQ(file_bytes(file.name), stored) << file.name;
        EXPECT_EQ(scratch->entries(), std::vector<std::string>{file.name});
        std::remove(file.name);
    }
}

TEST_F(StoreTest, AFifoOrFolderOfTheNameIsNeitherReadNorReplaced)
{
    // A FIFO without a writer would block an ordinary open for ever.
    const std::pair<const char*, int (*)(const char*)> kinds[] = {
        {"FIFO", [](const char* name) { return mkfifo(name, 0600); }},
        {"folder", [](const char* name) { return mkdir(name, 0700); }},
    };
    for (const auto& [kind, make] : kinds) {
        for (const GameFile& file : gameFiles) {
            reset_start_values();
            ASSERT_EQ(make(file.name), 0);
            file.load();
            EXPECT_TRUE(file.has_defaults()) << kind << " " << file.name;
            file.save();
            struct stat info {};
            ASSERT_EQ(lstat(file.name, &info), 0);
            EXPECT_FALSE(S_ISREG(info.st_mode)) << kind << " " << file.name << " was replaced";
            EXPECT_EQ(scratch->entries(), std::vector<std::string>{file.name});
            std::remove(file.name);
        }
    }
}

TEST_F(StoreTest, AFileThatCanBeReadAgainIsSavedAgain)
{
    mkdir(HISCORE_FILE, 0700);
    load_hiscores();
    rmdir(HISCORE_FILE);
    load_hiscores();
    save_hiscores();
    EXPECT_EQ(file_bytes(HISCORE_FILE).size(), HISCORE_FILE_SIZE);
}

TEST_F(StoreTest, TheStartRemovesOnlyTheTemporaryFilesOfKilledSaves)
{
    const char* leftovers[] = {".Hiscore.bin.quarn-tmp-a1B2c3", ".Hiscore.bin.quarn-tmp-ZZZZZZ",
                               ".Daruzov2.cfg.quarn-tmp-x9Y8z7", ".Quarn.ini.quarn-tmp-Q1w2E3",
                               ".Replay.bin.quarn-tmp-000000"};
    const char* others[] = {
        "Hiscore.bin.backup",               // a player's own copies, however they are named
        "Replay.bin.240104",
        "Quarn.ini.saved1",
        "Daruzov2.cfg.x9Y8z7",
        ".Hiscore.bin.quarn-tmp-abcde",     // five characters
        ".Hiscore.bin.quarn-tmp-abcdefg",   // seven
        ".Hiscore.bin.quarn-tmp-ab-def",    // not mkstemp's letters
        "Hiscore.bin.quarn-tmp-abcdef",     // not hidden
        ".Hiscore.bin.quarn-tmq-abcdef",    // another marker
        ".Notes.bin.quarn-tmp-abcdef",      // another file's
        "Daruzov2.cfg",                     // the file itself
    };
    for (const char* name : leftovers) put_file(name, Bytes(7, 1));
    for (const char* name : others) put_file(name, Bytes(7, 2));
    ASSERT_EQ(mkdir(".Hiscore.bin.quarn-tmp-folder", 0700), 0);
    ASSERT_EQ(symlink("Notes.bin", ".Daruzov2.cfg.quarn-tmp-linkto"), 0);
    for (const GameFile& file : gameFiles) file.load();
    std::vector<std::string> expected(std::begin(others), std::end(others));
    // The high-score table, missing, is written out at once.
    expected.insert(expected.end(), {".Daruzov2.cfg.quarn-tmp-linkto", "Hiscore.bin", ".Hiscore.bin.quarn-tmp-folder"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(scratch->entries(), expected);
    for (const char* name : others) EXPECT_EQ(file_bytes(name), Bytes(7, 2)) << name;
}

TEST_F(StoreTest, LeftoversStayWhileAnotherCopyHoldsTheLockAndGoOnceItIsFree)
{
    // A table to read, so that no load needs to save.
    default_hiscores();
    save_hiscores();
    std::vector<std::string> leftovers;
    for (const GameFile& file : gameFiles) {
        leftovers.push_back(std::string(".") + file.name + TEMPORARY_MARKER + "a1b2c3");
        put_file(leftovers.back().c_str(), Bytes(7, 1));
    }
    // Another open of the folder holds the lock as another copy's save would.
    const int held = try_lock_folder_of(HISCORE_FILE);
    ASSERT_GE(held, 0);
    for (const GameFile& file : gameFiles) file.load();
    for (const std::string& name : leftovers) EXPECT_EQ(file_bytes(name.c_str()), Bytes(7, 1)) << name;
    unlock_folder(held);
    for (const GameFile& file : gameFiles) file.load();
    EXPECT_EQ(scratch->entries(), std::vector<std::string>{HISCORE_FILE});
}

namespace {

// What a save, stopped between creating its temporary file and renaming it,
// lets happen meanwhile; then it writes on.
void (*duringSave)() = nullptr;
bool anotherCopyEnded = false;

std::size_t writer_that_waits(const void* bytes, std::size_t size, std::FILE* file)
{
    if (duringSave != nullptr) duringSave();
    return std::fwrite(bytes, 1, size, file);
}

// Another copy of the game starts in this folder: a child process loads
// every file, as a start does. False when it did not end by itself in 10 s.
bool another_copy_starts()
{
    const pid_t child = fork();
    if (child == 0) {
        for (const GameFile& file : gameFiles) file.load();
        _exit(0);
    }
    int status = -1;
    for (int waited = 0; waited < 1000; ++waited) {
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
}

}  // namespace

TEST_F(StoreTest, AnotherCopyStartingDuringASaveLeavesItsTemporaryFileAlone)
{
    struct Change {
        const char* file;
        void (*change)();  // makes the next save differ from the last
    };
    static Replay replay;
    const Change changes[] = {
        {HISCORE_FILE, [] { hiScores[4].score += 7; }},
        {SETTINGS_FILE, [] { detailLevel = 203; }},
        {QUARN_INI_FILE, [] { soundOn = 0; }},
        {REPLAY_FILE, [] { replay.finalScore += 1; }},
    };
    const std::vector<std::string> allFiles = {"Daruzov2.cfg", "Hiscore.bin", "Quarn.ini", "Replay.bin"};
    // Every file there already, so that the starting copy writes none.
    load_hiscores();
    const auto save = [](const char* name) {
        if (name == std::string(REPLAY_FILE)) {
            save_replay(replay);
            return;
        }
        for (const GameFile& file : gameFiles)
            if (name == std::string(file.name)) file.save();
    };
    for (const Change& change : changes) save(change.file);
    ASSERT_EQ(scratch->entries(), allFiles);
    for (const Change& change : changes) {
        const Bytes old = file_bytes(change.file);
        change.change();
        duringSave = [] { anotherCopyEnded = another_copy_starts(); };
        fileWriter = writer_that_waits;
        save(change.file);
        duringSave = nullptr;
        fileWriter = realWriter;
        EXPECT_TRUE(anotherCopyEnded) << change.file;
        const Bytes saved = file_bytes(change.file);
        EXPECT_NE(saved, old) << change.file << ": the save was lost";
        EXPECT_EQ(scratch->entries(), allFiles) << change.file;
        // What a save that nothing disturbed would have left.
        save(change.file);
        EXPECT_EQ(file_bytes(change.file), saved) << change.file;
    }
}

TEST_F(StoreTest, AnotherUsersLeftoverIsNotOursToRemove)
{
    // Only root can give a file to another user.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
    for (const GameFile& file : gameFiles) {
        const std::string leftover = std::string(".") + file.name + TEMPORARY_MARKER + "a1b2c3";
        put_file(leftover.c_str(), Bytes(7, 1));
        ASSERT_EQ(chown(leftover.c_str(), 65534, 65534), 0);
        file.load();
        EXPECT_EQ(file_bytes(leftover.c_str()), Bytes(7, 1)) << leftover;
    }
}
