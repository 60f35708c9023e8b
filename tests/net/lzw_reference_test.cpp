// The line packing against the coder as it was first written (kept here as
// the reference): a hash lookup per byte when packing, and strings walked
// back along their prefixes when unpacking. Random lines of every shape and
// random packed bytes must give the same bytes and the same results.
#include "net/lzw_packing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Encoder dictionary: the entries of the line being packed, found by their
// prefix code and last byte in an open-addressed hash table. Each pair is
// added at most once per line (only when it is not found), so the table
// gives the same entry a walk through the prefix's children would. Slots
// carry the number of the line that filled them: a slot of an earlier line
// reads as empty, and nothing is cleared between lines.
enum { PACK_HASH_SIZE = 1024 };   // a power of two, at least twice the entries
struct PackSlot {
    uint32_t line;    // the packing that filled the slot (0: never)
    uint32_t pair;    // prefix code x 256 + last byte
    uint16_t code;
};
static PackSlot packSlots[PACK_HASH_SIZE];
static uint32_t packLine;

static inline uint32_t packHash(uint32_t pair)
{
    return (pair * 2654435761u) >> 22;   // the top 10 bits
}

int referencePack(unsigned char* dst, int capacity, const unsigned char* src, int n)
{
    if (n <= 0 || !src || !dst)
        return -1;
    if (++packLine == 0) {
        // The line numbers went round: forget every slot once.
        memset(packSlots, 0, sizeof packSlots);
        packLine = 1;
    }
    PackSlot* slots = packSlots;
    const uint32_t line = packLine;
    // The bit writer, in locals: whole bytes leave the accumulator as they
    // fill, so only the bytes written are touched. A code goes in only while
    // the byte after the one it ends in lies inside the capacity (the last
    // byte of the capacity stays unused).
    unsigned int bits = 0;   // pending bits, fewer than 8 between codes
    int pending = 0;
    long long used = 0;      // whole bytes written
    auto put = [&](unsigned int code) {
        if (used + 3 > capacity)
            return false;
        bits |= code << pending;
        pending += LZW_CODE_BITS;
        while (pending >= 8) {
            dst[used++] = (unsigned char)bits;
            bits >>= 8;
            pending -= 8;
        }
        return true;
    };
    int nextCode = LZW_FIRST_FREE_CODE;
    int w = src[0];
    for (int i = 1; i <= n; ++i) {
        int atEnd = (i == n);
        int c = atEnd ? -1 : src[i];
        uint32_t pair = ((uint32_t)w << 8) | (uint32_t)(c & 0xFF);
        uint32_t h = packHash(pair);
        if (!atEnd) {
            // The entry (w, c), or the empty slot where it would go.
            while (slots[h].line == line && slots[h].pair != pair)
                h = (h + 1) & (PACK_HASH_SIZE - 1);
            if (slots[h].line == line) {
                w = slots[h].code;
                continue;
            }
        }
        if (!put((unsigned int)w))
            return -1;
        if (atEnd)
            break;
        if (nextCode < LZW_TABLE_SIZE) {
            slots[h] = PackSlot{line, pair, (uint16_t)nextCode};
            ++nextCode;
        }
        w = c;
    }
    if (!put(LZW_END_CODE))
        return -1;
    if (pending > 0)
        dst[used++] = (unsigned char)bits;
    return (int)used;
}


// The entries of the line being unpacked: prefix code, last byte, and the
// length of the string the entry stands for (0: an entry made while its
// prefix was not defined, which links to nothing, even when that code is
// defined later). Only entries below the next free code are ever read.
static unsigned short unpackPrefix[LZW_TABLE_SIZE];
static unsigned char unpackLast[LZW_TABLE_SIZE];
static unsigned short unpackLength[LZW_TABLE_SIZE];

// The length of code's string, 0 when it cannot be read (never defined in
// this line, or linked to nothing).
static inline int unpackedLength(int code, int nextCode)
{
    if (code <= 255)
        return 1;
    return code < nextCode ? unpackLength[code] : 0;
}

// Writes code's string (of the given length) at out, back to front along
// its prefixes; returns its first byte.
static inline int writeUnpacked(unsigned char* out, int code, int length)
{
    while (code > 255) {
        out[--length] = unpackLast[code];
        code = unpackPrefix[code];
    }
    out[0] = (unsigned char)code;
    return code;
}

