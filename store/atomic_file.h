// Replacing a file so that a crash or a failed write leaves the old file or
// the new one, never part of either.
#pragma once

#include <cstddef>
#include <cstdio>

// Writes `size` bytes to `file` and returns how many it wrote. Every byte of a
// replaced file goes through it; tests put a writer here that fails at a
// chosen byte.
extern std::size_t (*fileWriter)(const void* bytes, std::size_t size, std::FILE* file);

// Replaces the file `path` with the bytes that `compose` writes to the stream
// it is given (an in-memory stream). The bytes go to a new temporary file in
// the same directory, are flushed to the disk and the temporary file is then
// renamed over `path`. Returns true when the new file is in place; on any
// failure the old file, if there was one, stays as it was and the temporary
// file is removed. Nothing is reported.
bool write_file_atomically(const char* path, void (*compose)(std::FILE* out));
// The same with the `size` bytes at `bytes` as the new file.
bool write_bytes_atomically(const char* path, const void* bytes, std::size_t size);
