#include "net/lzw_packing.h"

#include <cstdint>
#include <cstring>

// ------------------------------------------------------------ bits

// The coder's state and tables belong to the thread that uses them, like
// the line codec's buffers (line_codec.h).
static thread_local unsigned char* writeBuffer;
static thread_local int writeCapacity;
static thread_local long long writePosition;

static thread_local const unsigned char* readBuffer;
static thread_local int readLength;
static thread_local long long readPosition;

void beginBitWrite(unsigned char* buffer, int capacity)
{
    writeBuffer = buffer;
    writeCapacity = capacity;
    writePosition = 0;
    if (buffer && capacity > 0)
        memset(buffer, 0, (size_t)capacity);
}

int writeByteBits(int count, unsigned int value)
{
    if (count < 1 || count > 8 || !writeBuffer)
        return -1;
    long long i = writePosition / 8;
    int r = (int)(writePosition % 8);
    if (i + 1 >= writeCapacity)
        return -1;
    unsigned int v = value & ((1u << count) - 1u);
    writeBuffer[i] = (unsigned char)(writeBuffer[i] | ((v << r) & 0xFFu));
    if (r + count > 8)
        writeBuffer[i + 1] = (unsigned char)(writeBuffer[i + 1] | (v >> (8 - r)));
    writePosition += count;
    return (int)(i + 1);
}

int writeBits(int count, unsigned int value)
{
    if (count < 1 || count > 32)
        return -1;
    int result = -1;
    for (int shift = 0; shift < count; shift += 8) {
        int piece = count - shift < 8 ? count - shift : 8;
        result = writeByteBits(piece, (value >> shift) & 0xFFu);
        if (result < 0)
            return -1;
    }
    return result;
}

void beginBitRead(const unsigned char* buffer, int length)
{
    readBuffer = buffer;
    readLength = length;
    readPosition = 0;
}

unsigned int readByteBits(int count)
{
    long long i = readPosition / 8;
    if (count < 1 || count > 8 || !readBuffer || i >= readLength)
        return 0;
    int r = (int)(readPosition % 8);
    unsigned int v = (unsigned int)readBuffer[i] >> r;
    if (r + count > 8 && i + 1 < readLength)
        v |= (unsigned int)readBuffer[i + 1] << (8 - r);
    readPosition += count;
    return v & ((1u << count) - 1u);
}

unsigned int readBits(int count)
{
    if (count < 1 || count > 32)
        return 0;
    unsigned int value = 0;
    for (int shift = 0; shift < count; shift += 8) {
        int piece = count - shift < 8 ? count - shift : 8;
        value |= readByteBits(piece) << shift;
    }
    return value;
}

// ------------------------------------------------------------ packing

// Encoder dictionary: the entry for prefix code w followed by byte c sits
// at packChild[c * 512 + w] (0: none), so a step of the coder is one table
// read whose index is the byte's row (known ahead) plus the code just found:
// the chain from one lookup to the next is a single add. The entries added
// for a line are listed in packAdded and put back to 0 when the line is
// done, so the table is empty between lines without being cleared whole.
static thread_local uint16_t packChild[256 * LZW_TABLE_SIZE];
static thread_local uint32_t packAdded[LZW_TABLE_SIZE - LZW_FIRST_FREE_CODE];

static inline void forgetPackEntries(int nextCode)
{
    for (int k = 0; k < nextCode - LZW_FIRST_FREE_CODE; ++k)
        packChild[packAdded[k]] = 0;
}

int lzwPack(unsigned char* dst, int capacity, const unsigned char* src, int n)
{
    if (n <= 0 || !src || !dst)
        return -1;
    uint16_t* child = packChild;
    // The bit writer, in locals: whole bytes leave the accumulator as they
    // fill, so only the bytes written are touched. A code goes in only while
    // the byte after the one it ends in lies inside the capacity (the last
    // byte of the capacity stays unused); the two bytes a code can reach are
    // then both inside it and are stored without a test, the second one
    // again by the next code.
    uint32_t bits = 0;       // pending bits, fewer than 8 between codes
    int pending = 0;
    long long used = 0;      // whole bytes written
    auto put = [&](uint32_t code) {
        if (used + 3 > capacity)
            return false;
        bits |= code << pending;
        pending += LZW_CODE_BITS;
        dst[used] = (unsigned char)bits;
        dst[used + 1] = (unsigned char)(bits >> 8);
        int whole = pending >> 3;
        used += whole;
        bits >>= 8 * whole;
        pending &= 7;
        return true;
    };
    int nextCode = LZW_FIRST_FREE_CODE;
    uint32_t w = src[0];
    for (int i = 1; i < n; ++i) {
        uint32_t index = (uint32_t)src[i] * LZW_TABLE_SIZE + w;
        uint32_t found = child[index];
        if (found != 0) {
            w = found;
            continue;
        }
        if (!put(w)) {
            forgetPackEntries(nextCode);
            return -1;
        }
        if (nextCode < LZW_TABLE_SIZE) {
            child[index] = (uint16_t)nextCode;
            packAdded[nextCode - LZW_FIRST_FREE_CODE] = index;
            ++nextCode;
        }
        w = src[i];
    }
    forgetPackEntries(nextCode);
    if (!put(w) || !put(LZW_END_CODE))
        return -1;
    if (pending > 0)
        dst[used++] = (unsigned char)bits;
    return (int)used;
}

