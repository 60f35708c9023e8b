/*
 * Turns calls into encoded text lines and received lines back into tokens. A call is built in
 * lineBuf by beginCallLine and the append functions; sendCallLine then has it encoded (marked
 * plain or packed, scrambled, written as 64 symbols) and passes it to the write callback.
 * parseLine takes the reverse path and cuts the text into tokens. All of this works in the buffers
 * of rpcWork, so initLineCodec must succeed first, and a returned pointer into them holds only
 * until the next use of the same buffer.
 */
#include "net/line_codec.h"

#include "base/little_endian.h"
#include "base/system_log.h"
#include "net/lzw_packing.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Scrambling and unscrambling both use this value, so the peer must hold the same one.
const int WIRE_KEY = 0x2C6D;

// Every thread has its own set: a thread that has not run initLineCodec finds the codec not ready,
// whatever other threads have done.
thread_local RpcWorkBuffers rpcWork;

// encodeBase62 returns this buffer, so its next call on the same thread overwrites the earlier
// result.
static thread_local char numberText[64];

// A symbol's place is its digit value. base62DigitValue spells out the same order by ranges, so
// the two must change together.
static const char BASE62_DIGITS[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// This order differs from the base 62 one: capitals come first. The encoding and decoding tables
// below are both built from it.
static constexpr char TEXT64_SYMBOLS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";

// ------------------------------------------------------------ set-up

static void* allocZeroed(size_t count, size_t size)
{
    // The zeroing matters for the pointer arrays: argBufs can be freed when only part of it was
    // filled, because the remaining entries are null.
    return calloc(count, size);
}

static void freeArgBuffers(void)
{
    if (!rpcWork.argBufs)
        return;
    for (int k = 0; k < RPC_ARG_BUFFERS; ++k)
        free(rpcWork.argBufs[k]);
    free(rpcWork.argBufs);
    rpcWork.argBufs = nullptr;
}

static void freeWorkBuffers(void)
{
    // free accepts null, so this also works on a set that was only partly allocated. Clearing the
    // pointers afterwards allows a repeated call and makes lineCodecReady answer 0.
    free(rpcWork.lineBuf);
    free(rpcWork.escapeBuf);
    free(rpcWork.numberBuf);
    free(rpcWork.tokens);
    free(rpcWork.textBuf);
    free(rpcWork.scrambleIn);
    free(rpcWork.scrambleOut);
    free(rpcWork.payloadBuf);
    rpcWork.lineBuf = nullptr;
    rpcWork.escapeBuf = nullptr;
    rpcWork.numberBuf = nullptr;
    rpcWork.tokens = nullptr;
    rpcWork.textBuf = nullptr;
    rpcWork.scrambleIn = nullptr;
    rpcWork.scrambleOut = nullptr;
    rpcWork.payloadBuf = nullptr;
    rpcWork.tokenCount = 0;
    rpcWork.lineOverflow = 0;
}

int allocCodecBuffers(int buflen)
{
    // The old set goes before the new length is checked, so a refused buflen also leaves the codec
    // without work buffers. The result is all or nothing: one failed allocation releases the rest.
    freeWorkBuffers();
    if (buflen < 1)
        return -1;
    size_t len = (size_t)buflen;
    rpcWork.buflen = buflen;
    rpcWork.lineBuf = (char*)allocZeroed(len, 1);
    rpcWork.escapeBuf = (char*)allocZeroed(len, 1);
    rpcWork.numberBuf = (char*)allocZeroed(len, 1);
    rpcWork.tokens = (char**)allocZeroed(len, sizeof(char*));
    // The buffers for encoded lines are larger than those for plain text, because 64-symbol text
    // is a third longer than its bytes: 300 bytes become 400 symbols.
    rpcWork.textBuf = (char*)allocZeroed(3 * len, 1);
    rpcWork.scrambleIn = (unsigned char*)allocZeroed(3 * len, 1);
    rpcWork.scrambleOut = (unsigned char*)allocZeroed(3 * len, 1);
    rpcWork.payloadBuf = (unsigned char*)allocZeroed(3 * len, 1);
    if (!rpcWork.lineBuf || !rpcWork.escapeBuf || !rpcWork.numberBuf || !rpcWork.tokens ||
        !rpcWork.textBuf || !rpcWork.scrambleIn || !rpcWork.scrambleOut || !rpcWork.payloadBuf) {
        freeWorkBuffers();
        return -1;
    }
    return 0;
}

void freeCodecBuffers(void)
{
    freeWorkBuffers();
    freeArgBuffers();
    rpcWork.buflen = 0;
}

int initLineCodec(RpcWriteCallback writeCallback, int buflen)
{
    freeCodecBuffers();
    rpcWork.writeCallback = writeCallback;
    // A failed allocation leaves nothing behind: the codec is then simply
    // not set up, and every stub answers -100.
    if (allocCodecBuffers(buflen) != 0)
        return -1;
    // The array is stored in rpcWork before its entries are allocated, so that freeCodecBuffers
    // can find and release a half-filled one.
    rpcWork.argBufs = (char**)allocZeroed(RPC_ARG_BUFFERS, sizeof(char*));
    if (!rpcWork.argBufs) {
        freeCodecBuffers();
        return -1;
    }
    for (int k = 0; k < RPC_ARG_BUFFERS; ++k) {
        rpcWork.argBufs[k] = (char*)allocZeroed((size_t)buflen, 1);
        if (!rpcWork.argBufs[k]) {
            freeCodecBuffers();
            return -1;
        }
    }
    return 0;
}

int lineCodecReady(void)
{
    // Two pointers stand for all buffers: allocCodecBuffers leaves either its whole set or none of
    // it, and initLineCodec drops everything when an argument buffer fails.
    return rpcWork.lineBuf != nullptr && rpcWork.argBufs != nullptr;
}

// ------------------------------------------------------------ text helpers

int appendStringBounded(char* dst, const char* src, int size)
{
    if (!dst || size < 1)
        return 0;
    // The search leaves out the last byte, so a dst already holding size - 1 characters counts as
    // full and gives 0, even for an empty src.
    const void* end = memchr(dst, 0, (size_t)(size - 1));
    if (!end)
        return 0;
    size_t used = (size_t)((const char*)end - dst);
    size_t room = (size_t)size - 1 - used;
    // A null src counts as a success with nothing added. Callers for whom null means failure must
    // test for it themselves, as appendStringArg does.
    if (!src)
        return 1;
    size_t want = strlen(src);
    size_t take = want < room ? want : room;
    memcpy(dst + used, src, take);
    dst[used + take] = 0;
    // With size 8 and "move " in dst, room is 2: adding "abc" stores "ab" and returns 0. The
    // result is terminated either way, so only the return value tells that text was cut.
    return take == want;
}

void copyStringBounded(char* dst, const char* src, int size)
{
    if (!dst || size < 1)
        return;
    size_t n = 0;
    if (src) {
        // The scan stops at size - 1, so a longer src is cut without being read to its end. A null
        // src leaves dst empty.
        while (n < (size_t)size - 1 && src[n])
            ++n;
        memcpy(dst, src, n);
    }
    dst[n] = 0;
}

char* storeStringArg(char* dst, int size, const char* text)
{
    copyStringBounded(dst, text, size);
    return dst;
}

// ------------------------------------------------------------ base 62

char* formatBase62(int value, char* out, int size)
{
    if (!out)
        return nullptr;
    // 32 bits need at most six base 62 digits, so 16 places are ample.
    char digits[16];
    int count = 0;
    // The magnitude of the most negative value is 2147483648: work unsigned.
    uint32_t magnitude = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
    do {
        // Digits come out lowest first and are reversed below. 100 gives 38 ('C') and then 1,
        // written as "1C"; -100 becomes "-1C".
        digits[count++] = BASE62_DIGITS[magnitude % 62u];
        magnitude /= 62u;
    } while (magnitude);
    int length = count + (value < 0 ? 1 : 0);
    // The size is checked before the first write, so out is untouched when null is returned.
    if (length + 1 > size)
        return nullptr;
    int w = 0;
    if (value < 0)
        out[w++] = '-';
    while (count > 0)
        out[w++] = digits[--count];
    out[w] = 0;
    return out;
}

const char* encodeBase62(int value)
{
    return formatBase62(value, numberText, (int)sizeof numberText);
}

static int base62DigitValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 36;
    return -1;
}

