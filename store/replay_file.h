// Replay.bin: the best game, kept so that it can be watched again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "play/replay.h"

constexpr const char* REPLAY_FILE = "Replay.bin";
// A file larger than this is nothing the game wrote; it is kept unread. A
// recording that would not fit is not written.
constexpr std::size_t REPLAY_MAX_FILE_SIZE = 16u * 1024u * 1024u;

// Bytes of the fixed head, of each seed, change and run, and of the check
// sum at the end: what the recorder counts to stay within the largest file.
constexpr std::size_t REPLAY_HEAD_SIZE = 64;  // magic .. the three list counts
constexpr std::size_t REPLAY_SEED_SIZE = 8;
constexpr std::size_t REPLAY_CHANGE_SIZE = 12;
constexpr std::size_t REPLAY_RUN_SIZE = 5;
constexpr std::size_t REPLAY_SUM_SIZE = 4;

// True when the last load found a file it could not or would not read (no
// read right, a FIFO, a folder, far too large): the run never writes over it.
extern bool keepReplayFile;

// The size of `replay` as a file.
std::size_t replay_file_size(const Replay& replay);
// The file's bytes for `replay`, field by field, little-endian, with the
// check sum at the end.
std::vector<unsigned char> encode_replay(const Replay& replay);
// Fills `*replay` from the bytes of a file; false, with `*replay` in an
// unspecified state, when they are not a whole, undamaged replay whose
// fields are in range and agree with each other. A file of the first
// version, which kept no tick period, gives the start period.
bool decode_replay(const unsigned char* bytes, std::size_t size, Replay* replay);
// The check sum of the file format (CRC-32, as zip and PNG use it).
uint32_t replay_checksum(const unsigned char* bytes, std::size_t size);

// Reads the file into `*replay`; false when there is none or it is damaged,
// truncated, foreign or too large, all of which are ignored as a whole. What
// earlier saves were killed in the middle of is removed first.
bool load_replay(Replay* replay);
// Replaces the file with `replay` (temporary file, flush, rename); false
// when it was not written: a kept file, a replay too large, a failed write,
// or a whole replay of a higher score that another copy of the game in the
// same folder wrote since this one last read or wrote the file.
bool save_replay(const Replay& replay);
