#include "wire_test_util.h"

#include "handler_calls.h"
#include "net/call_stubs.h"
#include "net/line_codec.h"
#include "net/lzw_packing.h"
#include "net/message_dispatch.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The payload (flag byte first) that an encoded text carries.
Bytes payloadOf(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    Bytes scrambled(text.size() + 4);
    int n = decodeText64(text.c_str(), scrambled.data(), (int)scrambled.size());
    Bytes payload(n > 0 ? (size_t)n : 1);
    int m = 0;
    unscrambleLine(scrambled.data(), n, WIRE_KEY, payload.data(), &m, (int)payload.size());
    payload.resize(m > 0 ? (size_t)m : 0);
    return payload;
}

std::string randomLine(std::mt19937& rng, size_t length, bool textLike)
{
    static const char words[] = "abc def 1a 2b -3 \\S \\\\ |,";
    std::string line(length, 'x');
    for (char& c : line)
        c = textLike ? words[rng() % (sizeof words - 1)] : (char)(1 + rng() % 255);
    return line;
}

// The scrambler and the 64-symbol coder written byte by byte as plainly as
// they can be, to hold the fast routines to the same bytes on the wire.
unsigned char referenceMask(int key, int j)
{
    return key % 7 == j % 5 || j % 2 == key % 2 ? 0xFF : 0x00;
}

// (k*k rem d) x sum as a byte; the 32-bit square wraps from k = 46341 on.
unsigned char referenceTimes(int k, int d, unsigned int sum)
{
    int32_t square = (int32_t)((uint32_t)k * (uint32_t)k);
    return (unsigned char)((unsigned int)(unsigned char)(square % d) * sum);
}

// Writes into out (capacity bytes and more) what scrambleLine writes there;
// returns the length it reports.
int referenceScramble(const Bytes& in, int key, unsigned char* out, int capacity)
{
    int n = (int)in.size();
    if (n < 1)
        return 0;
    if (n + 1 > capacity) {
        for (int k = 0; k < capacity; ++k)
            out[k] = in[(size_t)k];
        return capacity > 0 ? capacity : 0;
    }
    unsigned int sum = 0;
    for (unsigned char b : in)
        sum += b;
    sum &= 0xFF;
    int p = key % n < 0 ? -(key % n) : key % n;
    for (int k = 0; k <= n; ++k) {
        if (k == p)
            out[k] = (unsigned char)sum;
        else if (k < p)
            out[k] = (unsigned char)((in[(size_t)k] ^ referenceMask(key, k)) + referenceTimes(k, 3, sum));
        else
            out[k] = (unsigned char)((in[(size_t)k - 1] ^ referenceMask(key, k - 1)) + referenceTimes(k, 7, sum));
    }
    return n + 1;
}

int referenceUnscramble(const Bytes& in, int key, unsigned char* out, int capacity)
{
    int n = (int)in.size();
    int m = n - 1;
    if (n <= 1 || m > capacity)
        return m;
    int p = key % m < 0 ? -(key % m) : key % m;
    unsigned int sum = in[(size_t)p];
    for (int k = 0; k < n; ++k) {
        if (k < p)
            out[k] = (unsigned char)((unsigned char)(in[(size_t)k] - referenceTimes(k, 3, sum)) ^ referenceMask(key, k));
        else if (k > p)
            out[k - 1] =
                (unsigned char)((unsigned char)(in[(size_t)k] - referenceTimes(k, 7, sum)) ^ referenceMask(key, k - 1));
    }
    return m;
}

const char REFERENCE_SYMBOLS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";

// Six bits a symbol, the last symbol filled up with zero bits.
int referenceEncodeText64(const Bytes& in, char* out)
{
    int w = 0, bits = 0;
    unsigned int held = 0;
    for (unsigned char b : in) {
        held = (held << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out[w++] = REFERENCE_SYMBOLS[(held >> bits) & 63u];
        }
    }
    if (bits > 0)
        out[w++] = REFERENCE_SYMBOLS[(held << (6 - bits)) & 63u];
    out[w] = 0;
    return w;
}

// A character outside the alphabet counts as 0; leftover bits short of a
// byte are dropped; no byte beyond outSize.
int referenceDecodeText64(const char* text, unsigned char* out, int outSize)
{
    int w = 0, bits = 0;
    unsigned int held = 0;
    for (const char* c = text; *c && w < outSize; ++c) {
        const char* at = strchr(REFERENCE_SYMBOLS, *c);
        held = (held << 6) | (unsigned int)(at ? at - REFERENCE_SYMBOLS : 0);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out[w++] = (unsigned char)(held >> bits);
        }
    }
    return w;
}