int referenceUnpack(unsigned char* dst, int capacity, const unsigned char* src, int n)
{
    if (n <= 0 || !src)
        return -1;
    int nextCode = LZW_FIRST_FREE_CODE;
    int previous = 0;
    int previousFirst = 0;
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
        int first;
        int length;
        if (code >= nextCode) {
            // The code being defined right now: the previous string and its
            // own first byte.
            int previousLength = unpackedLength(previous, nextCode);
            // A code never defined in this line is refused, not read as byte 0.
            if (previousLength == 0)
                return -1;
            length = previousLength + 1;
            if (produced + length > capacity || !dst)
                return -1;
            first = writeUnpacked(dst + produced, previous, previousLength);
            dst[produced + previousLength] = (unsigned char)previousFirst;
        } else {
            length = unpackedLength(code, nextCode);
            if (length == 0)
                return -1;
            if (produced + length > capacity || !dst)
                return -1;
            first = writeUnpacked(dst + produced, code, length);
        }
        produced += length;
        if (produced > 1 && nextCode < LZW_TABLE_SIZE) {
            unpackPrefix[nextCode] = (unsigned short)previous;
            unpackLast[nextCode] = (unsigned char)first;
            // Linked to a code not defined before this entry: nothing.
            int prefixLength = previous > 255 && previous >= nextCode ? 0 : unpackedLength(previous, nextCode);
            unpackLength[nextCode] = (unsigned short)(prefixLength == 0 ? 0 : prefixLength + 1);
            ++nextCode;
        }
        previous = code;
        previousFirst = first;
    }
}

using Bytes = std::vector<unsigned char>;

// A line of the given length: call-line words, one repeated byte, or noise.
Bytes randomLine(std::mt19937& rng, int length)
{
    static const char* words[] = {"EV ", "1a ", "|", ",", "-7", "name\\S", "\xA5\x5C", "3kZ", " "};
    Bytes line;
    int shape = (int)(rng() % 3);
    while ((int)line.size() < length) {
        if (shape == 0) {
            const char* w = words[rng() % 9];
            line.insert(line.end(), w, w + strlen(w));
        } else if (shape == 1) {
            line.push_back((unsigned char)(rng() % 2 ? 'a' : 'b'));
        } else {
            line.push_back((unsigned char)rng());
        }
    }
    line.resize((size_t)length);
    return line;
}

TEST(LzwReference, PackingGivesTheReferenceBytesAndResults)
{
    std::mt19937 rng(67);
    const int lengths[] = {1, 2, 3, 30, 200, 700, 4000, 20000};
    for (int round = 0; round < 400; ++round) {
        int length = round < 8 ? lengths[round] : 1 + (int)(rng() % (rng() % 4 == 0 ? 20000 : 600));
        Bytes line = randomLine(rng, length);
        // Enough room, or too little at a random point (the packing fails).
        int capacity = rng() % 4 == 0 ? (int)(rng() % (size_t)(length + 8)) : 2 * length + 16;
        Bytes got((size_t)capacity + 1, 0xEE), want((size_t)capacity + 1, 0xEE);
        int n = lzwPack(got.data(), capacity, line.data(), length);
        int m = referencePack(want.data(), capacity, line.data(), length);
        ASSERT_EQ(n, m) << "round " << round << ", " << length << " bytes, capacity " << capacity;
        if (n > 0) {
            ASSERT_EQ(Bytes(got.begin(), got.begin() + n), Bytes(want.begin(), want.begin() + m)) << "round " << round;
        }
        ASSERT_EQ(got.back(), 0xEE) << "nothing past the capacity";
    }
}

TEST(LzwReference, UnpackingGivesTheReferenceBytesAndResults)
{
    std::mt19937 rng(76);
    Bytes packed(50000);
    for (int round = 0; round < 400; ++round) {
        int n;
        if (round % 2 == 0) {
            // A packed line, maybe cut short or with a flipped bit.
            Bytes line = randomLine(rng, 1 + (int)(rng() % 5000));
            n = lzwPack(packed.data(), (int)packed.size(), line.data(), (int)line.size());
            ASSERT_GT(n, 0);
            if (rng() % 3 == 0)
                n = 1 + (int)(rng() % (unsigned)n);
            if (rng() % 3 == 0)
                packed[rng() % (unsigned)n] ^= (unsigned char)(1u << (rng() % 8));
        } else {
            // Random bytes.
            n = 1 + (int)(rng() % 600);
            for (int i = 0; i < n; ++i)
                packed[(size_t)i] = (unsigned char)rng();
        }
        int capacity = rng() % 4 == 0 ? (int)(rng() % 3000) : 40000;
        Bytes got((size_t)capacity + 1, 0xEE), want((size_t)capacity + 1, 0xEE);
        int a = lzwUnpack(got.data(), capacity, packed.data(), n);
        int b = referenceUnpack(want.data(), capacity, packed.data(), n);
        ASSERT_EQ(a, b) << "round " << round;
        if (a > 0) {
            ASSERT_EQ(Bytes(got.begin(), got.begin() + a), Bytes(want.begin(), want.begin() + b)) << "round " << round;
        }
        ASSERT_EQ(got.back(), 0xEE) << "nothing past the capacity";
    }
}


