// Little-endian 32-bit fields of the game's files, one at a time.
#pragma once

#include <cstdint>
#include <cstdio>

inline void put_u32le(std::FILE* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFFu), out);
}

inline void put_i32le(std::FILE* out, int32_t value)
{
    put_u32le(out, static_cast<uint32_t>(value));
}

inline uint32_t get_u32le(const unsigned char* at)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
    return value;
}

inline int32_t get_i32le(const unsigned char* at)
{
    return static_cast<int32_t>(get_u32le(at));
}

// Reads one whole 4-byte field; false, with `*value` untouched, when the file
// ends first.
inline bool read_i32le(std::FILE* in, int32_t* value)
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, sizeof bytes, in) != sizeof bytes) return false;
    *value = get_i32le(bytes);
    return true;
}