// ------------------------------------------------------------ unpacking

// Each entry of the line being unpacked stands for a string already written
// to the output: where it starts there and its length (0: an entry made
// while its prefix was not defined, which links to nothing, even when that
// code is defined later). An entry's string is copied from there 16 bytes
// at a time, so a code costs about the same whatever its string. Only
// entries below the next free code are ever read; nothing is cleared
// between lines.
static thread_local int unpackStart[LZW_TABLE_SIZE];
static thread_local unsigned short unpackLength[LZW_TABLE_SIZE];

// The length of code's string, 0 when it cannot be read (never defined in
// this line, or linked to nothing).
static inline int unpackedLength(int code, int nextCode)
{
    if (code <= 255)
        return 1;
    return code < nextCode ? unpackLength[code] : 0;
}

// Copies length bytes from `from` to `to` in 16-byte pieces, so up to 15
// bytes past the string are read and written (the caller leaves room). A
// piece is read whole before it is written, and the string's own bytes lie
// wholly before `to`, so the bytes that matter are never ones being written.
static inline void copyInPieces(unsigned char* to, const unsigned char* from, int length)
{
    for (int k = 0; k < length; k += 16) {
        uint64_t a, b;
        memcpy(&a, from + k, 8);
        memcpy(&b, from + k + 8, 8);
        memcpy(to + k, &a, 8);
        memcpy(to + k + 8, &b, 8);
    }
}

int lzwUnpack(unsigned char* dst, int capacity, const unsigned char* src, int n)
{
    if (n <= 0 || !src)
        return -1;
    int nextCode = LZW_FIRST_FREE_CODE;
    int previous = 0;            // before the first code: the byte 0
    long long previousStart = 0; // where the previous code's string was written
    long long produced = 0;
    // The bit reader, in locals: code k is bits 9k to 9k + 8, bits past the
    // end reading as 0.
    const long long totalBits = (long long)n * 8;
    long long position = 0;
    for (;;) {
        int code = 0;
        if (position < totalBits) {
            long long i = position >> 3;
            unsigned int v = src[i];
            if (i + 1 < n)
                v |= (unsigned int)src[i + 1] << 8;
            code = (int)((v >> (position & 7)) & (LZW_TABLE_SIZE - 1));
        }
        position += LZW_CODE_BITS;
        if (code == LZW_END_CODE)
            return (int)produced;
        int length;
        if (code <= 255) {
            length = 1;
            if (produced + 1 > capacity || !dst)
                return -1;
            dst[produced] = (unsigned char)code;
        } else if (code < nextCode) {
            length = unpackLength[code];
            if (length == 0)
                return -1;
            if (produced + length > capacity || !dst)
                return -1;
            const unsigned char* from = dst + unpackStart[code];
            if (produced + ((length + 15) & ~15) <= capacity) {
                copyInPieces(dst + produced, from, length);
            } else {
                for (int k = 0; k < length; ++k)
                    dst[produced + k] = from[k];
            }
        } else {
            // The code being defined right now: the previous string and its
            // own first byte.
            int previousLength = unpackedLength(previous, nextCode);
            // A code never defined in this line is refused, not read as byte 0.
            if (previousLength == 0)
                return -1;
            length = previousLength + 1;
            if (produced + length > capacity || !dst)
                return -1;
            // A byte code (also the 0 before the first code) is its own
            // string; an entry's string was written just before this one.
            if (previous <= 255) {
                dst[produced] = (unsigned char)previous;
                dst[produced + 1] = (unsigned char)previous;
            } else {
                const unsigned char* from = dst + previousStart;
                for (int k = 0; k < previousLength; ++k)
                    dst[produced + k] = from[k];
                dst[produced + previousLength] = from[0];
            }
        }
        if (produced + length > 1 && nextCode < LZW_TABLE_SIZE) {
            // The previous string and this one's first byte, which follows
            // it in the output. Linked to a code not defined before this
            // entry: nothing.
            int prefixLength = previous > 255 && previous >= nextCode ? 0 : unpackedLength(previous, nextCode);
            unpackStart[nextCode] = (int)previousStart;
            unpackLength[nextCode] = (unsigned short)(prefixLength == 0 ? 0 : prefixLength + 1);
            ++nextCode;
        }
        previous = code;
        previousStart = produced;
        produced += length;
    }
}
