#include "gfx/rd_decode.h"

#include "base/little_endian.h"
#include <cstring>

namespace {

// The run-length data from in to inEnd into out, at most outSize bytes.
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