// Lines of chosen shapes, packed by both coders, and every packing unpacked
// by both whole, cut at every few bytes and with a byte changed: the same
// bytes and the same results, and nothing written past the capacity.
TEST(LzwReference, ChosenLinesPackAndUnpackAsTheReference)
{
    std::mt19937 rng(670);
    std::vector<Bytes> lines;
    Bytes everyByte;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            everyByte.push_back((unsigned char)(round == 1 ? 255 - b : b));
    lines.push_back(everyByte);                               // every byte value, no repeats at first
    lines.push_back(Bytes(65535, 'a'));                       // the longest line the codec takes, one byte
    lines.push_back(randomLine(rng, 65535));                  // the longest line, mixed
    Bytes fills;                                              // fills the dictionary early, then goes on
    for (int i = 0; i < 3000; ++i)
        fills.push_back((unsigned char)(i * 7 + i / 256));
    lines.push_back(fills);
    lines.push_back(Bytes{0});
    lines.push_back(Bytes{0, 0, 0, 0});
    Bytes packed(200000), again(200000);
    for (size_t k = 0; k < lines.size(); ++k) {
        const Bytes& line = lines[k];
        int n = lzwPack(packed.data(), (int)packed.size(), line.data(), (int)line.size());
        int m = referencePack(again.data(), (int)again.size(), line.data(), (int)line.size());
        ASSERT_EQ(n, m) << "line " << k;
        ASSERT_GT(n, 0) << "line " << k;
        ASSERT_EQ(0, memcmp(packed.data(), again.data(), (size_t)n)) << "line " << k;
        std::vector<int> cuts = {n, n - 1, n / 2, 1, 2};
        for (int i = 0; i < 12; ++i)
            cuts.push_back(1 + (int)(rng() % (unsigned)n));
        for (size_t c = 0; c < cuts.size() * 2; ++c) {
            int length = cuts[c / 2];
            if (length < 1)
                continue;
            Bytes input(packed.begin(), packed.begin() + length);
            if (c % 2 == 1)
                input[rng() % (unsigned)length] ^= (unsigned char)(1 + rng() % 255);
            for (int capacity : {(int)line.size(), (int)line.size() - 1, 65536}) {
                Bytes got((size_t)capacity + 1, 0xEE), want((size_t)capacity + 1, 0xEE);
                int a = lzwUnpack(got.data(), capacity, input.data(), length);
                int b = referenceUnpack(want.data(), capacity, input.data(), length);
                ASSERT_EQ(a, b) << "line " << k << ", " << length << " bytes, capacity " << capacity;
                if (a > 0) {
                    ASSERT_EQ(0, memcmp(got.data(), want.data(), (size_t)a)) << "line " << k;
                }
                if (c == 0 && capacity >= (int)line.size()) {
                    ASSERT_EQ(a, (int)line.size()) << "line " << k << " comes back whole";
                    ASSERT_EQ(0, memcmp(got.data(), line.data(), line.size())) << "line " << k;
                }
                ASSERT_EQ(got.back(), 0xEE) << "nothing past the capacity";
            }
        }
    }
}

