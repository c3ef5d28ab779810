// The high-score file: its bytes, the default table and damaged files.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/start_values.h"
#include "store/hiscores.h"
#include "tests/store/store_fixture.h"

namespace {

// The file a first start writes, byte by byte: each row a 12-byte name, the
// score and the level, little-endian.
const Bytes defaultFile = {
    'P', 'e', 'm', 'b', 'a', 0,   0,   0,   0, 0, 0, 0,  0xD0, 0x07, 0, 0,  4, 0, 0, 0,
    'K', 'O', 'R', '4', '1', '0', '0', 0,   0, 0, 0, 0,  0xE8, 0x03, 0, 0,  4, 0, 0, 0,
    'M', 'i', 'r', 'e', 'l', 0,   0,   0,   0, 0, 0, 0,  0x84, 0x03, 0, 0,  4, 0, 0, 0,
    'T', 'o', 'v', 0,   0,   0,   0,   0,   0, 0, 0, 0,  0x20, 0x03, 0, 0,  3, 0, 0, 0,
    'W', 'u', 'm', 'b', 'l', 'y', 0,   0,   0, 0, 0, 0,  0xBC, 0x02, 0, 0,  3, 0, 0, 0,
    'Q', 'X', 0,   0,   0,   0,   0,   0,   0, 0, 0, 0,  0x58, 0x02, 0, 0,  3, 0, 0, 0,
    'B', 'r', 'i', 'n', 0,   0,   0,   0,   0, 0, 0, 0,  0xF4, 0x01, 0, 0,  3, 0, 0, 0,
    'Z', 'e', 'l', 'k', 0,   0,   0,   0,   0, 0, 0, 0,  0x90, 0x01, 0, 0,  3, 0, 0, 0,
    'N', 'o', 'p', 'p', 0,   0,   0,   0,   0, 0, 0, 0,  0x2C, 0x01, 0, 0,  3, 0, 0, 0,
    'G', 'r', 'e', 't', 0,   0,   0,   0,   0, 0, 0, 0,  0x64, 0,    0, 0,  3, 0, 0, 0,
};

// A file whose every byte differs, so that a misplaced byte shows: byte k is
// k + 1, except that row 3's score is 4294967295 and row 5's level -2.
Bytes patterned_file()
{
    Bytes bytes(HISCORE_FILE_SIZE);
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<unsigned char>(k + 1);
    for (std::size_t k = 3 * 20 + 12; k < 3 * 20 + 16; ++k) bytes[k] = 0xFF;
    const unsigned char minusTwo[] = {0xFE, 0xFF, 0xFF, 0xFF};
    std::memcpy(&bytes[5 * 20 + 16], minusTwo, 4);
    return bytes;
}

// Row i of a file as the format reads it, by hand.
HiScoreEntry row_of(const Bytes& bytes, int i)
{
    HiScoreEntry row{};
    const unsigned char* at = &bytes[static_cast<std::size_t>(i) * 20];
    std::memcpy(row.name, at, 12);
    row.score = at[12] | at[13] << 8 | at[14] << 16 | static_cast<ULONG>(at[15]) << 24;
    row.level = static_cast<LONG>(at[16] | at[17] << 8 | at[18] << 16 | static_cast<ULONG>(at[19]) << 24);
    return row;
}

bool same_row(const HiScoreEntry& a, const HiScoreEntry& b)
{
    return std::memcmp(a.name, b.name, 12) == 0 && a.score == b.score && a.level == b.level;
}

}  // namespace

TEST_F(StoreTest, FirstStartWritesTheDefaultTable)
{
    load_hiscores();
    EXPECT_EQ(file_bytes(HISCORE_FILE), defaultFile);
    EXPECT_EQ(scratch->entries(), std::vector<std::string>{"Hiscore.bin"});
    EXPECT_STREQ(hiScores[0].name, "Pemba");
    EXPECT_EQ(hiScores[9].score, 100u);
}

