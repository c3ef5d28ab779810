// Replay.bin: a replay written field by field and read back whole; every
// damaged, truncated, foreign or inconsistent file is refused as a whole, and
// files that are not the game's are left alone.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "store/replay_file.h"
#include "tests/store/store_fixture.h"

namespace {

Replay sample_replay()
{
    Replay replay;
    replay.randomState = 0x89ABCDEFu;
    replay.fireCooldown = 3;
    replay.detail = 202;
    replay.language = 4;
    replay.tickMs = 30;
    replay.startLevel = 1;
    replay.finalScore = 4242;
    replay.finalLevel = 3;
    replay.seeds = {{0, 1000}, {700, 1022}, {1500, 1047}};
    replay.changes = {{0, CHANGE_LANGUAGE, 2}, {400, CHANGE_DETAIL, 203}, {400, CHANGE_LANGUAGE, 0}};
    for (ULONG bits : {0x8u, 0x9u, 0x8u, 0xAu, 0x4u, 0x0u}) {
        for (int i = 0; i < 350; ++i) append_tick(&replay, bits);
    }
    replay.gameOverTick = replay.tickCount - 151;
    return replay;
}

void expect_same(const Replay& a, const Replay& b)
{
    // Compares the encoded bytes, so a field that encode_replay left out would not show up here.
    EXPECT_EQ(encode_replay(a), encode_replay(b));
}

// Writes the check sum over the bytes as they are now.
void reseal(Bytes* bytes)
{
    // The sum covers everything but its own last four bytes. The buffer must hold at least four,
    // or size() - 4 wraps around.
    const uint32_t sum = replay_checksum(bytes->data(), bytes->size() - 4);
    for (int i = 0; i < 4; ++i) (*bytes)[bytes->size() - 4 + i] = static_cast<unsigned char>(sum >> (8 * i));
}

// Overwrites four bytes in little-endian order without resealing. The caller makes sure that at +
// 4 lies within the buffer.
void put_u32_at(Bytes* bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

bool decodes(const Bytes& bytes)
{
    Replay replay;
    return decode_replay(bytes.data(), bytes.size(), &replay);
}

}  // namespace

TEST_F(StoreTest, AReplayIsWrittenFieldByFieldAndReadBackWhole)
{
    const Replay replay = sample_replay();
    // Six runs for 2100 ticks: an hour of steady play stays small.
    ASSERT_EQ(replay.runs.size(), 6u);
    const Bytes bytes = encode_replay(replay);
    EXPECT_EQ(bytes.size(), replay_file_size(replay));
    EXPECT_EQ(bytes.size(), 64u + 3 * 8 + 3 * 12 + 6 * 5 + 4);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "QuarnRpl");
    const Bytes head(bytes.begin() + 8, bytes.begin() + 32);
    EXPECT_EQ(head, (Bytes{2, 0, 0, 0, 0xEF, 0xCD, 0xAB, 0x89, 3, 0, 0, 0, 202, 0, 0, 0, 4, 0, 0, 0, 30, 0, 0, 0}));
    // The first run: fire (8) for 350 ticks.
    EXPECT_EQ(Bytes(bytes.begin() + 124, bytes.begin() + 129), (Bytes{8, 0x5E, 1, 0, 0}));

    Replay read;
    ASSERT_TRUE(decode_replay(bytes.data(), bytes.size(), &read));
    expect_same(read, replay);

    ASSERT_TRUE(save_replay(replay));
    EXPECT_EQ(file_bytes(REPLAY_FILE), bytes);
    Replay loaded;
    ASSERT_TRUE(load_replay(&loaded));
    expect_same(loaded, replay);
}