// Packing and unpacking at every capacity around what a line needs: the
// codes are kept and written in groups, and strings go out in 16-byte
// pieces, so the last few bytes before the capacity take their own ways.
// Lines with strings of every length up to past 16 bytes, spanning more
// than one block of codes and filling the dictionary.
TEST(LzwReference, CapacitiesAroundTheNeedGiveTheReferenceResults)
{
    std::mt19937 rng(6767);
    std::vector<Bytes> lines;
    lines.push_back(randomLine(rng, 300));
    Bytes growing;                                            // strings longer and longer
    for (int k = 1; growing.size() < 900; ++k)
        for (int j = 0; j < k; ++j)
            growing.push_back((unsigned char)('a' + j % 3));
    lines.push_back(growing);
    lines.push_back(Bytes(2500, 'z'));                        // one long code after another
    Bytes mixed = randomLine(rng, 3000);
    mixed.insert(mixed.end(), 40, 'q');
    lines.push_back(mixed);
    for (size_t k = 0; k < lines.size(); ++k) {
        const Bytes& line = lines[k];
        Bytes packed(line.size() * 2 + 16);
        int need = referencePack(packed.data(), (int)packed.size(), line.data(), (int)line.size());
        ASSERT_GT(need, 0);
        Bytes input(packed.begin(), packed.begin() + need);
        for (int capacity = need - 4; capacity <= need + 4; ++capacity) {
            Bytes got((size_t)capacity + 1, 0xEE), want((size_t)capacity + 1, 0xEE);
            int a = lzwPack(got.data(), capacity, line.data(), (int)line.size());
            int b = referencePack(want.data(), capacity, line.data(), (int)line.size());
            ASSERT_EQ(a, b) << "line " << k << ", capacity " << capacity;
            if (a > 0) {
                ASSERT_EQ(0, memcmp(got.data(), want.data(), (size_t)a)) << "line " << k;
            }
            ASSERT_EQ(got.back(), 0xEE) << "nothing past the capacity";
        }
        int length = (int)line.size();
        for (int capacity = length - 40; capacity <= length + 20; ++capacity) {
            Bytes got((size_t)capacity + 1, 0xEE), want((size_t)capacity + 1, 0xEE);
            int a = lzwUnpack(got.data(), capacity, input.data(), need);
            int b = referenceUnpack(want.data(), capacity, input.data(), need);
            ASSERT_EQ(a, b) << "line " << k << ", capacity " << capacity;
            ASSERT_EQ(a, capacity >= length ? length : -1) << "line " << k << ", capacity " << capacity;
            if (a > 0) {
                ASSERT_EQ(0, memcmp(got.data(), line.data(), (size_t)a)) << "line " << k;
            }
            ASSERT_EQ(got.back(), 0xEE) << "nothing past the capacity";
        }
    }
}

// The codes are read eight at a time (nine bytes): packed lines ending at
// every place in a group, cut after every byte and followed by more bytes,
// against the reference. A cut line reads zero bits past its end; the codes
// after an end code are never read.
TEST(LzwReference, EveryCutAndTrailingBytesGiveTheReferenceResults)
{
    std::mt19937 rng(7676);
    std::vector<Bytes> lines;
    for (int length = 1; length <= 80; ++length)
        lines.push_back(randomLine(rng, length));
    Bytes noise;                                              // fills the dictionary within a group
    for (int i = 0; i < 700; ++i)
        noise.push_back((unsigned char)rng());
    lines.push_back(noise);
    int residues = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Bytes& line = lines[k];
        Bytes packed(line.size() * 2 + 16);
        int n = referencePack(packed.data(), (int)packed.size(), line.data(), (int)line.size());
        ASSERT_GT(n, 0);
        residues |= 1 << (n % 9);
        for (int length = 1; length <= n + 17; ++length) {
            // Past the packed line: random bytes, after the end code.
            Bytes input(packed.begin(), packed.begin() + (length < n ? length : n));
            while ((int)input.size() < length)
                input.push_back((unsigned char)rng());
            for (int capacity : {(int)line.size(), (int)line.size() + 40}) {
                Bytes got((size_t)capacity + 1, 0xEE), want((size_t)capacity + 1, 0xEE);
                int a = lzwUnpack(got.data(), capacity, input.data(), length);
                int b = referenceUnpack(want.data(), capacity, input.data(), length);
                ASSERT_EQ(a, b) << "line " << k << ", " << length << " of " << n << " bytes, capacity " << capacity;
                if (a > 0) {
                    ASSERT_EQ(0, memcmp(got.data(), want.data(), (size_t)a)) << "line " << k << ", " << length;
                }
                if (length >= n) {
                    ASSERT_EQ(a, (int)line.size()) << "line " << k << ", " << length << " bytes";
                }
                ASSERT_EQ(got.back(), 0xEE) << "nothing past the capacity";
            }
        }
    }
    // Eight codes take nine bytes: a packed length leaves any remainder
    // but 1 (a code that starts in a byte always goes on into the next).
    EXPECT_EQ(residues, 0x1FF & ~2) << "packed lengths end at every place in a group";
}

} // namespace