TEST_F(StoreTest, SavingWritesEveryNameByteAsItStands)
{
    // After "Bo" replaced "Pemba", the field holds Bo, its terminator and
    // the rest of the older name; the file keeps all twelve bytes.
    load_hiscores();
    std::memcpy(hiScores[0].name, "Bo", 3);
    save_hiscores();
    Bytes expected = defaultFile;
    expected[0] = 'B';
    expected[1] = 'o';
    expected[2] = 0;
    EXPECT_EQ(file_bytes(HISCORE_FILE), expected);
    // Loading and saving again changes nothing.
    reset_start_values();
    load_hiscores();
    save_hiscores();
    EXPECT_EQ(file_bytes(HISCORE_FILE), expected);
}

TEST_F(StoreTest, EveryLengthOfFileFillsTheRowsItWhollyHolds)
{
    const Bytes full = patterned_file();
    for (std::size_t length = 0; length <= HISCORE_FILE_SIZE + 30; ++length) {
        Bytes bytes = full;
        bytes.resize(length, 0x5A);  // past 200: bytes that must be ignored
        put_file(HISCORE_FILE, bytes);
        reset_start_values();
        load_hiscores();
        const int whole = static_cast<int>(std::min(length, HISCORE_FILE_SIZE) / HISCORE_ROW_SIZE);
        for (int i = 0; i < HISCORE_ROWS; ++i) {
            const HiScoreEntry expected = i < whole ? row_of(full, i) : HiScoreEntry{};
            EXPECT_TRUE(same_row(hiScores[i], expected)) << "length " << length << " row " << i;
        }
        // Reading never writes: a short file stays as it was until the exit.
        EXPECT_EQ(file_bytes(HISCORE_FILE), bytes) << length;
    }
    EXPECT_EQ(hiScores[3].score, 4294967295u);
    EXPECT_EQ(hiScores[5].level, -2);
}

TEST_F(StoreTest, BytesPastTheTableGoAtTheNextSave)
{
    Bytes bytes = patterned_file();
    bytes.resize(260, 0x5A);
    put_file(HISCORE_FILE, bytes);
    load_hiscores();
    save_hiscores();
    EXPECT_EQ(file_bytes(HISCORE_FILE), patterned_file());
}

TEST_F(StoreTest, AnUnterminatedNameReadsAsTwelveCharacters)
{
    Bytes bytes = defaultFile;
    std::memcpy(&bytes[0], "ABCDEFGHIJKL", 12);
    put_file(HISCORE_FILE, bytes);
    load_hiscores();
    char name[HISCORE_NAME_SIZE + 1];
    std::memset(name, 'x', sizeof name);
    hiscore_name(hiScores[0], name);
    EXPECT_STREQ(name, "ABCDEFGHIJKL");
    hiscore_name(hiScores[1], name);
    EXPECT_STREQ(name, "KOR4100");
    // Written back unchanged.
    save_hiscores();
    EXPECT_EQ(file_bytes(HISCORE_FILE), bytes);
}

TEST_F(StoreTest, DefaultsWriteOnlyTheNamesUpToTheirTerminators)
{
    std::memset(hiScores[3].name, '#', HISCORE_NAME_SIZE);
    default_hiscores();
    EXPECT_EQ(std::string(hiScores[3].name, 12), std::string("Tov\0########", 12));
}

namespace {

struct Entry {
    ULONG score;
    const char* name;
    LONG level = 5;
};

// Enters a game the way the name entry does: a row opened by the usual rule,
// the score and the level, the name up to its terminator.
void enter(const Entry& entry)
{
    const LONG row = open_hiscore_row(entry.score);
    if (row == HISCORE_ROWS) return;
    hiScores[row].score = entry.score;
    hiScores[row].level = entry.level;
    std::memcpy(hiScores[row].name, entry.name, std::strlen(entry.name) + 1);
}

Bytes bytes_of_table()
{
    Bytes bytes;
    for (const HiScoreEntry& row : hiScores) {
        const unsigned char* name = reinterpret_cast<const unsigned char*>(row.name);
        bytes.insert(bytes.end(), name, name + HISCORE_NAME_SIZE);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(row.score >> (8 * i)));
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(static_cast<ULONG>(row.level) >> (8 * i)));
    }
    return bytes;
}

