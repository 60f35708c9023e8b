#include "net/lzw_packing.h"

#include "base/little_endian.h"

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

// The codes of a line are kept PACK_BLOCK input bytes at a time and then
// written out eight at a time (72 bits, nine whole bytes), so a step that
// ends a code only stores it.
enum { PACK_BLOCK = 1024 };
static thread_local uint16_t packCodes[PACK_BLOCK + 16];

// The start of byte c's row as a pointer of its own (the compiler would
// otherwise fold it into the prefix code's index): a lookup is then one
// load at row + 2w, with no add between the code found and the next lookup.
static inline const uint16_t* packRow(const uint16_t* child, uint32_t c)
{
    const uint16_t* row = child + c * LZW_TABLE_SIZE;
#if defined(__GNUC__)
    __asm__("" : "+r"(row));
#endif
    return row;
}

static inline void forgetPackEntries(int nextCode)
{
    for (int k = 0; k < nextCode - LZW_FIRST_FREE_CODE; ++k)
        packChild[packAdded[k]] = 0;
}

// Code k of a line lies at bits 9k to 9k + 8. All codes fit into capacity
// bytes when the byte after the one the last of them starts in lies inside
// it (the last byte of the capacity stays unused), as when the codes were
// written one by one with that test.
static inline int codesFit(long long codes, int capacity)
{
    return codes <= 0 || (codes - 1) * LZW_CODE_BITS / 8 + 3 <= capacity;
}

// Writes codes[0..8 * groups), code number `first` (a multiple of 8) on.
static inline void writeCodeGroups(unsigned char* dst, long long first, const uint16_t* codes, int groups)
{
    unsigned char* out = dst + first / 8 * LZW_CODE_BITS;
    for (int g = 0; g < groups; ++g, codes += 8, out += LZW_CODE_BITS) {
        uint64_t bits = (uint64_t)codes[0] | (uint64_t)codes[1] << 9 | (uint64_t)codes[2] << 18 |
                        (uint64_t)codes[3] << 27 | (uint64_t)codes[4] << 36 | (uint64_t)codes[5] << 45 |
                        (uint64_t)codes[6] << 54 | (uint64_t)codes[7] << 63;
        writeLe64(out, bits);
        out[8] = (unsigned char)(codes[7] >> 1);
    }
}

int lzwPack(unsigned char* dst, int capacity, const unsigned char* src, int n)
{
    if (n <= 0 || !src || !dst)
        return -1;
    uint16_t* child = packChild;
    uint16_t* codes = packCodes;
    long long written = 0;   // codes written to dst, a multiple of 8
    int held = 0;            // codes kept after them
    int nextCode = LZW_FIRST_FREE_CODE;
    uint32_t w = src[0];
    for (int i = 1; i < n;) {
        // At most one code ends at each byte: the block's codes fit.
        int end = n - i < PACK_BLOCK - held ? n : i + (PACK_BLOCK - held);
        // The step's state in machine words, so that no step widens it.
        const unsigned char* in = src + i;
        const unsigned char* stop = src + end;
        uint16_t* out = codes + held;
        size_t code = w;
        size_t next = (size_t)nextCode;
        for (; in < stop; ++in) {
            size_t found = packRow(child, *in)[code];
            if (found != 0) {
                code = found;
                continue;
            }
            *out++ = (uint16_t)code;
            if (next < LZW_TABLE_SIZE) {
                size_t index = (size_t)*in * LZW_TABLE_SIZE + code;
                child[index] = (uint16_t)next;
                packAdded[next - LZW_FIRST_FREE_CODE] = (uint32_t)index;
                ++next;
            }
            code = *in;
        }
        i = end;
        w = (uint32_t)code;
        nextCode = (int)next;
        held = (int)(out - codes);
        // Every code kept so far comes before the end code, so the line
        // cannot fit when these do not.
        if (!codesFit(written + held + 1, capacity)) {
            forgetPackEntries(nextCode);
            return -1;
        }
        int groups = held / 8;
        writeCodeGroups(dst, written, codes, groups);
        written += 8 * groups;
        held -= 8 * groups;
        memmove(codes, codes + 8 * groups, (size_t)held * sizeof codes[0]);
    }
    forgetPackEntries(nextCode);
    codes[held++] = (uint16_t)w;
    codes[held++] = LZW_END_CODE;
    if (!codesFit(written + held, capacity))
        return -1;
    long long used = written / 8 * LZW_CODE_BITS;
    uint32_t bits = 0;
    int pending = 0;
    for (int k = 0; k < held; ++k) {
        bits |= (uint32_t)codes[k] << pending;
        pending += LZW_CODE_BITS;
        for (; pending >= 8; pending -= 8, bits >>= 8)
            dst[used++] = (unsigned char)bits;
    }
    if (pending > 0)
        dst[used++] = (unsigned char)bits;
    return (int)used;
}

