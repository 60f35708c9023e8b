// Numbers in the client's files and lines: 16-, 32- and 64-bit, least
// significant byte first, at any byte address.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

inline uint16_t readLeU16(const uint8_t* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

inline int16_t readLeS16(const uint8_t* p)
{
    return (int16_t)readLeU16(p);
}

inline uint32_t readLeU32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

inline int32_t readLeS32(const uint8_t* p)
{
    return (int32_t)readLeU32(p);
}

inline void writeLe16(uint8_t* p, uint32_t value)
{
    p[0] = (uint8_t)value;
    p[1] = (uint8_t)(value >> 8);
}

inline void writeLe32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = (uint8_t)(value >> (8 * i));
}

// Eight bytes at once: one load or store on a little-endian machine.
inline uint64_t readLeU64(const uint8_t* p)
{
    uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        memcpy(&value, p, 8);
    } else {
        for (int i = 0; i < 8; ++i)
            value |= (uint64_t)p[i] << (8 * i);
    }
    return value;
}

inline void writeLe64(uint8_t* p, uint64_t value)
{
    if constexpr (std::endian::native == std::endian::little) {
        memcpy(p, &value, 8);
    } else {
        for (int i = 0; i < 8; ++i)
            p[i] = (uint8_t)(value >> (8 * i));
    }
}