int decodeBase62Arg(const char* text)
{
    if (!text)
        return 0;
    const unsigned char* p = (const unsigned char*)text;
    int negative = 0;
    if (*p == '-') {
        negative = 1;
        ++p;
    }
    // Unsigned arithmetic makes an overlong number wrap instead of overflowing. "1C" gives 1 * 62
    // + 38 = 100.
    uint32_t value = 0;
    for (; *p; ++p) {
        int digit = base62DigitValue(*p);
        // One foreign character makes the whole number 0, which the caller cannot tell from a sent
        // 0.
        if (digit < 0)
            return 0;
        value = value * 62u + (uint32_t)digit;
    }
    if (negative)
        value = 0u - value;
    return (int)value;
}

// ------------------------------------------------------------ escapes

// Escapes text into out (size bytes with the terminator). Returns the length,
// or -1 when the escaped text does not fit.
static int escapeArgInto(const char* text, char* out, int size)
{
    int w = 0;
    const unsigned char* p = (const unsigned char*)(text ? text : "");
    while (*p) {
        char piece[2];
        int length;
        // The second byte of a pair can have the value of a backslash. Taking both bytes together
        // keeps it from being escaped, which would split the character.
        if (*p >= 0x80) {
            // A double-byte character travels unchanged; a lead byte that
            // ends the text is copied alone.
            piece[0] = (char)*p++;
            length = 1;
            if (*p)
                piece[length++] = (char)*p++;
        } else {
            unsigned char c = *p++;
            length = 2;
            piece[0] = '\\';
            // A blank separates arguments on the line, so one inside a text must not appear as
            // itself: "a b" travels as "a\Sb". The backslash is doubled so that the reverse step
            // can tell it from an escape.
            if (c == '\\')
                piece[1] = '\\';
            else if (c == ' ')
                piece[1] = 'S';
            else if (c == '\n')
                piece[1] = 'n';
            else if (c == '\r')
                piece[1] = 'r';
            else {
                piece[0] = (char)c;
                length = 1;
            }
        }
        // The 1 keeps room for the terminator. A piece is written whole or not at all, so neither
        // an escape nor a double-byte character is ever cut.
        if (w + length + 1 > size)
            return -1;
        memcpy(out + w, piece, (size_t)length);
        w += length;
    }
    if (size < 1)
        return -1;
    out[w] = 0;
    return w;
}