const int GUARD = 24;
const unsigned char GUARD_BYTE = 0xA5;

// Scrambles and unscrambles (random bytes, not scrambled ones) against the
// reference into buffers of capacity bytes plus guard bytes, which neither
// may touch.
void checkScramblerAgainstReference(const Bytes& in, int key, int capacity)
{
    SCOPED_TRACE(testing::Message() << "key " << key << " length " << in.size() << " capacity " << capacity);
    size_t size = (size_t)(capacity > 0 ? capacity : 0) + GUARD;
    Bytes expected(size, GUARD_BYTE), actual(size, GUARD_BYTE);
    int expectedLength = referenceScramble(in, key, expected.data(), capacity);
    int length = -1;
    scrambleLine(in.data(), (int)in.size(), key, actual.data(), &length, capacity);
    ASSERT_EQ(length, expectedLength);
    ASSERT_EQ(actual, expected);

    Bytes expectedBack(size, GUARD_BYTE), back(size, GUARD_BYTE);
    expectedLength = referenceUnscramble(in, key, expectedBack.data(), capacity);
    length = -1;
    unscrambleLine(in.data(), (int)in.size(), key, back.data(), &length, capacity);
    ASSERT_EQ(length, expectedLength);
    ASSERT_EQ(back, expectedBack);
}

// Random bytes whose sum is the given byte, so that every sum is met.
Bytes randomBytesSumming(std::mt19937& rng, int length, unsigned int sum)
{
    Bytes in((size_t)length);
    unsigned int have = 0;
    for (unsigned char& b : in)
        have += b = (unsigned char)rng();
    if (length > 0)
        in[0] = (unsigned char)(in[0] + sum - have);
    return in;
}

// Keys for both signs of every (key rem 7, key rem 2) and the extremes.
std::vector<int> scramblerKeys()
{
    std::vector<int> keys = {WIRE_KEY, INT_MAX, INT_MIN, -12345};
    for (int k = 0; k < 14; ++k) {
        keys.push_back(k);
        keys.push_back(-1 - k);
    }
    return keys;
}

} // namespace

TEST(ScramblerReference, ShortLinesForEveryKeyPositionAndCapacity)
{
    // Every length to 130 with the sum byte at every position, every sum
    // value, every phase of the patterns at the end of a run of whole
    // vectors, and the capacity exact, roomier, one short and none.
    std::mt19937 rng(11);
    std::vector<int> keys = scramblerKeys();
    unsigned int sum = 0;
    for (int length = 0; length <= 130; ++length) {
        std::vector<int> lineKeys = keys;
        for (int p = 0; p <= length; ++p)
            lineKeys.push_back(p + length * 3);
        for (int key : lineKeys) {
            Bytes in = randomBytesSumming(rng, length, sum++ & 0xFF);
            ASSERT_NO_FATAL_FAILURE(checkScramblerAgainstReference(in, key, length + 1));
        }
        for (int capacity : {length + 9, length, length - 1, 0, -3}) {
            Bytes in = randomBytesSumming(rng, length, sum++ & 0xFF);
            ASSERT_NO_FATAL_FAILURE(checkScramblerAgainstReference(in, WIRE_KEY, capacity));
        }
    }
}

TEST(ScramblerReference, LongLinesAcrossTheSquareWrap)
{
    // The sum byte before, on and after position 46341, from where the
    // square wraps, so that each of the two runs crosses it.
    std::mt19937 rng(12);
    const int lengths[] = {200, 1000, 46339, 46340, 46341, 46342, 46343, 46344, 46345, 50000};
    unsigned int sum = 7;
    for (int length : lengths) {
        std::vector<int> keys = {WIRE_KEY, 0, -7, INT_MIN, 1, length / 2, length - 2, length - 1};
        for (int p = 46337; p <= 46346; ++p)
            if (p < length - 1)
                keys.push_back(p);
        for (int key : keys) {
            Bytes in = randomBytesSumming(rng, length, sum);
            sum = sum * 73 + 11;
            ASSERT_NO_FATAL_FAILURE(checkScramblerAgainstReference(in, key, length + 1));
        }
        Bytes in = randomBytesSumming(rng, length, sum);
        ASSERT_NO_FATAL_FAILURE(checkScramblerAgainstReference(in, WIRE_KEY, length));
    }
}