TEST_F(StoreTest, ATruncatedLongerOrDamagedReplayIsRefused)
{
    const Bytes bytes = encode_replay(sample_replay());
    // Starts at length 0, where data() may be null, and stops one byte short of the whole file.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(decodes(Bytes(bytes.begin(), bytes.begin() + n))) << n << " bytes";
    }
    Bytes longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decodes(longer));
    // Any one byte changed anywhere, the check sum's own included.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Bytes damaged = bytes;
        // Flipping a bit always changes the byte, whereas storing a fixed value could match what
        // was there.
        damaged[i] ^= 0x10;
        EXPECT_FALSE(decodes(damaged)) << "byte " << i;
    }
}

TEST_F(StoreTest, AForeignReplayOrOneOfAnotherVersionIsRefused)
{
    const Bytes bytes = encode_replay(sample_replay());
    Bytes foreign = bytes;
    std::memcpy(foreign.data(), "QuarnRpm", 8);
    reseal(&foreign);
    EXPECT_FALSE(decodes(foreign));
    for (uint32_t version : {0u, 3u, 0x02000000u}) {
        Bytes other = bytes;
        put_u32_at(&other, 8, version);
        reseal(&other);
        EXPECT_FALSE(decodes(other)) << "version " << version;
    }
    // Lists longer than the file, however large the count, are never made.
    for (std::size_t count : {52u, 56u, 60u}) {
        for (uint32_t value : {0xFFFFFFFFu, 0x80000000u, 0x33333334u}) {
            Bytes huge = bytes;
            put_u32_at(&huge, count, value);
            reseal(&huge);
            EXPECT_FALSE(decodes(huge)) << "count at " << count << " = " << value;
        }
    }
}

TEST_F(StoreTest, AReplayWhoseFieldsDisagreeIsRefused)
{
    struct Case {
        const char* what;
        void (*spoil)(Replay*);
    };
    const Case cases[] = {
        {"runs beyond the tick count", [](Replay* r) { r->runs.back().ticks += 1; }},
        {"runs short of the tick count", [](Replay* r) { r->tickCount += 1; }},
        {"runs that wrap around to the tick count",
         [](Replay* r) {
             r->runs = {{1, 0x80000000u}, {2, 0x80000000u}, {3, r->tickCount}};
         }},
        {"an empty run", [](Replay* r) { r->runs.insert(r->runs.begin() + 1, ActionRun{2, 0}); }},
        {"a fifth action", [](Replay* r) { r->runs[2].bits = 0x10; }},
        {"no seed", [](Replay* r) { r->seeds.clear(); }},
        {"no seed for the first level", [](Replay* r) { r->seeds.front().tick = 1; }},
        {"seeds out of order", [](Replay* r) { r->seeds[1].tick = 1600; }},
        {"a seed after the last tick", [](Replay* r) { r->seeds.back().tick = r->tickCount; }},
        {"changes out of order", [](Replay* r) { r->changes[0].tick = 401; }},
        {"a change after the last tick", [](Replay* r) { r->changes.back().tick = r->tickCount; }},
        {"a change of another kind", [](Replay* r) { r->changes[1].kind = 4; }},
        {"a tick period too short", [](Replay* r) { r->tickMs = REPLAY_FIRST_TICK_MS - 1; }},
        {"a tick period too long", [](Replay* r) { r->tickMs = REPLAY_LAST_TICK_MS + 1; }},
        {"a change to a tick period of none", [](Replay* r) { r->changes[1] = {400, CHANGE_TICK_PERIOD, 0}; }},
        {"a change to a negative tick period", [](Replay* r) { r->changes[1] = {400, CHANGE_TICK_PERIOD, -30}; }},
        {"a detail that is no detail item", [](Replay* r) { r->changes[1].value = 204; }},
        {"a seventh language", [](Replay* r) { r->changes[0].value = 6; }},
        {"a start detail that is no detail item", [](Replay* r) { r->detail = 200; }},
        {"a start language below the first", [](Replay* r) { r->language = -1; }},
        {"a start at level 2", [](Replay* r) { r->startLevel = 2; }},
        {"an end below the start level", [](Replay* r) { r->finalLevel = 0; }},
        {"a reload time longer than any", [](Replay* r) { r->fireCooldown = 9; }},
        {"a negative reload time", [](Replay* r) { r->fireCooldown = -1; }},
        {"a game over after the last tick", [](Replay* r) { r->gameOverTick = r->tickCount; }},
    };
    ASSERT_TRUE(decodes(encode_replay(sample_replay())));
    for (const Case& c : cases) {
        Replay spoilt = sample_replay();
        c.spoil(&spoilt);
        EXPECT_FALSE(replay_consistent(spoilt)) << c.what;
        EXPECT_FALSE(decodes(encode_replay(spoilt))) << c.what;
    }
}