const char* escapeArgText(const char* text)
{
    if (!lineCodecReady())
        return nullptr;
    if (escapeArgInto(text, rpcWork.escapeBuf, rpcWork.buflen) < 0) {
        rpcWork.escapeBuf[0] = 0;
        return nullptr;
    }
    return rpcWork.escapeBuf;
}

const char* unescapeArgText(const char* text)
{
    if (!lineCodecReady())
        return "";
    char* out = rpcWork.escapeBuf;
    // Unlike escaping, this direction does not report a lack of room: text beyond buflen - 1 bytes
    // is cut off.
    int room = rpcWork.buflen - 1;
    int w = 0;
    const unsigned char* p = (const unsigned char*)(text ? text : "");
    while (*p && w < room) {
        // Pairs are skipped over as in escapeArgInto, so a second byte equal to a backslash does
        // not start an escape here.
        if (*p >= 0x80) {
            out[w++] = (char)*p++;
            if (*p && w < room)
                out[w++] = (char)*p++;
            continue;
        }
        // A backslash that ends the text is copied as it is. Before an unknown letter the
        // backslash stays and the letter is dropped.
        if (*p == '\\' && p[1]) {
            unsigned char letter = p[1];
            p += 2;
            if (letter == 'S')
                out[w++] = ' ';
            else if (letter == 'n')
                out[w++] = '\n';
            else if (letter == 'r')
                out[w++] = '\r';
            else
                out[w++] = '\\';
            continue;
        }
        out[w++] = (char)*p++;
    }
    out[w] = 0;
    return out;
}

// ------------------------------------------------------------ call lines

void beginLine(char* lineBuf, const char* name)
{
    if (!lineBuf || !lineCodecReady())
        return;
    // The caller's buffer must hold buflen bytes, since that is the bound both appends use.
    lineBuf[0] = 0;
    appendStringBounded(lineBuf, name, rpcWork.buflen);
    appendStringBounded(lineBuf, " ", rpcWork.buflen);
}