TEST(Text64Reference, EncodesAndDecodesAsBitsSixAtATime)
{
    std::mt19937 rng(13);
    std::vector<int> lengths;
    for (int length = 0; length <= 130; ++length)
        lengths.push_back(length);
    for (int length : {200, 1000, 4001, 65537})
        lengths.push_back(length);
    for (int length : lengths) {
        SCOPED_TRACE(testing::Message() << "length " << length);
        Bytes in((size_t)length);
        for (unsigned char& b : in)
            b = (unsigned char)rng();
        size_t symbols = ((size_t)length * 4 + 2) / 3;
        std::vector<char> expected(symbols + 1 + GUARD, (char)GUARD_BYTE), actual = expected;
        int count = referenceEncodeText64(in, expected.data());
        ASSERT_EQ(encodeText64(in.data(), length, actual.data()), count);
        ASSERT_EQ(actual, expected);

        // Decoded into room for all of it and into too little; the text
        // with a character here and there from outside the alphabet.
        std::string text(actual.data());
        for (size_t i = 0; i < text.size(); i += 1 + rng() % 40)
            text[i] = (char)(1 + rng() % 255);
        int whole = (int)text.size() * 6 / 8;
        for (int outSize : {whole + 5, whole, whole - 1, whole - 2, whole - 3, whole / 2, 1, 0, -1}) {
            SCOPED_TRACE(testing::Message() << "out size " << outSize);
            Bytes expectedOut((size_t)(outSize > 0 ? outSize : 0) + GUARD, GUARD_BYTE), out = expectedOut;
            int n = referenceDecodeText64(text.c_str(), expectedOut.data(), outSize);
            ASSERT_EQ(decodeText64(text.c_str(), out.data(), outSize), n);
            ASSERT_EQ(out, expectedOut);
        }
    }
}

TEST_F(WireTest, KeepAliveCallIsItsNameABlankAndAPlainPayload)
{
    ASSERT_EQ(sendFC(3), 0);
    ASSERT_EQ(sentLines.size(), 1u);
    ASSERT_EQ(sentConnections[0], 3);
    EXPECT_EQ(sentLines[0].back(), '\n');
    EXPECT_EQ(payloadOf(sentLines[0]), (Bytes{0x04, 0x46, 0x43, 0x20, 0x00}));
    EXPECT_EQ(onlySentLine(), "FC ");
}

TEST_F(WireTest, FlagTellsPlainFromPackedByItsParity)
{
    struct Case {
        size_t length;
        int flag;
        bool packed;
    } cases[] = {
        {0, 2, false},   {2, 4, false},    {96, 98, false},  {97, 98, false},
        {98, 100, false}, {99, 101, true},  {100, 101, true}, {255, 1, true},
        {256, 1, true},  {1000, 233, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string line(c.length, 'q');
        for (size_t i = 0; i < line.size(); i += 7)
            line[i] = ' ';
        Bytes payload = payloadOf(encodeText(line));
        ASSERT_FALSE(payload.empty());
        EXPECT_EQ(payload[0], c.flag);
        if (!c.packed) {
            ASSERT_EQ(payload.size(), c.length + 2);
            EXPECT_EQ(std::string(payload.begin() + 1, payload.end() - 1), line);
            EXPECT_EQ(payload.back(), 0);
        } else {
            std::vector<unsigned char> out(c.length + 1);
            int n = lzwUnpack(out.data(), (int)out.size(), payload.data() + 1, (int)payload.size() - 1);
            EXPECT_EQ(std::string(out.begin(), out.begin() + (n > 0 ? n : 0)), line);
        }
        EXPECT_EQ(decodeText(encodeText(line)), line);
    }
}

TEST_F(WireTest, PackedLinesMatchAnIndependentEncoder)
{
    // Call lines of 99 characters or more and the texts an encoder written
    // apart from ours makes of them.
    struct Case {
        std::string line;
        const char* text;
    } cases[] = {
        {std::string("TK c y P|") + "\xA7\x41\xA6\x6E" +
             "\\Sand\\Sa\\Slong\\Schat\\Sline\\Sthat\\Smakes\\Sthe\\Scall\\Sline\\Spass"
             "\\Sninety-nine\\Scharacters 0 3 5 ",
         "bQXwf3JWIkpi19YLBSg-eSXFMOsix2Z2WkSadcjBS0Jye9NOlJxFfi-+PCuESH3Jg5TAm6FBn4OcHLcVwJm1QyHJzWTLPPm+Tu46"
         "wmW0UPsQUDe9F+7W56xsTRAmqN+0Zmo"},
        {"W 1C 3e " + [] {
             std::string abc;
             for (int i = 0; i < 34; ++i)
                 abc += "abc";
             return abc;
         }() + " ",
         "cQefO3dcYhh478CajF+2Fyvf+gNQIygYtU-ZI3V3TCgJRC1jFwGdvnk"},
    };
    ASSERT_EQ(cases[0].line.size(), 107u);
    ASSERT_EQ(cases[1].line.size(), 111u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(encodeText(c.line), c.text);
        EXPECT_EQ(decodeText(c.text), c.line);
    }
}

TEST(Scrambler, KeyZeroVectorAndItsReverse)
{
    const unsigned char in[] = {0x61, 0x62, 0x63};
    unsigned char out[8] = {};
    int n = 0;
    scrambleData(in, 3, 0, out, &n, (int)sizeof out);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{0x26, 0xC4, 0xFA, 0xE8}));
    EXPECT_EQ(Bytes(in, in + 3), (Bytes{0x61, 0x62, 0x63})) << "the input stays as it was";

    unsigned char back[8] = {};
    int m = 0;
    unscrambleData(out, 4, 0, back, &m, (int)sizeof back);
    ASSERT_EQ(m, 3);
    EXPECT_EQ(Bytes(back, back + 3), (Bytes{0x61, 0x62, 0x63}));
}

