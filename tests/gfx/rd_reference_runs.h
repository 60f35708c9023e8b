// A plain decoder of RD run-length data, byte by byte as the format reads,
// for tests that hold the client's decoder to it: the same bytes, and the
// same stop where a run would cross the data's end or outSize (nothing of
// that run written).
#pragma once

#include <cstdint>

// Decodes the inSize bytes of runs at in into out, at most outSize bytes.
// Returns the number of bytes written.
inline long referenceDecodeRuns(const uint8_t* in, long inSize, uint8_t* out, long outSize)
{
    long at = 0, pos = 0;
    while (at < inSize) {
        unsigned c = in[at++];
        bool literal = c < 0x80;
        unsigned value = 0;
        if (!literal && !(c & 0x40)) {
            if (at >= inSize)
                return pos;
            value = in[at++];
        }
        int lengthBytes = literal ? (c & 0x10 ? 1 : 0) : (c & 0x20 ? 2 : c & 0x10 ? 1 : 0);
        long length = c & 0x0F;
        for (int i = 0; i < lengthBytes; ++i) {
            if (at >= inSize)
                return pos;
            length = length << 8 | in[at++];
        }
        if (length > outSize - pos || (literal && length > inSize - at))
            return pos;
        for (long i = 0; i < length; ++i)
            out[pos + i] = literal ? in[at + i] : (uint8_t)value;
        if (literal)
            at += length;
        pos += length;
    }
    return pos;
}
