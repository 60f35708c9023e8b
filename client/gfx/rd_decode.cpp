#include "gfx/rd_decode.h"

#include "base/little_endian.h"
#include <cstring>

namespace {

// Runs up to this length are copied and filled inline: a library call
// costs more than the few bytes it moves. Most fills of a sprite's
// transparent margins are 17 to 32 bytes.
const long SHORT_RUN = 32;

// Sixteen bytes as two 8-byte words; the compiler moves them with one
// 16-byte load or store.
struct Bytes16 {
    uint64_t lo, hi;
};

inline Bytes16 load16(const uint8_t* p)
{
    Bytes16 x;
    memcpy(&x, p, 16);
    return x;
}

inline void store16(uint8_t* p, Bytes16 x)
{
    memcpy(p, &x, 16);
}

inline Bytes16 repeat16(unsigned value)
{
    uint64_t v = 0x0101010101010101ull * (uint8_t)value;
    return Bytes16{v, v};
}

// Copies n bytes (0 to SHORT_RUN) with at most two overlapping moves of a
// fixed size, touching no byte outside either range.
inline void copyShort(uint8_t* out, const uint8_t* in, long n)
{
    if (n >= 16) {
        Bytes16 a = load16(in);
        Bytes16 b = load16(in + n - 16);
        store16(out, a);
        store16(out + n - 16, b);
    } else if (n >= 8) {
        uint64_t a, b;
        memcpy(&a, in, 8);
        memcpy(&b, in + n - 8, 8);
        memcpy(out, &a, 8);
        memcpy(out + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        memcpy(&a, in, 4);
        memcpy(&b, in + n - 4, 4);
        memcpy(out, &a, 4);
        memcpy(out + n - 4, &b, 4);
    } else if (n >= 2) {
        uint16_t a, b;
        memcpy(&a, in, 2);
        memcpy(&b, in + n - 2, 2);
        memcpy(out, &a, 2);
        memcpy(out + n - 2, &b, 2);
    } else if (n == 1) {
        out[0] = in[0];
    }
}

// Fills n bytes (0 to SHORT_RUN) with value the same way.
inline void fillShort(uint8_t* out, unsigned value, long n)
{
    uint64_t v = 0x0101010101010101ull * (uint8_t)value;
    if (n >= 16) {
        Bytes16 x = repeat16(value);
        store16(out, x);
        store16(out + n - 16, x);
    } else if (n >= 8) {
        memcpy(out, &v, 8);
        memcpy(out + n - 8, &v, 8);
    } else if (n >= 4) {
        memcpy(out, &v, 4);
        memcpy(out + n - 4, &v, 4);
    } else if (n >= 2) {
        memcpy(out, &v, 2);
        memcpy(out + n - 2, &v, 2);
    } else if (n == 1) {
        out[0] = (uint8_t)value;
    }
}

// The run-length data from in to inEnd into out, at most outSize bytes.
//
// Where each run starts depends on the header before it, so the runs are
// decoded one after the other. The branches on the control byte stay: a
// sprite's runs repeat row after row, the branches are mostly predicted,
// and a predicted branch lets the next header be read before this one's
// length is known. Decoding the header without branches (a table by
// control byte, one 32-byte store for every short run) measured slower:
// it makes every step wait for the previous header's load and table load.
void decodeRuns(const uint8_t* in, const uint8_t* inEnd, uint8_t* out, long outSize)
{
    long pos = 0;
    while (in < inEnd) {
        unsigned c = *in++;
        long length;
        if (c < 0x80) {
            // Literal run: the length, then that many bytes as they are.
            length = c & 0x0F;
            if (c & 0x10) {
                if (in >= inEnd)
                    return;
                length = (length << 8) | *in++;
            }
            if (length > inEnd - in || length > outSize - pos)
                return;
            if (length <= SHORT_RUN)
                copyShort(out + pos, in, length);
            else
                memcpy(out + pos, in, (size_t)length);
            in += length;
        } else {
            // Fill run: the value (0 by flag 0x40), then the length.
            unsigned value = 0;
            if (!(c & 0x40)) {
                if (in >= inEnd)
                    return;
                value = *in++;
            }
            length = c & 0x0F;
            if (c & 0x20) {
                if (inEnd - in < 2)
                    return;
                length = (length << 16) | ((long)in[0] << 8) | in[1];
                in += 2;
            } else if (c & 0x10) {
                if (in >= inEnd)
                    return;
                length = (length << 8) | *in++;
            }
            if (length > outSize - pos)
                return;
            if (length <= SHORT_RUN)
                fillShort(out + pos, value, length);
            else
                memset(out + pos, (int)value, (size_t)length);
        }
        pos += length;
    }
}

} // namespace

uint8_t* decodeRdGraphic(const uint8_t* record, long recordSize, uint8_t* buffer, long bufferSize,
                         int* width, int* height, long* decodedLength, int* paletteLength)
{
    if (!record || !buffer || recordSize < RD_HEADER_SIZE || record[0] != 'R' || record[1] != 'D')
        return nullptr;
    int flags = record[2];
    int32_t w = readLeS32(record + 4);
    int32_t h = readLeS32(record + 8);
    int32_t length = readLeS32(record + 12);
    if (length < 0 || length > RD_BUFFER_SIZE)
        return nullptr;
    long dataStart = RD_HEADER_SIZE;
    int32_t palette = 0;
    if (flags & RD_OWN_PALETTE) {
        if (recordSize < RD_HEADER_SIZE + 4)
            return nullptr;
        palette = readLeS32(record + 16);
        if (palette < 0 || palette > RD_BUFFER_SIZE)
            return nullptr;
        dataStart += 4;
    }
    if (w < 0 || h < 0)
        return nullptr;
    // Below 2^62 + 2^20: the product of two 31-bit sizes does not wrap.
    long content = (long)w * (long)h + palette;
    if (width)
        *width = w;
    if (height)
        *height = h;
    if (decodedLength)
        *decodedLength = content;
    if (paletteLength)
        *paletteLength = palette;

    long end = length < recordSize ? length : recordSize;
    long outSize = bufferSize < 0 ? 0 : bufferSize;
    if (content < outSize)
        outSize = (long)content;
    if (end <= dataStart)
        return buffer;
    const uint8_t* in = record + dataStart;
    const uint8_t* inEnd = record + end;
    if (flags & RD_RUN_LENGTH) {
        decodeRuns(in, inEnd, buffer, outSize);
    } else {
        long n = inEnd - in;
        memcpy(buffer, in, (size_t)(n < outSize ? n : outSize));
    }
    return buffer;
}
