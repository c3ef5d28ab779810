// Replacing a file so that a crash or a failed write leaves the old file or
// the new one, never part of either.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Writes `size` bytes to `file` and returns how many it wrote. Every byte of a
// replaced file goes through it; tests put a writer here that fails at a
// chosen byte.
extern std::size_t (*fileWriter)(const void* bytes, std::size_t size, std::FILE* file);

// What the temporary file of a save of `path` is called while it is written:
// the name hidden behind a dot, a marker no player would give a file of their
// own, and six letters or digits in place of XXXXXX, beside `path`
// (".Hiscore.bin.quarn-tmp-XXXXXX"). Only such files are ever tidied away.
constexpr const char* TEMPORARY_MARKER = ".quarn-tmp-";
std::string temporary_pattern(const std::string& path);

// Replaces the file `path` with the bytes that `compose` writes to the stream
// it is given (an in-memory stream). The bytes go to a new temporary file in
// the same directory, are flushed to the disk and the temporary file is then
// renamed over `path`. All of it, `compose` included, runs while this copy
// holds the folder's lock (store/folder_lock.h). Returns true when the new
// file is in place; on any failure the old file, if there was one, stays as
// it was and the temporary file is removed. Nothing is reported.
bool write_file_atomically(const char* path, void (*compose)(std::FILE* out));
// The same with the `size` bytes at `bytes` as the new file.
bool write_bytes_atomically(const char* path, const void* bytes, std::size_t size);
// The same for a caller that holds the folder's lock already, so that it can
// read the file and decide on the new one before anything else changes it.
bool replace_file_holding_lock(const char* path, const void* bytes, std::size_t size);