TEST(Scrambler, RoundTripsForEveryKeyAcrossTheSquareWrap)
{
    std::mt19937 rng(42);
    const int keys[] = {WIRE_KEY, 0, -12345, -7};
    const int lengths[] = {1, 2, 3, 4, 5, 6, 7, 13, 100, 1024, 46340, 46341, 46342, 46343, 50000, 70000};
    for (int key : keys) {
        for (int length : lengths) {
            SCOPED_TRACE(testing::Message() << "key " << key << " length " << length);
            Bytes in((size_t)length);
            for (unsigned char& b : in)
                b = (unsigned char)rng();
            Bytes scrambled((size_t)length + 1);
            int n = 0;
            scrambleLine(in.data(), length, key, scrambled.data(), &n, length + 1);
            ASSERT_EQ(n, length + 1);
            Bytes back((size_t)length);
            int m = 0;
            unscrambleLine(scrambled.data(), n, key, back.data(), &m, length);
            ASSERT_EQ(m, length);
            ASSERT_EQ(back, in);
        }
    }
}

TEST(Scrambler, SquareWrapsAt46341)
{
    // Key 0 puts the sum byte first. One input byte of 1 makes the sum 1,
    // so output byte k is the (complemented) input byte k-1 plus the
    // multiplier (k*k rem 7) mod 256. At k = 46341 the 32-bit square wraps to
    // -2147479015, whose remainder is -3, multiplier 253; unwrapped it would
    // be 1. Input byte 46340 is 0 and complemented (even position): 0xFF.
    const int length = 46342;
    Bytes in((size_t)length, 0);
    in[1] = 1; // odd and not a multiple of 5: stays 1 uncomplemented
    Bytes out((size_t)length + 1);
    int n = 0;
    scrambleData(in.data(), length, 0, out.data(), &n, length + 1);
    ASSERT_EQ(n, length + 1);
    EXPECT_EQ(out[0], 1);
    // Byte 46339 is odd and no multiple of 5: not complemented. 46340 squared
    // still fits 31 bits.
    EXPECT_EQ(out[46340], (unsigned char)(46340LL * 46340 % 7));
    EXPECT_EQ(out[46341], 0xFC);
}

TEST(Scrambler, LimitsAreKept)
{
    unsigned char in[4] = {1, 2, 3, 4};
    unsigned char out[8];
    int n = -1;
    // Nothing to scramble: nothing out (no division by a zero length).
    scrambleLine(in, 0, WIRE_KEY, out, &n, 8);
    EXPECT_EQ(n, 0);
    // The output does not fit: the first capacity bytes unchanged.
    memset(out, 0xEE, sizeof out);
    scrambleLine(in, 4, WIRE_KEY, out, &n, 3);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{1, 2, 3, 0xEE}));
    // Unscrambling into too small a buffer writes nothing but reports the
    // length, so a caller that expects an exact size rejects it.
    memset(out, 0xEE, sizeof out);
    unscrambleLine(in, 4, 0, out, &n, 2);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(out[0], 0xEE);
    unscrambleLine(in, 1, 0, out, &n, 8);
    EXPECT_EQ(n, 0);
}

