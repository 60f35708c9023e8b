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

// Big5 as the client reads it: the Windows table, except that its private
// codes for the extension characters (circled digits, kana and the like)
// read as those characters from the wider Hong Kong table, as the fonts
// draw them.
uint32_t big5Extension(const char* bytes, size_t length, uint32_t code)
{
    if (!privateUse(code) || length != 2)
        return code;
    iconv_t wide = keptConverter(&WideBig5Decoder, "UTF-32LE", "BIG5-HKSCS");
    if (wide == (iconv_t)-1)
        return code;
    uint32_t other;
    if (decodeOne(wide, bytes, length, &other) && !privateUse(other))
        return other;
    return code;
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

// Whether bytes read back in Big5 as exactly the one character code.
bool big5ReadsBackAs(const char* bytes, size_t length, uint32_t code)
{
    iconv_t cd = keptConverter(&Decoders[codePageSlot(CP_BIG5)], "UTF-32LE", "CP950");
    if (cd == (iconv_t)-1)
        return false;
    uint32_t got;
    if (!decodeOne(cd, bytes, length, &got))
        return false;
    return big5Extension(bytes, length, got) == code;
}

// The bytes of code in the code page toCp (room for 8 bytes); 0 when it has
// no counterpart there. A double-byte code page gets one byte below 0x80 or
// a lead byte and its second: the client takes every byte of 0x80 or more
// for a lead byte, so a single high byte (GBK's euro sign) would swallow the
// byte after it. Big5 falls back to the wider Hong Kong table for the
// extension characters the Windows table leaves out, and takes a character
// only when it reads back as itself, so the client and the server read
// every Big5 text it writes as it was typed.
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
    }
    bool whole = (n == 1 && (unsigned char)out[0] < 0x80) || (n == 2 && (unsigned char)out[0] >= 0x80);
    if (!whole)
        return 0;
    if (toCp == CP_BIG5 && n == 2 && !big5ReadsBackAs(out, n, code))
        return 0;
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
        uint32_t code = 0;
        if (length == 0 || !decodeOne(decoder, one, length, &code)) {
            out[written] = '\0';
            return -1;
        }
        if (fromCp == CP_BIG5)
            code = big5Extension(one, length, code);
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