// ------------------------------------------------------------ unpacking

// An entry of the line being unpacked, in one record so that a code reads
// one place: its first 16 bytes (zero past its length) as two words, where
// its string starts in the output (for longer strings), and its length (0:
// an entry made while its prefix was not defined, which links to nothing,
// even when that code is defined later). Entries 0 to 255 are the bytes,
// set once; only entries below the next free code are ever read, and nothing
// is cleared between lines. A string of up to 16 bytes goes out as two
// whole-word stores from the table, so no code reads output bytes that were
// just stored. 32 bytes a record: an index is a shift.
struct alignas(32) UnpackEntry {
    uint64_t low, high;
    int32_t start;
    int32_t length;
};
static thread_local UnpackEntry unpackTable[LZW_TABLE_SIZE];
static thread_local int unpackBytesReady;

// Puts byte at place `at` of a string held in two words, zero from there
// on; past 16 bytes nothing is kept.
static inline void putByteAt(uint64_t* low, uint64_t* high, int at, uint64_t byte)
{
    uint64_t v = byte << (8 * (at & 7));
    *low |= at < 8 ? v : 0;
    *high |= (unsigned)(at - 8) < 8u ? v : 0;
}

static inline void storeWords(unsigned char* to, uint64_t low, uint64_t high)
{
    writeLe64(to, low);
    writeLe64(to + 8, high);
}

// Eight codes are 72 bits, nine whole bytes: codes 8g to 8g + 7 are the
// word at byte 9g and the byte after it, code j of the group at bit 9j.
// Bits past the end of the input read as 0.
struct CodeGroup {
    uint64_t word;
    unsigned last;
};

static inline CodeGroup loadGroup(const unsigned char* src, int n, long long at)
{
    if (at + 9 <= n)
        return CodeGroup{readLeU64(src + at), src[at + 8]};
    unsigned char piece[9] = {};
    if (at < n)
        memcpy(piece, src + at, (size_t)(n - at));
    return CodeGroup{readLeU64(piece), piece[8]};
}

static inline unsigned groupCode(CodeGroup g, int j)
{
    if (j < 7)
        return (unsigned)(g.word >> (9 * j)) & (LZW_TABLE_SIZE - 1);
    return (unsigned)(g.word >> 63) | g.last << 1;
}

// The decoder's state between codes. previousLength is -1 when the previous
// code was not defined (neither an entry nor the one being defined then):
// an entry made from it links to nothing, and a code after it that is not
// defined yet cannot be read.
struct UnpackState {
    unsigned char* dst;
    long long room;
    long long fastLimit;   // produced at or below it: 16 bytes of room left
    long long produced;
    long long previousStart;
    uint64_t previousLow, previousHigh;
    int previousLength;
    unsigned nextCode;
};

enum { UNPACK_GO_ON = -2 };

// The steps are written once and used in several loops, unrolled eight
// times over a group; each copy must be inline for the state to stay in
// registers, which the compiler does not do on its own for this many.
#if defined(__GNUC__)
#define UNPACK_STEP static inline __attribute__((always_inline))
#else
#define UNPACK_STEP static inline
#endif

// The strings that do not go out as two word stores: longer than 16 bytes,
// close to the capacity, or an entry that links to nothing. A string that
// repeats its first byte at its end (the code being defined) has only its
// first length - 1 bytes at start.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
static int writeSlowly(unsigned char* dst, long long room, long long produced, uint64_t low, uint64_t high,
                       long long start, int length, int repeatsFirst)
{
    if (length <= 0 || produced + length > room)
        return -1;
    unsigned char* to = dst + produced;
    if (length <= 16) {
        unsigned char piece[16];
        storeWords(piece, low, high);
        memcpy(to, piece, (size_t)length);
    } else if (!repeatsFirst) {
        // A long entry: its string lies wholly before this one.
        memcpy(to, dst + start, (size_t)length);
    } else {
        memcpy(to, dst + start, (size_t)length - 1);
        to[length - 1] = dst[start];
    }
    return 0;
}

