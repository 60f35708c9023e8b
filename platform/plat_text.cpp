// Code-page conversion through the C library's iconv, and the literal table.
//
// A text is taken apart into characters as everywhere in the client, each
// read on its own by a decoder (its code page into UTF-32) and written on
// its own by an encoder (UTF-32 into the target code page), the encoder's
// held-back output flushed. So a fault is always found at the character it
// belongs to: the C library's Korean decoder takes some undefined pairs and
// the character after them before it reports the fault, and the wider Big5
// encoder holds letters such as Ê back, waiting for a combining mark.
#include "plat_text.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <mutex>

namespace {

const char* iconvName(int cp)
{
    switch (cp) {
    case CP_GBK: return "GBK";
    case CP_949: return "CP949";
    case CP_BIG5: return "CP950";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
    }
}

// The byte length of the character at the start of text in code page cp;
// 0 when the text is empty or ends inside the character.
size_t oneCharacterLength(int cp, const unsigned char* text, size_t left)
{
    if (left == 0)
        return 0;
    size_t n = 1;
    if (cp == CP_UTF8)
        n = text[0] >= 0xF0 ? 4 : text[0] >= 0xE0 ? 3 : text[0] >= 0xC0 ? 2 : 1;
    else if (text[0] >= 0x80)
        n = 2;
    return n <= left ? n : 0;
}

// The converters, opened on first use and kept: opening one loads the C
// library's conversion module anew each time, which at start-up (hundreds
// of texts) costs more than the conversions. A lock keeps them to one
// caller at a time.
enum { CODE_PAGES = 4 };

struct KeptConverter {
    iconv_t cd;
    bool tried;
};

std::mutex ConvertersLock;
KeptConverter Decoders[CODE_PAGES];   // each code page into UTF-32
KeptConverter Encoders[CODE_PAGES];   // UTF-32 into each code page
KeptConverter WideBig5Decoder;        // the Hong Kong table into UTF-32
KeptConverter WideBig5Encoder;        // UTF-32 into the Hong Kong table

int codePageSlot(int cp)
{
    switch (cp) {
    case CP_GBK: return 0;
    case CP_949: return 1;
    case CP_BIG5: return 2;
    case CP_UTF8: return 3;
    default: return -1;
    }
}

// The kept converter, reset to its first state; (iconv_t)-1 when there is none.
iconv_t keptConverter(KeptConverter* k, const char* to, const char* from)
{
    if (!k->tried) {
        k->tried = true;
        k->cd = iconv_open(to, from);
    }
    if (k->cd != (iconv_t)-1)
        iconv(k->cd, nullptr, nullptr, nullptr, nullptr);
    return k->cd;
}

bool privateUse(uint32_t code)
{
    return code >= 0xE000 && code <= 0xF8FF;
}

// Reads the one character in bytes (its whole length) into *code; false
// when the bytes are not exactly one character of the decoder's code page.
bool decodeOne(iconv_t cd, const char* bytes, size_t length, uint32_t* code)
{
    unsigned char one[8];
    char* src = const_cast<char*>(bytes);
    size_t left = length;
    char* dst = (char*)one;
    size_t dstLeft = sizeof one;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &left, &dst, &dstLeft) == (size_t)-1 || left != 0 || dstLeft != sizeof one - 4)
        return false;
    *code = (uint32_t)one[0] | (uint32_t)one[1] << 8 | (uint32_t)one[2] << 16 | (uint32_t)one[3] << 24;
    return true;
}

// Which character a Big5 pair is, with the lock held (see platBig5Character).
uint32_t big5Read(const char* pair)
{
    iconv_t windows = keptConverter(&Decoders[codePageSlot(CP_BIG5)], "UTF-32LE", "CP950");
    uint32_t code = 0;
    bool read = windows != (iconv_t)-1 && decodeOne(windows, pair, 2, &code);
    if (read && !privateUse(code))
        return code;
    iconv_t wide = keptConverter(&WideBig5Decoder, "UTF-32LE", "BIG5-HKSCS");
    uint32_t other;
    if (wide != (iconv_t)-1 && decodeOne(wide, pair, 2, &other) && !privateUse(other))
        return other;
    return read ? code : 0;
}

