#include "net/lzw_packing.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes pack(const std::string& in, int capacity)
{
    Bytes out((size_t)capacity + 1, 0xEE);
    int n = lzwPack(out.data(), capacity, (const unsigned char*)in.data(), (int)in.size());
    if (n < 0)
        return Bytes();
    out.resize((size_t)n);
    return out;
}

// -1, or the unpacked text.
std::string unpack(const Bytes& in, int capacity, int* result = nullptr)
{
    Bytes out((size_t)capacity + 1);
    int n = lzwUnpack(out.data(), capacity, in.data(), (int)in.size());
    if (result)
        *result = n;
    return n < 0 ? std::string("<fail>") : std::string(out.begin(), out.begin() + n);
}

} // namespace

TEST(LzwPacking, KnownCodeSequences)
{
    struct Case {
        const char* text;
        Bytes packed; // codes 9 bits each, least significant bit first
    } cases[] = {
        // 65, 66, 257, 259, 256
        {"ABABABA", {0x41, 0x84, 0x04, 0x1C, 0x08, 0x10}},
        // 97, 257, 258, 97, 256: unpacking meets a code that is being
        // defined twice (257 while 257 is next, then 258)
        {"aaaaaaa", {0x61, 0x02, 0x0A, 0x0C, 0x03, 0x10}},
        // 120, 256
        {"x", {0x78, 0x00, 0x02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pack(c.text, 64), c.packed);
        EXPECT_EQ(unpack(c.packed, 64), c.text);
    }
}

TEST(LzwPacking, PackedSizeAndCapacity)
{
    // ABABABA gives 5 codes: 45 bits, 6 bytes. The last byte of the
    // capacity is never used, so 6 bytes need a capacity of 7.
    Bytes out(16);
    const unsigned char* in = (const unsigned char*)"ABABABA";
    EXPECT_EQ(lzwPack(out.data(), 6, in, 7), -1);
    EXPECT_EQ(lzwPack(out.data(), 7, in, 7), 6);
    EXPECT_EQ(lzwPack(out.data(), 16, in, 0), -1);
    EXPECT_EQ(lzwPack(out.data(), 16, in, -3), -1);
    EXPECT_EQ(lzwUnpack(out.data(), 16, in, 0), -1);

    // 9 x k bits rounded up, k codes with the end code.
    std::string distinct = "abcdefghijklmnopq"; // 17 codes and the end code
    EXPECT_EQ((int)pack(distinct, 64).size(), (9 * 18 + 7) / 8);
}

TEST(LzwPacking, FaultyInputFailsWithoutOverrun)
{
    Bytes packed = pack("ABABABA", 64);
    ASSERT_FALSE(packed.empty());
    int result = 0;
    EXPECT_EQ(unpack(packed, 6, &result), "<fail>") << "7 bytes do not fit 6";
    EXPECT_EQ(result, -1);
    EXPECT_EQ(unpack(packed, 7), "ABABABA");

    // Without its end code the data reads on as zero bits (byte 0) until the
    // capacity is exceeded.
    Bytes noEnd = {0x41, 0x84, 0x04, 0x1C};
    EXPECT_EQ(unpack(noEnd, 1000, &result), "<fail>");
    EXPECT_EQ(result, -1);
}

// Packed bytes of 9-bit codes, least significant bit first.
Bytes codesToBytes(const std::vector<int>& codes)
{
    Bytes out(codes.size() * 9 / 8 + 3, 0);
    beginBitWrite(out.data(), (int)out.size());
    int n = 0;
    for (int code : codes)
        n = writeBits(9, (unsigned)code);
    out.resize((size_t)n);
    return out;
}

TEST(LzwPacking, CodesLeadingToEntriesNeverDefinedAreRefused)
{
    // 128, then 363 while 257 is the next free code: read as the code being
    // defined (128 128). 281 then leads back to 363, never defined.
    std::vector<int> later = {128, 363, 65};
    // Entries 259 to 363 defined one by one; 258 (prefix 363, made while 363
    // was not defined) is then used.
    for (int i = 0; i < 105; ++i)
        later.push_back(66);
    later.push_back(258);
    later.push_back(256);
    struct Case {
        const char* what;
        Bytes packed;
    } cases[] = {
        {"80 d6 66 04 08", {0x80, 0xd6, 0x66, 0x04, 0x08}},
        {"link made before its prefix was defined", codesToBytes(later)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int result = 0;
        EXPECT_EQ(unpack(c.packed, 4096, &result), "<fail>");
        EXPECT_EQ(result, -1);
    }
    // The same codes up to the last good one decode.
    std::vector<int> good(later.begin(), later.end() - 2);
    good.push_back(256);
    EXPECT_EQ(unpack(codesToBytes(good), 4096), std::string("\x80\x80\x80") + "A" + std::string(105, 'B'));
}

TEST(LzwPacking, LongInputsRoundTripPastTheFullDictionary)
{
    std::mt19937 rng(5);
    std::vector<std::string> inputs;
    inputs.push_back(std::string(70000, 'a'));
    std::string words;
    while (words.size() < 20000)
        words += "EV 1 2 3 4 -1 W 1a 2b abcd |,| ";
    inputs.push_back(words);
    std::string noise(30000, 0);
    for (char& c : noise)
        c = (char)rng();
    inputs.push_back(noise);
    for (const std::string& in : inputs) {
        SCOPED_TRACE(in.size());
        Bytes packed = pack(in, (int)in.size() * 2 + 16);
        ASSERT_FALSE(packed.empty());
        EXPECT_EQ(unpack(packed, (int)in.size()), in);
    }
}

TEST(LzwBits, WritesAndReadsLeastSignificantBitFirst)
{
    unsigned char buf[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    beginBitWrite(buf, 4);
    EXPECT_EQ(buf[0], 0) << "the capacity is zero-filled";
    EXPECT_EQ(buf[4], 0xAA);
    EXPECT_EQ(writeBits(3, 5), 1);
    EXPECT_EQ(writeBits(9, 0x1FF), 2);
    EXPECT_EQ(writeBits(0, 1), -1);
    EXPECT_EQ(writeBits(33, 1), -1);
    EXPECT_EQ(writeBits(12, 0xABC), 3);
    EXPECT_EQ(writeBits(8, 1), -1) << "byte 3 is the last of the capacity";
    EXPECT_EQ(buf[0], 0xFD);
    EXPECT_EQ(buf[1], 0xCF);
    EXPECT_EQ(buf[2], 0xAB);

    beginBitRead(buf, 3);
    EXPECT_EQ(readBits(3), 5u);
    EXPECT_EQ(readBits(9), 0x1FFu);
    EXPECT_EQ(readBits(12), 0xABCu);
    EXPECT_EQ(readBits(9), 0u) << "past the end";
    EXPECT_EQ(readBits(0), 0u);
    EXPECT_EQ(readBits(40), 0u);
}