TEST_F(StoreTest, AReplayAtEveryLimitOfItsFieldsIsTaken)
{
    struct Case {
        const char* what;
        void (*stretch)(Replay*);
    };
    const Case cases[] = {
        {"the longest reload time", [](Replay* r) { r->fireCooldown = REPLAY_LAST_COOLDOWN; }},
        {"no reload time", [](Replay* r) { r->fireCooldown = 0; }},
        {"the first detail item", [](Replay* r) { r->detail = 201; }},
        {"the last detail item", [](Replay* r) { r->detail = 203; }},
        {"the first language", [](Replay* r) { r->language = 0; }},
        {"the last language", [](Replay* r) { r->language = 5; }},
        {"the shortest tick period", [](Replay* r) { r->tickMs = REPLAY_FIRST_TICK_MS; }},
        {"the longest tick period", [](Replay* r) { r->tickMs = REPLAY_LAST_TICK_MS; }},
        {"a change to each end of the tick period", [](Replay* r) {
             r->changes = {{0, CHANGE_TICK_PERIOD, REPLAY_FIRST_TICK_MS}, {1, CHANGE_TICK_PERIOD, REPLAY_LAST_TICK_MS}};
         }},
        {"a change to each end", [](Replay* r) {
             r->changes = {{0, CHANGE_DETAIL, 201}, {1, CHANGE_DETAIL, 203}, {2, CHANGE_LANGUAGE, 0},
                           {3, CHANGE_LANGUAGE, 5}};
         }},
        {"all four actions", [](Replay* r) { r->runs[2].bits = REPLAY_ACTION_BITS; }},
        {"an end at the start level", [](Replay* r) { r->finalLevel = r->startLevel; }},
        {"a game over in the last tick", [](Replay* r) { r->gameOverTick = r->tickCount - 1; }},
        {"a seed and a change in the last tick", [](Replay* r) {
             r->seeds.back().tick = r->tickCount - 1;
             r->changes.back().tick = r->tickCount - 1;
         }},
        {"seeds and changes in one tick", [](Replay* r) {
             r->seeds[1].tick = r->seeds[2].tick;
             r->changes[0].tick = r->changes[1].tick;
         }},
    };
    for (const Case& c : cases) {
        Replay stretched = sample_replay();
        c.stretch(&stretched);
        EXPECT_TRUE(replay_consistent(stretched)) << c.what;
        Replay read;
        const Bytes bytes = encode_replay(stretched);
        ASSERT_TRUE(decode_replay(bytes.data(), bytes.size(), &read)) << c.what;
        expect_same(read, stretched);
    }
}