// The names and scores of a file's rows, best first: "Pemba 2000, KOR4100 1000, ...".
std::string listing_of(const Bytes& bytes)
{
    std::string listing;
    for (int i = 0; i < HISCORE_ROWS; ++i) {
        const HiScoreEntry row = row_of(bytes, i);
        char name[HISCORE_NAME_SIZE + 1];
        hiscore_name(row, name);
        listing += (i ? ", " : "") + std::string(name) + " " + std::to_string(row.score);
    }
    return listing;
}

// Another copy of the game, started with the same file, has entered
// `theirs` and written its table.
void another_copy_enters(const Bytes& loaded, std::initializer_list<Entry> theirs)
{
    HiScoreEntry mine[HISCORE_ROWS];
    std::memcpy(mine, hiScores, sizeof mine);
    for (int i = 0; i < HISCORE_ROWS; ++i) hiScores[i] = row_of(loaded, i);
    for (const Entry& entry : theirs) enter(entry);
    put_file(HISCORE_FILE, bytes_of_table());
    std::memcpy(hiScores, mine, sizeof mine);
}

}  // namespace

TEST_F(StoreTest, ASaveKeepsTheScoresThatAnotherCopyEnteredMeanwhile)
{
    struct Case {
        const char* what;
        std::initializer_list<Entry> theirs, ours;
        const char* saved;
    };
    const Case cases[] = {
        {"theirs above ours", {{950, "Bob"}}, {{850, "Ann"}},
         "Pemba 2000, KOR4100 1000, Bob 950, Mirel 900, Ann 850, Tov 800, Wumbly 700, QX 600, Brin 500, Zelk 400"},
        {"theirs below ours", {{850, "Bob"}}, {{950, "Ann"}},
         "Pemba 2000, KOR4100 1000, Ann 950, Mirel 900, Bob 850, Tov 800, Wumbly 700, QX 600, Brin 500, Zelk 400"},
        // Theirs comes in as a later equal score does: below ours.
        {"equal scores", {{950, "Bob"}}, {{950, "Ann"}},
         "Pemba 2000, KOR4100 1000, Ann 950, Bob 950, Mirel 900, Tov 800, Wumbly 700, QX 600, Brin 500, Zelk 400"},
        // A copy that entered nothing does not write over the other's score.
        {"only theirs", {{3000, "Cy"}, {50, "Dee"}}, {},
         "Cy 3000, Pemba 2000, KOR4100 1000, Mirel 900, Tov 800, Wumbly 700, QX 600, Brin 500, Zelk 400, Nopp 300"},
        // What one table entering both would have kept.
        {"theirs too low after ours", {{120, "Eve"}}, {{150, "Ann"}},
         "Pemba 2000, KOR4100 1000, Mirel 900, Tov 800, Wumbly 700, QX 600, Brin 500, Zelk 400, Nopp 300, Ann 150"},
        // Two games alike to the byte are two games.
        {"the same row twice", {{950, "Ann"}}, {{950, "Ann"}},
         "Pemba 2000, KOR4100 1000, Ann 950, Ann 950, Mirel 900, Tov 800, Wumbly 700, QX 600, Brin 500, Zelk 400"},
        // Alike to the byte to a row that was there: one more row all the same.
        {"theirs like one loaded", {{300, "Nopp", 3}}, {},
         "Pemba 2000, KOR4100 1000, Mirel 900, Tov 800, Wumbly 700, QX 600, Brin 500, Zelk 400, Nopp 300, Nopp 300"},
        {"two of theirs and two of ours", {{5000, "Bob"}, {450, "Cy"}}, {{1500, "Ann"}, {350, "Dee"}},
         "Bob 5000, Pemba 2000, Ann 1500, KOR4100 1000, Mirel 900, Tov 800, Wumbly 700, QX 600, Brin 500, Cy 450"},
    };
    for (const Case& c : cases) {
        reset_start_values();
        std::remove(HISCORE_FILE);
        load_hiscores();
        const Bytes loaded = file_bytes(HISCORE_FILE);
        another_copy_enters(loaded, c.theirs);
        for (const Entry& entry : c.ours) enter(entry);
        save_hiscores();
        const Bytes saved = file_bytes(HISCORE_FILE);
        EXPECT_EQ(listing_of(saved), c.saved) << c.what;
        // The table shown from now on is the one saved, and saving it again
        // (at exit, after the name entry's save) adds nothing twice.
        EXPECT_EQ(bytes_of_table(), saved) << c.what;
        save_hiscores();
        EXPECT_EQ(file_bytes(HISCORE_FILE), saved) << c.what;
    }
}