const char* formatIntArg(int value)
{
    if (!lineCodecReady())
        return nullptr;
    rpcWork.numberBuf[0] = 0;
    appendStringBounded(rpcWork.numberBuf, encodeBase62(value), rpcWork.buflen);
    appendStringBounded(rpcWork.numberBuf, " ", rpcWork.buflen);
    return rpcWork.numberBuf;
}

const char* formatStringArg(const char* text)
{
    if (!lineCodecReady())
        return nullptr;
    // Leave room for the closing blank.
    int length = escapeArgInto(text, rpcWork.escapeBuf, rpcWork.buflen - 1);
    if (length < 0) {
        rpcWork.escapeBuf[0] = 0;
        return nullptr;
    }
    // The escaped length is at most buflen - 2, so the blank and the terminator after it still fit
    // in escapeBuf.
    rpcWork.escapeBuf[length] = ' ';
    rpcWork.escapeBuf[length + 1] = 0;
    return rpcWork.escapeBuf;
}

int beginCallLine(const char* name)
{
    if (!lineCodecReady())
        return -100;
    // Each call starts with a clear flag; from here on an append can only set it, and sendCallLine
    // judges the line as a whole.
    rpcWork.lineOverflow = 0;
    rpcWork.lineBuf[0] = 0;
    if (!appendStringBounded(rpcWork.lineBuf, name, rpcWork.buflen) ||
        !appendStringBounded(rpcWork.lineBuf, " ", rpcWork.buflen))
        rpcWork.lineOverflow = 1;
    return 0;
}

void appendIntArg(int value)
{
    if (!lineCodecReady())
        return;
    // After a cut, a later and shorter argument may still fit, so the line can look complete. The
    // flag is what keeps it from being sent.
    if (!appendStringBounded(rpcWork.lineBuf, formatIntArg(value), rpcWork.buflen))
        rpcWork.lineOverflow = 1;
}

void appendStringArg(const char* text)
{
    if (!lineCodecReady())
        return;
    const char* escaped = formatStringArg(text);
    // The null test must come first, because appendStringBounded would take a null as nothing to
    // add and report success.
    if (!escaped || !appendStringBounded(rpcWork.lineBuf, escaped, rpcWork.buflen))
        rpcWork.lineOverflow = 1;
}

int sendCallLine(int connection)
{
    if (!lineCodecReady())
        return -100;
    if (rpcWork.lineOverflow) {
        // A line cut short would reach the server as a different call: send
        // nothing. The log names only the message, never its arguments (a
        // login carries the password).
        char name[64];
        // The name is everything before the first blank; it is shortened to 63 characters for the
        // log.
        size_t n = strcspn(rpcWork.lineBuf, " ");
        if (n > sizeof name - 1)
            n = sizeof name - 1;
        memcpy(name, rpcWork.lineBuf, n);
        name[n] = 0;
        char text[128];
        snprintf(text, sizeof text, "LSRPC: call line too long: %s", name);
        writeSystemLog(text);
        rpcWork.lineOverflow = 0;
        return -1;
    }
    return sendLine(connection, rpcWork.lineBuf);
}

int sendLine(int connection, const char* line)
{
    if (!lineCodecReady())
        return -100;
    int room = 3 * rpcWork.buflen;
    // textBuf is also where parseLine puts the received line, so sending a line destroys the
    // tokens of the last one. Read all arguments of a message before sending a call.
    int length = encodeLine(line, rpcWork.textBuf, room);
    if (length < 0)
        return -1;
    if (length + 2 <= room) {
        rpcWork.textBuf[length++] = '\n';
        rpcWork.textBuf[length] = 0;
    }
    if (!rpcWork.writeCallback)
        return -100;
    return rpcWork.writeCallback(connection, rpcWork.textBuf, length);
}

// ------------------------------------------------------------ 64 symbols

// The symbols of every 12-bit value: two symbols a lookup, so a group of
// three bytes takes two.
struct Text64Pairs {
    char pair[4096][2];
    constexpr Text64Pairs() : pair{}
    {
        for (int v = 0; v < 4096; ++v) {
            // The upper six bits pick the first symbol and the lower six the second: v = 65 gives
            // 1 and 1, "BB".
            pair[v][0] = TEXT64_SYMBOLS[v >> 6];
            pair[v][1] = TEXT64_SYMBOLS[v & 63];
        }
    }
};
static constexpr Text64Pairs TEXT64_PAIRS;