// Whether the Windows table holds the pair (as a character or a private code).
bool big5WindowsPair(const char* pair)
{
    iconv_t windows = keptConverter(&Decoders[codePageSlot(CP_BIG5)], "UTF-32LE", "CP950");
    uint32_t code;
    return windows != (iconv_t)-1 && decodeOne(windows, pair, 2, &code);
}

// Writes code with the encoder cd into out (room for 8 bytes), flushing
// what the encoder holds back. Returns the bytes written, 0 when the code
// page has no such character.
size_t encodeOne(iconv_t cd, uint32_t code, char* out)
{
    unsigned char in[4] = {(unsigned char)code, (unsigned char)(code >> 8), (unsigned char)(code >> 16),
                           (unsigned char)(code >> 24)};
    char* src = (char*)in;
    size_t srcLeft = sizeof in;
    char* dst = out;
    size_t dstLeft = 8;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == (size_t)-1 || srcLeft != 0)
        return 0;
    if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == (size_t)-1)
        return 0;
    return 8 - dstLeft;
}

// The bytes of code in the code page toCp (room for 8 bytes); 0 when it has
// no counterpart there. A double-byte code page gets one byte below 0x80 or
// a lead byte and its second: the client takes every byte of 0x80 or more
// for a lead byte, so a single high byte (GBK's euro sign) would swallow the
// byte after it. Big5 is written only in the Windows table's pairs, which
// the server reads too: the extension characters (circled digits, kana)
// that it holds at private codes are written at those pairs, as the Hong
// Kong table places them, and a pair is taken only when the client reads it
// back as the very character.
size_t encodeCharacter(int toCp, uint32_t code, char* out)
{
    iconv_t cd = keptConverter(&Encoders[codePageSlot(toCp)], iconvName(toCp), "UTF-32LE");
    if (cd == (iconv_t)-1)
        return 0;
    size_t n = encodeOne(cd, code, out);
    if (toCp == CP_UTF8)
        return n;
    if (n == 0 && toCp == CP_BIG5) {
        iconv_t wide = keptConverter(&WideBig5Encoder, "BIG5-HKSCS", "UTF-32LE");
        if (wide != (iconv_t)-1)
            n = encodeOne(wide, code, out);
        if (n == 2 && !big5WindowsPair(out))
            return 0;
    }
    bool whole = (n == 1 && (unsigned char)out[0] < 0x80) || (n == 2 && (unsigned char)out[0] >= 0x80);
    if (!whole)
        return 0;
    if (toCp == CP_BIG5 && n == 2 && big5Read(out) != code)
        return 0;
    return n;
}

