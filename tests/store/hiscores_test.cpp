// The high-score file: its bytes, the default table and damaged files.
#include <cstring>
#include <string>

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
