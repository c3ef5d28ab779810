// The file holds, little-endian and one field after the other:
//
//   offset  size  field
//        0     8  magic "QuarnRpl"
//        8     4  version, 2
//       12     4  random source state at the start
//       16     4  reload time left at the start
//       20     4  detail menu id at the start
//       24     4  language at the start
//       28     4  the frame timer's period at the start, in ms
//       32     4  level at the start
//       36     4  final score (unsigned)
//       40     4  final level
//       44     4  tick of the game over
//       48     4  ticks recorded
//       52     4  number of level seeds
//       56     4  number of changes
//       60     4  number of action runs
//       64        the seeds: tick, seed (8 bytes each)
//                 the changes: tick, kind, value (12 bytes each)
//                 the runs: action bits (1 byte), ticks (4 bytes)
//      end-4   4  CRC-32 of every byte before it
//
// Files of version 1 lack the period (their fields from offset 28 on stand
// 4 bytes earlier); they are read as games played at the start period.
#include "store/replay_file.h"

#include <array>
#include <cstring>

#include "app/mainwindow.h"
#include "store/atomic_file.h"
#include "store/fields.h"
#include "store/file_access.h"
#include "store/folder_lock.h"

bool keepReplayFile = false;

namespace {

constexpr unsigned char magic[8] = {'Q', 'u', 'a', 'r', 'n', 'R', 'p', 'l'};
constexpr uint32_t version = 2;
constexpr uint32_t firstVersion = 1;  // before the tick period was kept
constexpr std::size_t firstHeadSize = REPLAY_HEAD_SIZE - 4;

constexpr std::size_t offVersion = 8;

constexpr std::array<uint32_t, 256> crcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

void put_u32(std::vector<unsigned char>* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void put_i32(std::vector<unsigned char>* out, int32_t value)
{
    put_u32(out, static_cast<uint32_t>(value));
}

// Reads fields in order from a buffer whose length has been checked.
struct Reader {
    const unsigned char* at;
    uint32_t u32()
    {
        const uint32_t value = get_u32le(at);
        at += 4;
        return value;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    unsigned char u8() { return *at++; }
};

// The file as this copy last read or wrote it, told apart by its size and
// the CRC-32 of all its bytes: another size or sum means that another copy
// of the game in the same folder has replaced it since.
struct FileSeen {
    bool known = false;  // nothing read or written yet
    bool exists = false;
    std::size_t size = 0;
    uint32_t sum = 0;
};
FileSeen replaySeen;

FileSeen seen_as(FileOpen read, const std::vector<unsigned char>& bytes)
{
    FileSeen seen;
    seen.known = true;
    seen.exists = read == FileOpen::Opened;
    seen.size = bytes.size();
    seen.sum = replay_checksum(bytes.data(), bytes.size());
    return seen;
}

// True when the file holds a whole replay that another copy of the game wrote
// since this one read or wrote the file, of a game that scored more than
// `score`: the best game stays, though this copy's table did not know it yet.
bool better_game_of_another_copy(ULONG score)
{
    if (!replaySeen.known) return false;
    std::vector<unsigned char> bytes;
    const FileOpen read = read_whole_file(REPLAY_FILE, REPLAY_MAX_FILE_SIZE, &bytes);
    if (read != FileOpen::Opened) return false;
    const FileSeen now = seen_as(read, bytes);
    if (replaySeen.exists && now.size == replaySeen.size && now.sum == replaySeen.sum) return false;
    Replay theirs;
    return decode_replay(bytes.data(), bytes.size(), &theirs) && theirs.finalScore > score;
}

}  // namespace

uint32_t replay_checksum(const unsigned char* bytes, std::size_t size)
{
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = crcTable[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::size_t replay_file_size(const Replay& replay)
{
    return REPLAY_HEAD_SIZE + replay.seeds.size() * REPLAY_SEED_SIZE + replay.changes.size() * REPLAY_CHANGE_SIZE +
           replay.runs.size() * REPLAY_RUN_SIZE + REPLAY_SUM_SIZE;
}

std::vector<unsigned char> encode_replay(const Replay& replay)
{
    std::vector<unsigned char> out(magic, magic + sizeof magic);
    out.reserve(replay_file_size(replay));
    put_u32(&out, version);
    put_u32(&out, replay.randomState);
    put_i32(&out, replay.fireCooldown);
    put_i32(&out, replay.detail);
    put_i32(&out, replay.language);
    put_u32(&out, replay.tickMs);
    put_i32(&out, replay.startLevel);
    put_u32(&out, replay.finalScore);
    put_i32(&out, replay.finalLevel);
    put_u32(&out, replay.gameOverTick);
    put_u32(&out, replay.tickCount);
    put_u32(&out, static_cast<uint32_t>(replay.seeds.size()));
    put_u32(&out, static_cast<uint32_t>(replay.changes.size()));
    put_u32(&out, static_cast<uint32_t>(replay.runs.size()));
    for (const LevelSeed& seed : replay.seeds) {
        put_u32(&out, seed.tick);
        put_u32(&out, seed.seed);
    }
    for (const ReplayChange& change : replay.changes) {
        put_u32(&out, change.tick);
        put_u32(&out, change.kind);
        put_i32(&out, change.value);
    }
    for (const ActionRun& run : replay.runs) {
        out.push_back(static_cast<unsigned char>(run.bits));
        put_u32(&out, run.ticks);
    }
    put_u32(&out, replay_checksum(out.data(), out.size()));
    return out;
}

bool decode_replay(const unsigned char* bytes, std::size_t size, Replay* replay)
{
    if (size < firstHeadSize + REPLAY_SUM_SIZE || std::memcmp(bytes, magic, sizeof magic) != 0) return false;
    const uint32_t stored = get_u32le(bytes + offVersion);
    if (stored != version && stored != firstVersion) return false;
    const std::size_t head = stored == version ? REPLAY_HEAD_SIZE : firstHeadSize;
    if (size < head + REPLAY_SUM_SIZE) return false;
    const std::size_t body = size - REPLAY_SUM_SIZE;
    if (get_u32le(bytes + body) != replay_checksum(bytes, body)) return false;
    // The three lists must fill the rest exactly; counted wide, so that no
    // count can wrap around to a size that fits.
    const std::size_t counts = head - 12;
    const uint64_t seeds = get_u32le(bytes + counts);
    const uint64_t changes = get_u32le(bytes + counts + 4);
    const uint64_t runs = get_u32le(bytes + counts + 8);
    if (seeds * REPLAY_SEED_SIZE + changes * REPLAY_CHANGE_SIZE + runs * REPLAY_RUN_SIZE != body - head) return false;

    Reader in{bytes + offVersion + 4};
    replay->randomState = in.u32();
    replay->fireCooldown = in.i32();
    replay->detail = in.i32();
    replay->language = in.i32();
    replay->tickMs = stored == version ? in.u32() : START_TICK_MS;
    replay->startLevel = in.i32();
    replay->finalScore = in.u32();
    replay->finalLevel = in.i32();
    replay->gameOverTick = in.u32();
    replay->tickCount = in.u32();
    in.at += 12;  // the counts, read above
    replay->seeds.resize(seeds);
    for (LevelSeed& seed : replay->seeds) {
        seed.tick = in.u32();
        seed.seed = in.u32();
    }
    replay->changes.resize(changes);
    for (ReplayChange& change : replay->changes) {
        change.tick = in.u32();
        change.kind = in.u32();
        change.value = in.i32();
    }
    replay->runs.resize(runs);
    for (ActionRun& run : replay->runs) {
        run.bits = in.u8();
        run.ticks = in.u32();
    }
    return replay_consistent(*replay);
}

bool load_replay(Replay* replay)
{
    remove_save_leftovers(REPLAY_FILE);
    std::vector<unsigned char> bytes;
    const FileOpen read = read_whole_file(REPLAY_FILE, REPLAY_MAX_FILE_SIZE, &bytes);
    keepReplayFile = read == FileOpen::Unreadable;
    replaySeen = seen_as(read, bytes);
    return read == FileOpen::Opened && decode_replay(bytes.data(), bytes.size(), replay);
}

bool save_replay(const Replay& replay)
{
    if (keepReplayFile || replay_file_size(replay) > REPLAY_MAX_FILE_SIZE) return false;
    const std::vector<unsigned char> bytes = encode_replay(replay);
    // Read and replaced under the lock, so that no other copy saves between.
    const int lock = lock_folder_of(REPLAY_FILE);
    const bool theirsIsBetter = better_game_of_another_copy(replay.finalScore);
    const bool saved = !theirsIsBetter && replace_file_holding_lock(REPLAY_FILE, bytes.data(), bytes.size());
    if (saved) replaySeen = seen_as(FileOpen::Opened, bytes);
    unlock_folder(lock);
    return saved;
}