// Our own best fit for typed text, as a Windows code page writes a
// character its table lacks in the form of a like character it holds. Two
// rules, tried in order after the character itself:
// - the full-width and half-width forms (U+FF01..U+FFEE) and their ordinary
//   counterparts stand in for each other: £ ¥ ¢ ¬ ¦ ¯ ₩ as their full-width
//   forms (Big5 A2 47 for £), full-width ASCII, half-width kana, Hangul
//   letters and symbols as their ordinary forms (the half-width sound marks
//   as the spacing ones); ASCII itself is in every code page;
// - a few marks as the like mark a table holds: • as ‧ (Big5 A1 45) or ·,
//   ‾ as ¯ (Big5 A1 C2) or ￣.
// The counterpart of each form from U+FF5F on (0: none).
const uint16_t WidthForms[0xFFEE - 0xFF5F + 1] = {
    0x2985, 0x2986, 0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2,   // FF5F
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7,   // FF67
    0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,   // FF6F
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB,   // FF77
    0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB,   // FF7F
    0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB,   // FF87
    0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8,   // FF8F
    0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B,   // FF97
    0x309C, 0x3164, 0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136,   // FF9F
    0x3137, 0x3138, 0x3139, 0x313A, 0x313B, 0x313C, 0x313D, 0x313E,   // FFA7
    0x313F, 0x3140, 0x3141, 0x3142, 0x3143, 0x3144, 0x3145, 0x3146,   // FFAF
    0x3147, 0x3148, 0x3149, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E,   // FFB7
    0x0000, 0x0000, 0x0000, 0x314F, 0x3150, 0x3151, 0x3152, 0x3153,   // FFBF
    0x3154, 0x0000, 0x0000, 0x3155, 0x3156, 0x3157, 0x3158, 0x3159,   // FFC7
    0x315A, 0x0000, 0x0000, 0x315B, 0x315C, 0x315D, 0x315E, 0x315F,   // FFCF
    0x3160, 0x0000, 0x0000, 0x3161, 0x3162, 0x3163, 0x0000, 0x0000,   // FFD7
    0x0000, 0x00A2, 0x00A3, 0x00AC, 0x00AF, 0x00A6, 0x00A5, 0x20A9,   // FFDF
    0x0000, 0x2502, 0x2190, 0x2191, 0x2192, 0x2193, 0x25A0, 0x25CB,   // FFE7
};

struct LikeMark {
    uint32_t code;
    uint32_t like[2];
};

const LikeMark LikeMarks[] = {
    {0x2022, {0x2027, 0x00B7}},   // • as ‧ or ·
    {0x203E, {0x00AF, 0xFFE3}},   // ‾ as ¯ or ￣
};

// The characters that stand in for code, in the order tried; the count.
int bestFits(uint32_t code, uint32_t* fits)
{
    int n = 0;
    if (code >= 0xFF01 && code <= 0xFF5E)
        fits[n++] = code - 0xFEE0;
    else if (code >= 0xFF5F && code <= 0xFFEE && WidthForms[code - 0xFF5F] != 0)
        fits[n++] = WidthForms[code - 0xFF5F];
    else
        for (int i = 0; i < (int)(sizeof WidthForms / sizeof WidthForms[0]); ++i)
            if (WidthForms[i] == code) {
                fits[n++] = 0xFF5F + (uint32_t)i;
                break;
            }
    for (const LikeMark& m : LikeMarks)
        if (m.code == code)
            for (uint32_t like : m.like)
                fits[n++] = like;
    return n;
}

} // namespace

int platConvertText(int fromCp, int toCp, const char* in, int inLen, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return -1;
    out[0] = '\0';
    if (in == nullptr)
        return -1;
    const char* from = iconvName(fromCp);
    if (from == nullptr || iconvName(toCp) == nullptr)
        return -1;
    if (inLen < 0)
        inLen = (int)strlen(in);

    std::lock_guard<std::mutex> hold(ConvertersLock);
    iconv_t decoder = keptConverter(&Decoders[codePageSlot(fromCp)], "UTF-32LE", from);
    if (decoder == (iconv_t)-1)
        return -1;
    size_t written = 0;
    size_t room = (size_t)outSize - 1;
    for (size_t at = 0; at < (size_t)inLen;) {
        // The text is taken apart as everywhere in the client (a byte of
        // 0x80 or more starts a two-byte character), each character read on
        // its own: a character cut by the text's end or not of the code page
        // ends the text there.
        const char* one = in + at;
        size_t length = oneCharacterLength(fromCp, (const unsigned char*)one, (size_t)inLen - at);
        // A Big5 pair is read as everywhere in the client (big5Read).
        uint32_t code = 0;
        bool read = length == 2 && fromCp == CP_BIG5 ? (code = big5Read(one)) != 0
                                                     : length != 0 && decodeOne(decoder, one, length, &code);
        if (!read) {
            out[written] = '\0';
            return -1;
        }
        // Characters are written whole or not at all: a character the
        // target lacks (or one that does not fit) ends the text there.
        char bytes[8];
        size_t n = encodeCharacter(toCp, code, bytes);
        if (n == 0 || n > room - written) {
            out[written] = '\0';
            return -1;
        }
        memcpy(out + written, bytes, n);
        written += n;
        at += length;
    }
    out[written] = '\0';
    return (int)written;
}