TEST_F(StoreTest, TheReplayReaderSurvivesRandomDamage)
{
    const Bytes original = encode_replay(sample_replay());
    // A fixed start value repeats the same damage on every run, so a reported round number can be
    // reproduced.
    uint32_t state = 12345;
    auto next = [&state](uint32_t modulus) {
        state = state * 1103515245u + 12345u;
        // Drops the low bits, which repeat quickly in such a generator (the lowest just
        // alternates). The result lies below modulus, which must not be 0.
        return (state >> 8) % modulus;
    };
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes = original;
        // One to six edits, each applied to the result of the one before.
        for (uint32_t k = next(6) + 1; k > 0; --k) {
            switch (next(4)) {
            case 0: bytes[next(static_cast<uint32_t>(bytes.size()))] = static_cast<unsigned char>(next(256)); break;
            case 1: bytes.resize(next(static_cast<uint32_t>(bytes.size()) + 1)); break;
            // The + 1 lets the new byte also go after the last one.
            case 2: bytes.insert(bytes.begin() + next(static_cast<uint32_t>(bytes.size()) + 1), 1, 0xFF); break;
            // Offsets run from 0 to 60 in steps of 4, so the last word ends at byte 64, hence the
            // size test. They cover the whole header and the first word after it.
            default: if (bytes.size() >= 64) put_u32_at(&bytes, 4 * next(16), next(0xFFFFFFFFu)); break;
            }
            // A resize may leave nothing, and the next edit would then call next(0) and divide by
            // zero.
            if (bytes.empty()) bytes.push_back(0);
        }
        // Half the time the damage is sealed, so that the fields themselves
        // are tried; a sealed change of a free field (a seed, the score) is
        // a replay like any other.
        const bool sealed = bytes.size() >= 4 && next(2) == 0;
        // Comes after all edits, since a later one would break the seal again.
        if (sealed) reseal(&bytes);
        Replay replay;
        // A refusal is a fine outcome here; the checks below concern only what the decoder
        // accepts.
        if (!decode_replay(bytes.data(), bytes.size(), &replay)) continue;
        EXPECT_TRUE(replay_consistent(replay)) << "round " << round;
        // Encoding must give back the very bytes read, so the decoder cannot accept a file while
        // overlooking part of it.
        EXPECT_EQ(encode_replay(replay), bytes) << "round " << round;
        // Unsealed, only damage that undid itself passes.
        if (!sealed) {
            EXPECT_EQ(bytes, original) << "round " << round;
        }
    }
}

TEST_F(StoreTest, AMissingOrDamagedReplayIsIgnoredAndReplacedByTheNextBest)
{
    Replay replay;
    EXPECT_FALSE(load_replay(&replay));
    // Unlike the high-score table, a missing replay is not written out by the load.
    EXPECT_TRUE(scratch->entries().empty());

    Bytes damaged = encode_replay(sample_replay());
    // Byte 70 lies in the seed list, which spans bytes 60 to 83. The check sum is left as it was
    // and no longer fits.
    damaged[70] ^= 1;
    put_file(REPLAY_FILE, damaged);
    EXPECT_FALSE(load_replay(&replay));
    EXPECT_EQ(file_bytes(REPLAY_FILE), damaged);
    // A damaged file of ordinary size is not marked to be kept, which is what lets the save below
    // replace it.
    EXPECT_FALSE(keepReplayFile);
    ASSERT_TRUE(save_replay(sample_replay()));
    EXPECT_TRUE(load_replay(&replay));
}