TEST(Text64, EncodesAndDecodesGroupsOfThree)
{
    struct Case {
        Bytes bytes;
        const char* text;
    } cases[] = {
        {{0x61, 0x62, 0x63}, "YWJj"},
        {{0x61, 0x62}, "YWI"},
        {{0x61}, "YQ"},
        {{}, ""},
        {{0xFF, 0xFF, 0xFF}, "----"},
        {{0xFB, 0xEF, 0xBE, 0x00}, "++++AA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char text[16];
        EXPECT_EQ(encodeText64(c.bytes.data(), (int)c.bytes.size(), text), (int)strlen(c.text));
        EXPECT_STREQ(text, c.text);
        unsigned char out[16];
        int n = decodeText64(c.text, out, (int)sizeof out);
        EXPECT_EQ(Bytes(out, out + n), c.bytes);
    }
    unsigned char out[4];
    EXPECT_EQ(decodeText64("Y", out, 4), 0) << "a single last symbol is ignored";
    EXPECT_EQ(decodeText64("Y*JjYQ", out, 4), 4) << "a foreign character counts as 0";
    EXPECT_EQ(out[0], 0x60);
    EXPECT_EQ(decodeText64("YWJjYWJj", out, 4), 4) << "decoding stops at the buffer's end";
}

TEST(Base62, FormatsAndReadsIntegers)
{
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},          {61, "Z"},         {62, "10"},        {-1, "-1"},
        {72, "1a"},        {135, "2b"},       {123456789, "8m0Kx"},
        {2147483647, "2lkCB1"}, {-2147483647 - 1, "-2lkCB2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(encodeBase62(c.value), c.text);
        EXPECT_EQ(decodeBase62Arg(c.text), c.value);
    }
    char small[3];
    EXPECT_EQ(formatBase62(62, small, 3), small);
    EXPECT_EQ(formatBase62(-62, small, 3), nullptr) << "\"-10\" needs four bytes";

    struct Bad {
        const char* text;
        int value;
    } bad[] = {{"1-", 0}, {"--1", 0}, {"", 0}, {"-", 0}, {"1 2", 0}, {"+5", 0}, {"zz", 35 * 62 + 35}};
    for (const Bad& b : bad)
        EXPECT_EQ(decodeBase62Arg(b.text), b.value) << b.text;
}

TEST_F(WireTest, LineEscapesKeepEveryArgumentOneToken)
{
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"a b\\c", "a\\Sb\\\\c"},
        {"x\ny\rz", "x\\ny\\rz"},
        {"", ""},
        // A Big5 character whose second byte is a backslash, and one whose
        // second byte is a blank-free "|", travel unchanged.
        {"\xA5\x5C \xA5\x7C", "\xA5\x5C\\S\xA5\x7C"},
        {"end\xA5", "end\xA5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_STREQ(escapeArgText(c.text), c.escaped);
        EXPECT_STREQ(unescapeArgText(c.escaped), c.text);
    }
    struct Reading {
        const char* token;
        const char* text;
    } readings[] = {{"\\x", "\\"}, {"a\\Sb", "a b"}, {"ab\\", "ab\\"}, {"\\\\\\\\", "\\\\"}};
    for (const Reading& r : readings)
        EXPECT_STREQ(unescapeArgText(r.token), r.text) << r.token;
}

TEST_F(WireTest, ReceivedLineIsCutIntoTokens)
{
    std::string text = encodeText("XYD 1 2 3 ");
    std::vector<char> line(text.begin(), text.end());
    line.push_back(0);
    parseLine(line.data());
    const char* expected[] = {"XYD", "1", "2", "3", ""};
    for (int k = 0; k < 5; ++k) {
        ASSERT_NE(tokenAt(k), nullptr) << k;
        EXPECT_STREQ(tokenAt(k), expected[k]);
    }
    EXPECT_EQ(rpcWork.tokens[5], nullptr);
    EXPECT_EQ(tokenAt(5), nullptr);
    EXPECT_EQ(tokenToInt(tokenAt(5)), 0);
    EXPECT_STREQ(tokenToString(tokenAt(6)), "");
    EXPECT_EQ(tokenToInt(tokenAt(3)), 3);

    // Two blanks give an empty token; CR and LF end a token without
    // starting one.
    text = encodeText("A  b\rc d\n");
    line.assign(text.begin(), text.end());
    line.push_back(0);
    parseLine(line.data());
    const char* more[] = {"A", "", "b", "d", nullptr};
    for (int k = 0; k < 5; ++k)
        EXPECT_STREQ(tokenAt(k) ? tokenAt(k) : "(none)", more[k] ? more[k] : "(none)") << k;
}