// One code while the table is not full: its string goes out and the entry
// for the previous string and this one's first byte is added.
UNPACK_STEP int unpackGrowing(UnpackState& s, unsigned code)
{
    if (code == LZW_END_CODE)
        return (int)s.produced;
    uint64_t low, high;
    long long start;
    int length;
    int nextLength;
    int repeatsFirst = 0;
    if (code < s.nextCode) {
        // A byte or an entry of this line.
        const UnpackEntry& e = unpackTable[code];
        low = e.low;
        high = e.high;
        start = e.start;
        length = e.length;
        nextLength = length;
    } else {
        // The code being defined right now: the previous string and its
        // own first byte. A code never defined in this line is refused,
        // not read as byte 0.
        if (s.previousLength < 0)
            return -1;
        low = s.previousLow;
        high = s.previousHigh;
        putByteAt(&low, &high, s.previousLength, low & 0xFF);
        start = s.previousStart;
        length = s.previousLength + 1;
        repeatsFirst = 1;
        nextLength = code == s.nextCode ? length : -1;
    }
    if ((unsigned)(length - 1) < 16u && s.produced <= s.fastLimit) {
        storeWords(s.dst + s.produced, low, high);
    } else if (writeSlowly(s.dst, s.room, s.produced, low, high, start, length, repeatsFirst) < 0) {
        return -1;
    }
    // The previous string and this one's first byte, which follows it in
    // the output; linked to nothing when the previous code was not defined
    // (its length then is -1, the entry's 0).
    uint64_t entryLow = s.previousLow, entryHigh = s.previousHigh;
    putByteAt(&entryLow, &entryHigh, s.previousLength, low & 0xFF);
    UnpackEntry& added = unpackTable[s.nextCode];
    added.low = entryLow;
    added.high = entryHigh;
    added.start = (int32_t)s.previousStart;
    added.length = s.previousLength + 1;
    ++s.nextCode;
    s.previousLow = low;
    s.previousHigh = high;
    s.previousLength = nextLength;
    s.previousStart = s.produced;
    s.produced += length;
    return UNPACK_GO_ON;
}

// One code once the table is full: every code but the end is an entry, and
// nothing more is added.
UNPACK_STEP int unpackFull(UnpackState& s, unsigned code)
{
    if (code == LZW_END_CODE)
        return (int)s.produced;
    const UnpackEntry& e = unpackTable[code];
    int length = e.length;
    if ((unsigned)(length - 1) < 16u && s.produced <= s.fastLimit) {
        storeWords(s.dst + s.produced, e.low, e.high);
    } else if (writeSlowly(s.dst, s.room, s.produced, e.low, e.high, e.start, length, 0) < 0) {
        return -1;
    }
    s.produced += length;
    return UNPACK_GO_ON;
}

int lzwUnpack(unsigned char* dst, int capacity, const unsigned char* src, int n)
{
    if (n <= 0 || !src)
        return -1;
    if (!unpackBytesReady) {
        for (int b = 0; b < 256; ++b)
            unpackTable[b] = UnpackEntry{(uint64_t)b, 0, 0, 1};
        unpackBytesReady = 1;
    }
    UnpackState s;
    s.dst = dst;
    // Without an output buffer only an empty line comes out.
    s.room = dst ? capacity : -1;
    s.fastLimit = s.room - 16;
    s.produced = 0;
    // Before the first code: the byte 0.
    s.previousStart = 0;
    s.previousLow = 0;
    s.previousHigh = 0;
    s.previousLength = 1;
    s.nextCode = LZW_FIRST_FREE_CODE;

    long long at = 0;
    CodeGroup g = loadGroup(src, n, at);
    // The first code adds an entry only when its string is longer than a
    // byte (a code not defined yet: byte 0 twice); the one a byte would add
    // is dropped again.
    unsigned first = groupCode(g, 0);
    int r = unpackGrowing(s, first);
    if (r != UNPACK_GO_ON)
        return r;
    if (first < 256)
        s.nextCode = LZW_FIRST_FREE_CODE;
    // The rest of the first group: the table has room for them all.
    for (int j = 1; j < 8; ++j) {
        r = unpackGrowing(s, groupCode(g, j));
        if (r != UNPACK_GO_ON)
            return r;
    }
    // Every code adds an entry until the table is full; the group in which
    // it fills up goes code by code.
    for (;;) {
        at += LZW_CODE_BITS;
        g = loadGroup(src, n, at);
        if (s.nextCode + 8 <= LZW_TABLE_SIZE) {
#pragma GCC unroll 8
            for (int j = 0; j < 8; ++j) {
                r = unpackGrowing(s, groupCode(g, j));
                if (r != UNPACK_GO_ON)
                    return r;
            }
            continue;
        }
        for (int j = 0; j < 8; ++j) {
            unsigned code = groupCode(g, j);
            r = s.nextCode < LZW_TABLE_SIZE ? unpackGrowing(s, code) : unpackFull(s, code);
            if (r != UNPACK_GO_ON)
                return r;
        }
        break;
    }
    for (;;) {
        at += LZW_CODE_BITS;
        g = loadGroup(src, n, at);
#pragma GCC unroll 8
        for (int j = 0; j < 8; ++j) {
            r = unpackFull(s, groupCode(g, j));
            if (r != UNPACK_GO_ON)
                return r;
        }
    }
}