TEST_F(StoreTest, AReplayThatIsNotTheGamesIsLeftAlone)
{
    // Far beyond the largest replay (a sparse file, nothing is read of it), a
    // folder: no replay, and no save over them.
    put_file(REPLAY_FILE, {});
    // Extends the empty file to one byte past the limit, the smallest size that is too large.
    ASSERT_EQ(truncate(REPLAY_FILE, static_cast<off_t>(REPLAY_MAX_FILE_SIZE) + 1), 0);
    Replay replay;
    EXPECT_FALSE(load_replay(&replay));
    EXPECT_TRUE(keepReplayFile);
    // The load comes first because the save goes by what it found: keepReplayFile is now set, and
    // the save reports failure.
    EXPECT_FALSE(save_replay(sample_replay()));
    struct stat info {};
    ASSERT_EQ(stat(REPLAY_FILE, &info), 0);
    EXPECT_EQ(static_cast<std::size_t>(info.st_size), REPLAY_MAX_FILE_SIZE + 1);
    std::remove(REPLAY_FILE);

    ASSERT_EQ(mkdir(REPLAY_FILE, 0700), 0);
    EXPECT_FALSE(load_replay(&replay));
    EXPECT_FALSE(save_replay(sample_replay()));
    ASSERT_EQ(stat(REPLAY_FILE, &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    rmdir(REPLAY_FILE);
}

TEST_F(StoreTest, AReplayTooLargeForItsFileIsNotWritten)
{
    Replay replay = sample_replay();
    // Actions that change on every tick: a run each.
    while (replay_file_size(replay) <= REPLAY_MAX_FILE_SIZE) {
        // Alternates 0 and 1. The first tick, 2100, gives 0 and only lengthens the sample's last
        // run; from then on each tick adds a run of 5 bytes, so the loop ends at most 5 bytes over
        // the limit.
        append_tick(&replay, replay.tickCount % 2);
    }
    EXPECT_FALSE(save_replay(replay));
    // The refusal must leave neither a replay nor a temporary file behind.
    EXPECT_TRUE(scratch->entries().empty());
}

TEST_F(StoreTest, TheReplayCheckSumIsTheUsualCrc32)
{
    // The check values of CRC-32 as zip and PNG compute it: a changed sum
    // would refuse every file that players have kept.
    const std::string check = "123456789";
    EXPECT_EQ(replay_checksum(reinterpret_cast<const unsigned char*>(check.data()), check.size()), 0xCBF43926u);
    EXPECT_EQ(replay_checksum(nullptr, 0), 0u);
    const Bytes zeros(32, 0);
    EXPECT_EQ(replay_checksum(zeros.data(), zeros.size()), 0x190A55ADu);
    // The smallest replay there is, whole, with its sum in the last four bytes.
    Replay replay;
    replay.detail = 201;
    replay.startLevel = 1;
    replay.finalLevel = 1;
    replay.seeds = {{0, 7}};
    append_tick(&replay, 0);
    const Bytes bytes = encode_replay(replay);
    const Bytes expected = {
        'Q', 'u', 'a', 'r', 'n', 'R', 'p', 'l',  2, 0, 0, 0,       // magic, version
        0, 0, 0, 0,  0, 0, 0, 0,  201, 0, 0, 0,  0, 0, 0, 0,       // random state, reload, detail, language
        31, 0, 0, 0,                                               // tick period
        1, 0, 0, 0,  0, 0, 0, 0,  1, 0, 0, 0,    0, 0, 0, 0,       // start level, score, final level, game over
        1, 0, 0, 0,  1, 0, 0, 0,  0, 0, 0, 0,    1, 0, 0, 0,       // ticks; seeds, changes, runs
        0, 0, 0, 0,  7, 0, 0, 0,                                   // the seed
        0, 1, 0, 0, 0,                                             // the run
        0x34, 0x8C, 0x3B, 0x52,                                    // the check sum, 0x523B8C34
    };
    EXPECT_EQ(bytes, expected);
    Replay read;
    EXPECT_TRUE(decode_replay(expected.data(), expected.size(), &read));
}

TEST_F(StoreTest, AReplayOfTheFirstVersionPlaysAtTheStartPeriod)
{
    // What the game wrote before it kept the tick period: the same fields
    // without it, the ones after it four bytes earlier.
    Replay game = sample_replay();
    game.randomState = 5;
    game.fireCooldown = 2;
    game.detail = 203;
    game.language = 3;
    Bytes first = encode_replay(game);
    first.erase(first.begin() + 28, first.begin() + 32);
    put_u32_at(&first, 8, 1);
    reseal(&first);
    put_file(REPLAY_FILE, first);
    Replay read;
    ASSERT_TRUE(load_replay(&read));
    EXPECT_EQ(read.tickMs, START_TICK_MS);
    game.tickMs = START_TICK_MS;
    expect_same(read, game);
    // A file of the first version one byte short is refused like any other.
    EXPECT_FALSE(decodes(Bytes(first.begin(), first.end() - 1)));
    // Written again, it is a file of this version.
    EXPECT_EQ(encode_replay(read)[8], 2);
}

TEST_F(StoreTest, AReplayOfExactlyTheLargestSizeIsWrittenAndRead)
{
    Replay replay = sample_replay();
    // Changes until runs of 5 bytes each can fill the rest exactly.
    while ((REPLAY_MAX_FILE_SIZE - replay_file_size(replay)) % REPLAY_RUN_SIZE != 0)
        replay.changes.push_back({400, CHANGE_DETAIL, 201});
    // Actions that change on every tick: a run each.
    while (replay_file_size(replay) < REPLAY_MAX_FILE_SIZE) append_tick(&replay, replay.tickCount % 2);
    replay.gameOverTick = replay.tickCount - 151;
    ASSERT_EQ(replay_file_size(replay), REPLAY_MAX_FILE_SIZE);
    ASSERT_TRUE(save_replay(replay));
    EXPECT_EQ(file_bytes(REPLAY_FILE).size(), REPLAY_MAX_FILE_SIZE);
    Replay loaded;
    ASSERT_TRUE(load_replay(&loaded));
    EXPECT_FALSE(keepReplayFile);
    EXPECT_EQ(loaded.tickCount, replay.tickCount);
    EXPECT_EQ(loaded.runs.size(), replay.runs.size());
    // One byte more is nothing the game writes or reads.
    std::FILE* file = std::fopen(REPLAY_FILE, "ab");
    ASSERT_NE(file, nullptr);
    std::fputc(0, file);
    std::fclose(file);
    EXPECT_FALSE(load_replay(&loaded));
    EXPECT_TRUE(keepReplayFile);
}

namespace {

Replay game_of(ULONG score)
{
    Replay replay = sample_replay();
    replay.finalScore = score;
    return replay;
}

}  // namespace

TEST_F(StoreTest, ABetterGameThatAnotherCopySavedMeanwhileStays)
{
    struct Case {
        const char* what;
        void (*before)();    // what this copy read or wrote of the file
        const Bytes theirs;  // what another copy wrote then; empty: nothing
        bool saved;          // whether this copy's game of 4242 replaces it
    };
    const auto loaded = [] {
        Replay replay;
        load_replay(&replay);
    };
    const Case cases[] = {
        {"their better game", loaded, encode_replay(game_of(5000)), false},
        {"their lower game", loaded, encode_replay(game_of(1000)), true},
        {"their equal game", loaded, encode_replay(game_of(4242)), true},
        {"their damaged file", loaded, Bytes(70, 1), true},
        // With no other copy, a game of the first row replaces a better one
        // (a table begun anew), as it always did.
        {"a better game this copy read", [] {
             put_file(REPLAY_FILE, encode_replay(game_of(9000)));
             Replay replay;
             load_replay(&replay);
         }, {}, true},
        {"a better game this copy wrote", [] {
             Replay replay;
             load_replay(&replay);
             save_replay(game_of(9000));
         }, {}, true},
    };
    for (const Case& c : cases) {
        std::remove(REPLAY_FILE);
        c.before();
        if (!c.theirs.empty()) put_file(REPLAY_FILE, c.theirs);
        const Bytes before = file_bytes(REPLAY_FILE);
        EXPECT_EQ(save_replay(game_of(4242)), c.saved) << c.what;
        EXPECT_EQ(file_bytes(REPLAY_FILE), c.saved ? encode_replay(game_of(4242)) : before) << c.what;
    }
    // Their game kept, a better one of this copy replaces it.
    std::remove(REPLAY_FILE);
    loaded();
    put_file(REPLAY_FILE, encode_replay(game_of(5000)));
    EXPECT_FALSE(save_replay(game_of(4242)));
    EXPECT_TRUE(save_replay(game_of(6000)));
    EXPECT_EQ(file_bytes(REPLAY_FILE), encode_replay(game_of(6000)));
}