int platConvertTextMarked(int fromCp, int toCp, const char* in, int inLen, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    out[0] = '\0';
    // A code page the client does not know has no characters to mark.
    if (in == nullptr || iconvName(fromCp) == nullptr || iconvName(toCp) == nullptr)
        return 0;
    if (inLen < 0)
        inLen = (int)strlen(in);
    // The common case: the whole text has its counterpart.
    int whole = platConvertText(fromCp, toCp, in, inLen, out, outSize);
    if (whole >= 0)
        return whole;
    // Character by character, each fault as "?".
    int written = 0;
    for (int i = 0; i < inLen;) {
        size_t n = oneCharacterLength(fromCp, (const unsigned char*)in + i, (size_t)(inLen - i));
        if (n == 0)
            n = (size_t)(inLen - i);   // a character cut by the text's end
        char one[8];
        int got = platConvertText(fromCp, toCp, in + i, (int)n, one, (int)sizeof one);
        if (got <= 0) {
            one[0] = '?';
            got = 1;
        }
        if (written + got > outSize - 1)
            break;
        memcpy(out + written, one, (size_t)got);
        written += got;
        i += (int)n;
    }
    out[written] = '\0';
    return written;
}

uint32_t platBig5Character(unsigned char lead, unsigned char trail)
{
    const char pair[2] = {(char)lead, (char)trail};
    std::lock_guard<std::mutex> hold(ConvertersLock);
    return big5Read(pair);
}

int platTypedCharacter(int toCp, const char* utf8, int len, char* out)
{
    if (out == nullptr || utf8 == nullptr || iconvName(toCp) == nullptr)
        return 0;
    std::lock_guard<std::mutex> hold(ConvertersLock);
    iconv_t decoder = keptConverter(&Decoders[codePageSlot(CP_UTF8)], "UTF-32LE", "UTF-8");
    uint32_t code;
    size_t length = oneCharacterLength(CP_UTF8, (const unsigned char*)utf8, len > 0 ? (size_t)len : 0);
    if (decoder == (iconv_t)-1 || length == 0 || length != (size_t)len || !decodeOne(decoder, utf8, length, &code))
        return 0;
    size_t n = encodeCharacter(toCp, code, out);
    uint32_t fits[4];
    for (int i = 0, count = bestFits(code, fits); n == 0 && i < count; ++i)
        n = encodeCharacter(toCp, fits[i], out);
    if (n == 0) {
        out[0] = '?';
        n = 1;
    }
    return (int)n;
}

const char* resolveCodePageText(CodePageText* entry)
{
    if (entry->bytes != nullptr)
        return entry->bytes;
    size_t inLen = strlen(entry->utf8);
    // A code-page text is never longer than its UTF-8 form plus the NUL.
    int size = (int)inLen + 1;
    char* buffer = (char*)malloc((size_t)size);
    int n = buffer ? platConvertText(CP_UTF8, entry->codePage, entry->utf8, (int)inLen, buffer, size) : -1;
    if (n < 0) {
        free(buffer);
        entry->failed = 1;
        entry->length = 1;
        entry->bytes = "?";
    } else {
        entry->length = n;
        entry->bytes = buffer;
    }
    return entry->bytes;
}

extern "C" {
extern CodePageText __start_tovi_cp_text[] __attribute__((weak));
extern CodePageText __stop_tovi_cp_text[] __attribute__((weak));
}

int platEachTextLiteral(void (*fn)(const CodePageText* entry, void* user), void* user)
{
    int failures = 0;
    if (__start_tovi_cp_text == nullptr)
        return 0;
    for (CodePageText* e = __start_tovi_cp_text; e < __stop_tovi_cp_text; ++e) {
        resolveCodePageText(e);
        if (e->failed)
            ++failures;
        if (fn)
            fn(e, user);
    }
    return failures;
}