int encodeText64(const unsigned char* in, int n, char* out)
{
    const Text64Pairs& t = TEXT64_PAIRS;
    int w = 0;
    int i = 0;
    for (; i + 3 <= n; i += 3) {
        // The bytes 1, 2, 3 form 0x010203. Its halves 0x010 and 0x203 give "AQ" and "ID".
        unsigned int bits = ((unsigned int)in[i] << 16) | ((unsigned int)in[i + 1] << 8) | in[i + 2];
        memcpy(out + w, t.pair[bits >> 12], 2);
        memcpy(out + w + 2, t.pair[bits & 0xFFFu], 2);
        w += 4;
    }
    // A remainder is not padded: two bytes give three symbols, one byte gives two. The decoder
    // works out the byte count from the symbol count.
    if (n - i == 2) {
        unsigned int b0 = in[i], b1 = in[i + 1];
        out[w++] = TEXT64_SYMBOLS[b0 >> 2];
        out[w++] = TEXT64_SYMBOLS[((b0 & 3u) << 4) | (b1 >> 4)];
        out[w++] = TEXT64_SYMBOLS[(b1 & 15u) << 2];
    } else if (n - i == 1) {
        unsigned int b0 = in[i];
        out[w++] = TEXT64_SYMBOLS[b0 >> 2];
        out[w++] = TEXT64_SYMBOLS[(b0 & 3u) << 4];
    }
    out[w] = 0;
    return w;
}

// For each of the four symbols of a group, every byte's value as a symbol
// (its place in the alphabet, 0 for a byte outside it) with its bits placed
// where they go in the group's three bytes, the first byte lowest.
struct Text64Values {
    uint32_t placed[4][256];
    constexpr Text64Values() : placed{}
    {
        unsigned char value[256] = {};
        for (int i = 0; i < 64; ++i)
            value[(unsigned char)TEXT64_SYMBOLS[i]] = (unsigned char)i;
        for (int s = 0; s < 4; ++s)
            for (int c = 0; c < 256; ++c) {
                // Symbol s belongs 18 - 6 * s bits up in the 24-bit group. The next line swaps the
                // outer bytes so that the first one is lowest: 'Q' (16) in second place is 0x10000
                // and becomes 1.
                uint32_t bits = (uint32_t)value[c] << (18 - 6 * s);
                placed[s][c] = (bits >> 16) | (bits & 0xFF00u) | ((bits & 0xFFu) << 16);
            }
    }
};
static constexpr Text64Values TEXT64_VALUES;

// The three bytes of the group of four symbols in s (the first lowest),
// the first byte lowest.
static inline uint64_t groupBytes(uint32_t s)
{
    const Text64Values& t = TEXT64_VALUES;
    // The four entries occupy separate bits, so OR joins them. "AQID" gives 0x030201, which stored
    // lowest byte first is 1, 2, 3.
    return t.placed[0][s & 0xFFu] | t.placed[1][(s >> 8) & 0xFFu] | t.placed[2][(s >> 16) & 0xFFu] |
           t.placed[3][s >> 24];
}