TEST_F(WireTest, TooShortTextsDecodeToTheEmptyLine)
{
    const char* texts[] = {"", "Y", "YW"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        testing::internal::CaptureStderr();
        std::string line = decodeText(t);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(line, "");
        EXPECT_EQ(err, std::string("LSRPC: too short:[") + t + "]\n");
        testing::internal::CaptureStderr();
        EXPECT_EQ(dispatchServerMessage(0, t), -1);
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(WireTest, ReceivedLineEndingsAreCut)
{
    std::string text = encodeText("CC 1 2 ");
    for (const char* ending : {"", "\n", "\r", "\r\n", "\n\n"})
        EXPECT_EQ(decodeText(text + ending), "CC 1 2 ") << "ending of " << strlen(ending);
}

TEST_F(WireTest, RandomCallLinesRoundTrip)
{
    std::mt19937 rng(7);
    std::vector<size_t> lengths = {0, 1, 97, 98, 99, 100, 255, 256, 511, 512, 4000, 30000, 65534, 65535};
    for (int i = 0; i < 24; ++i)
        lengths.push_back(rng() % 65536);
    for (size_t length : lengths) {
        for (bool textLike : {false, true}) {
            SCOPED_TRACE(testing::Message() << length << (textLike ? " text" : " bytes"));
            std::string line = randomLine(rng, length, textLike);
            ASSERT_EQ(decodeText(encodeText(line)), line);
        }
    }
}

TEST(WireCodecSetUp, LineThatCannotBePackedGoesOutEmpty)
{
    // With a working length of 40 the packer has 119 bytes; 110 random
    // bytes need about 125.
    setUpCodec(40);
    std::mt19937 rng(3);
    std::string line = randomLine(rng, 110, false);
    EXPECT_EQ(sendLine(0, line.c_str()), 0);
    ASSERT_EQ(sentLines.size(), 1u);
    EXPECT_EQ(sentLines[0], "\n\n");
    freeCodecBuffers();
}

TEST(WireCodecSetUp, NothingIsTouchedWhileNotSetUp)
{
    sentLines.clear();
    EXPECT_FALSE(lineCodecReady());
    EXPECT_EQ(sendFC(0), -100);
    EXPECT_EQ(sendCH(0, 1), -100);
    EXPECT_EQ(sendW(0, 1, 2, "abc"), -100);
    EXPECT_EQ(sendLine(0, "FC "), -100);
    EXPECT_EQ(dispatchServerMessage(0, "anything"), -1);
    EXPECT_TRUE(sentLines.empty());

    setUpCodec(RPC_WORK_LENGTH);
    EXPECT_TRUE(lineCodecReady());
    freeCodecBuffers();
    freeCodecBuffers();
    EXPECT_FALSE(lineCodecReady());
    EXPECT_EQ(sendFC(0), -100);
}

TEST(WireCodecSetUp, TokensStopBeforeTheTableOverflows)
{
    // A working length of 64 keeps 63 tokens. A server may pack a short
    // line that unpacks to 64 bytes: "M" and 63 blanks would be 64 tokens.
    setUpCodec(64);
    clearHandlerCalls();
    std::string plain = "M" + std::string(63, ' ');
    unsigned char payload[64];
    payload[0] = 1; // odd: packed
    int packed = lzwPack(payload + 1, (int)sizeof payload - 1, (const unsigned char*)plain.data(),
                         (int)plain.size());
    ASSERT_GT(packed, 0);
    unsigned char scrambled[80];
    int n = 0;
    scrambleLine(payload, packed + 1, WIRE_KEY, scrambled, &n, (int)sizeof scrambled);
    char text[128];
    encodeText64(scrambled, n, text);
    ASSERT_LT(strlen(text), 64u);

    ASSERT_EQ(dispatchServerMessage(9, text), 0);
    EXPECT_EQ(rpcWork.tokenCount, 63);
    EXPECT_EQ(rpcWork.tokens[63], nullptr);
    EXPECT_EQ(tokenAt(63), nullptr);
    freeCodecBuffers();
}
