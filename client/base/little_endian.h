// Numbers in the client's files: 16- and 32-bit, least significant byte
// first, at any byte address.
#pragma once

#include <cstdint>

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