// The symbols p[0..length) into out, at most outSize bytes.
static int decodeSymbols(const unsigned char* p, size_t length, unsigned char* out, int outSize)
{
    size_t whole = length / 4 * 4;
    int w = 0;
    size_t g = 0;
    // Two groups at a time from one 8-byte read, their six bytes stored as
    // one word while two more groups follow that overwrite its last two:
    // a symbol costs its table read and no read of its own.
    for (; g + 16 <= whole && w + 8 <= outSize; g += 8) {
        uint64_t symbols = readLeU64(p + g);
        // The second group's three bytes go 24 bits up, right behind the first three. Eight bytes
        // are written but w moves by six, so the loop needs room for eight.
        writeLe64(out + w, groupBytes((uint32_t)symbols) | groupBytes((uint32_t)(symbols >> 32)) << 24);
        w += 6;
    }
    // Whole groups of four symbols give three bytes each.
    for (; g < whole && w + 3 <= outSize; g += 4) {
        uint64_t bytes = groupBytes(readLeU32(p + g));
        out[w] = (unsigned char)bytes;
        out[w + 1] = (unsigned char)(bytes >> 8);
        out[w + 2] = (unsigned char)(bytes >> 16);
        w += 3;
    }
    // The last group (or the group that reaches outSize): 4 symbols give 3
    // bytes, 3 give 2, 2 give 1, 1 nothing; no byte beyond outSize.
    for (; g < length; g += 4) {
        int count = length - g < 4 ? (int)(length - g) : 4;
        unsigned char piece[4] = {0, 0, 0, 0}; // a zero byte counts as the symbol 0
        memcpy(piece, p + g, (size_t)count);
        uint64_t bytes = groupBytes(readLeU32(piece));
        for (int b = 0; b < count - 1; ++b) {
            if (w >= outSize)
                return w;
            out[w++] = (unsigned char)(bytes >> (8 * b));
        }
    }
    return w;
}

int decodeText64(const char* text, unsigned char* out, int outSize)
{
    // The result is raw bytes with no terminator; the returned count is the only measure of its
    // length.
    return decodeSymbols((const unsigned char*)text, strlen(text), out, outSize);
}

// ------------------------------------------------------------ lines

int encodeLine(const char* line, char* out, int outSize)
{
    if (!out || outSize < 1)
        return -1;
    out[0] = 0;
    if (!lineCodecReady())
        return -1;
    if (!line)
        line = "";
    int buflen = rpcWork.buflen;
    long long length = (long long)strlen(line);
    unsigned char* payload = rpcWork.payloadBuf;
    int n;
    if (length + 1 < RPC_PLAIN_LIMIT) {
        // The first byte and the text with its zero must fit the payload buffer. This is tested
        // before anything is copied, and a failure ends the whole process.
        if (length + 1 > 3LL * buflen - 2) {
            fputs("lsgen: badly configured work buflen\n", stderr);
            exit(1);
        }
        int total = (int)length + 1; // with the zero byte
        // An even first byte marks a plain payload. "ab" with its zero has a total of 3, rounded
        // up to 4. Only the parity is used by decodeLine, so losing the higher bits of a long
        // total does no harm.
        payload[0] = (unsigned char)(total % 2 == 0 ? total : total + 1);
        memcpy(payload + 1, line, (size_t)total);
        n = total + 1;
    } else {
        long long total = length + 1;
        // An odd first byte marks a packed payload. A total of 1000 becomes 1001, whose low eight
        // bits are 233, still odd.
        payload[0] = (unsigned char)((total % 2 == 1 ? total : total + 1) & 0xFF);
        if (length > 0x7FFFFFFF)
            return -1;
        // The zero byte is not packed, unlike in the plain form; decodeLine writes its own
        // terminator.
        int packed = lzwPack(payload + 1, 3 * buflen - 1, (const unsigned char*)line, (int)length);
        if (packed < 0) {
            // The peer receives an empty line.
            if (outSize < 2)
                return -1;
            out[0] = '\n';
            out[1] = 0;
            return 1;
        }
        n = packed + 1;
    }
    int m = 0;
    scrambleLine(payload, n, WIRE_KEY, rpcWork.scrambleOut, &m, 3 * buflen - 1);
    // This is m * 4 / 3 rounded up, matching the unpadded ending: 1, 2 and 3 bytes need 2, 3 and 4
    // symbols. The 1 added below is for the terminator.
    long long symbols = ((long long)m * 4 + 2) / 3;
    if (symbols + 1 > outSize)
        return -1;
    return encodeText64(rpcWork.scrambleOut, m, out);
}

static int isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