TEST_F(StoreTest, WithNoOtherCopyTheSaveWritesTheTableAsItIs)
{
    // Whatever the file held when it was loaded, short, long or damaged.
    const Bytes stored[] = {defaultFile, patterned_file(), Bytes(40, 0x41), Bytes(260, 0x42), {}};
    for (const Bytes& bytes : stored) {
        reset_start_values();
        put_file(HISCORE_FILE, bytes);
        load_hiscores();
        enter({4000000000u, "Ann"});
        enter({1, "Bo"});
        const Bytes table = bytes_of_table();
        save_hiscores();
        EXPECT_EQ(file_bytes(HISCORE_FILE), table) << bytes.size() << " bytes loaded";
    }
}

TEST_F(StoreTest, AFailedSaveTakesTheOtherCopysScoresOnlyOnce)
{
    load_hiscores();
    another_copy_enters(file_bytes(HISCORE_FILE), {{950, "Bob"}});
    enter({850, "Ann"});
    fileWriter = [](const void*, std::size_t, std::FILE*) -> std::size_t { return 0; };
    save_hiscores();
    fileWriter = realWriter;
    save_hiscores();
    EXPECT_EQ(listing_of(file_bytes(HISCORE_FILE)),
              "Pemba 2000, KOR4100 1000, Bob 950, Mirel 900, Ann 850, Tov 800, Wumbly 700, QX 600, Brin 500, Zelk 400");
}

namespace {

pid_t otherCopy = -1;
int otherCopyGo = -1;  // a byte written here lets the other copy save

// The other copy is told to save in the middle of this one's save, and this
// one writes on once it has saved, or after half a second.
std::size_t writer_that_lets_the_other_copy_save(const void* bytes, std::size_t size, std::FILE* file)
{
    const char go = 1;
    if (write(otherCopyGo, &go, 1) == 1) {
        int status;
        for (int waited = 0; waited < 50 && waitpid(otherCopy, &status, WNOHANG) == 0; ++waited) usleep(10000);
    }
    return std::fwrite(bytes, 1, size, file);
}

}  // namespace

TEST_F(StoreTest, TwoCopiesSavingAtOnceKeepBothScores)
{
    load_hiscores();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    otherCopy = fork();
    if (otherCopy == 0) {
        // The other copy, started with the same table, enters its game and
        // saves when it is told to.
        char go;
        close(pipeEnds[1]);
        if (read(pipeEnds[0], &go, 1) != 1) _exit(2);
        enter({950, "Bob"});
        save_hiscores();
        _exit(0);
    }
    close(pipeEnds[0]);
    otherCopyGo = pipeEnds[1];
    enter({850, "Ann"});
    fileWriter = writer_that_lets_the_other_copy_save;
    save_hiscores();
    fileWriter = realWriter;
    close(otherCopyGo);
    int status = -1;
    ASSERT_EQ(waitpid(otherCopy, &status, 0), otherCopy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(listing_of(file_bytes(HISCORE_FILE)),
              "Pemba 2000, KOR4100 1000, Bob 950, Mirel 900, Ann 850, Tov 800, Wumbly 700, QX 600, Brin 500, Zelk 400");
}