int decodeLine(char* text, char* out, int outSize)
{
    if (!out || outSize < 1)
        return 0;
    out[0] = 0;
    if (!lineCodecReady() || !text)
        return 0;
    size_t length = strlen(text);
    // Both tests look at the text as received.
    int cutLast = length >= 1 && isLineEnd(text[length - 1]);
    int cutSecond = length >= 2 && isLineEnd(text[length - 2]);
    // The two-byte ending is tested first: "abc\r\n" loses two characters, "abc\n" one.
    if (cutSecond)
        length -= 2;
    else if (cutLast)
        length -= 1;
    // The caller's text is shortened in place, so it must be writable.
    text[length] = 0;

    int room = 3 * rpcWork.buflen;
    int n = decodeSymbols((const unsigned char*)text, length, rpcWork.scrambleIn, room);
    int m = 0;
    unscrambleLine(rpcWork.scrambleIn, n, WIRE_KEY, rpcWork.payloadBuf, &m, room);
    if (m <= 0) {
        fprintf(stderr, "LSRPC: too short:[%s]\n", text);
        return 0;
    }
    const unsigned char* payload = rpcWork.payloadBuf;
    // A byte of 128 or more is negative here and an odd one leaves -1, so the test compares with 0
    // and not with 1. 233 is read as -23 and goes to the unpacking.
    if ((signed char)payload[0] % 2 == 0) {
        // The count takes in the zero byte that encodeLine puts behind a plain text, so "ab" laid
        // out that way returns 3. The packed branch returns the text's length alone.
        int count = m - 1;
        if (count > outSize - 1)
            return 0;
        memcpy(out, payload + 1, (size_t)count);
        out[count] = 0;
        return count;
    }
    // One byte of out is held back for the terminator.
    int capacity = rpcWork.buflen < outSize - 1 ? rpcWork.buflen : outSize - 1;
    int count = lzwUnpack((unsigned char*)out, capacity, payload + 1, m - 1);
    if (count <= 0) {
        out[0] = 0;
        return 0;
    }
    out[count] = 0;
    return count;
}

// ------------------------------------------------------------ tokens

void parseLine(char* text)
{
    if (!lineCodecReady())
        return;
    // The tokens point into this buffer and are not copies: they last until the next parseLine or
    // sendLine. When decoding fails the line is empty, which leaves no tokens.
    char* line = rpcWork.textBuf;
    decodeLine(text, line, 3 * rpcWork.buflen);
    cutLineIntoTokens(line);
}

void cutLineIntoTokens(char* line)
{
    if (!lineCodecReady() || !line)
        return;
    int limit = rpcWork.buflen - 1; // tokens kept, leaving room for the null pointer
    int count = 0;
    // The end is taken before any zero is written; afterwards strlen would stop at the first
    // token.
    char* end = line + strlen(line);
    if (line[0] && limit > 0)
        rpcWork.tokens[count++] = line;
    // Every blank ends a token and starts the next (while there is room
    // for it); CR and LF only end one.
    for (char* p = line; (p = (char*)memchr(p, ' ', (size_t)(end - p))) != nullptr;) {
        *p++ = 0;
        // Beyond the limit, blanks are still turned into zeros, so the last token kept ends where
        // it should. Two blanks in a row give an empty token, which holds the place of an empty
        // string argument.
        if (count < limit)
            rpcWork.tokens[count++] = p;
    }
    static const char LINE_ENDS[2] = {'\r', '\n'};
    // What follows a CR or LF inside a token can no longer be reached: "ab\ncd" leaves only "ab".
    for (char c : LINE_ENDS)
        for (char* p = line; (p = (char*)memchr(p, c, (size_t)(end - p))) != nullptr;)
            *p++ = 0;
    rpcWork.tokens[count] = nullptr;
    rpcWork.tokenCount = count;
}

const char* tokenAt(int k)
{
    // A missing argument is null here, and tokenToInt and tokenToString turn that into 0 and an
    // empty text, so a short message needs no separate check.
    if (!lineCodecReady() || k < 0 || k >= rpcWork.tokenCount)
        return nullptr;
    return rpcWork.tokens[k];
}

void copyTokenOrEmpty(char* dst, int size)
{
    // Token 0 is the first word of the line, where a call line has its name.
    copyStringBounded(dst, tokenAt(0), size);
}

int tokenToInt(const char* token)
{
    if (!token)
        return 0;
    return decodeBase62Arg(token);
}

const char* tokenToString(const char* token)
{
    if (!lineCodecReady())
        return "";
    if (!token) {
        rpcWork.escapeBuf[0] = 0;
        return rpcWork.escapeBuf;
    }
    // The text lands in the shared escapeBuf, so a second string argument overwrites the first.
    // Copy each one, for instance with storeStringArg, before converting the next or formatting a
    // string.
    return unescapeArgText(token);
}
