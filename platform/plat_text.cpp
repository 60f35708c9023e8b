// Code-page conversion through the C library's iconv, and the literal table.
#include "plat_text.h"

#include <cerrno>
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

// The byte length of the character at the start of text in code page cp.
size_t oneCharacterLength(int cp, const unsigned char* text, size_t left)
{
    size_t n = 1;
    if (cp == CP_UTF8)
        n = text[0] >= 0xF0 ? 4 : text[0] >= 0xE0 ? 3 : text[0] >= 0xC0 ? 2 : 1;
    else if (text[0] >= 0x80)
        n = 2;
    return n <= left ? n : 0;
}

// The converters, one per pair of code pages, opened on first use and kept:
// opening one loads the C library's conversion module anew each time, which
// at start-up (hundreds of texts) costs more than the conversions. A lock
// keeps a converter to one caller at a time.
enum { CODE_PAGES = 4 };
std::mutex ConvertersLock;
iconv_t Converters[CODE_PAGES][CODE_PAGES];
bool ConverterTried[CODE_PAGES][CODE_PAGES];
iconv_t WideBig5[CODE_PAGES];   // into the Hong Kong table, from each code page
bool WideBig5Tried[CODE_PAGES];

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
iconv_t keptConverter(iconv_t* slot, bool* tried, const char* to, const char* from)
{
    if (!*tried) {
        *tried = true;
        *slot = iconv_open(to, from);
    }
    if (*slot != (iconv_t)-1)
        iconv(*slot, nullptr, nullptr, nullptr, nullptr);
    return *slot;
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
    const char* to = iconvName(toCp);
    if (from == nullptr || to == nullptr)
        return -1;
    if (inLen < 0)
        inLen = (int)strlen(in);

    int fromSlot = codePageSlot(fromCp);
    int toSlot = codePageSlot(toCp);
    std::lock_guard<std::mutex> hold(ConvertersLock);
    iconv_t cd = keptConverter(&Converters[fromSlot][toSlot], &ConverterTried[fromSlot][toSlot], to, from);
    if (cd == (iconv_t)-1)
        return -1;
    char* src = const_cast<char*>(in);
    size_t srcLeft = (size_t)inLen;
    char* dst = out;
    size_t dstLeft = (size_t)outSize - 1;
    int result = 0;
    // Big5's extension characters (circled digits and the like) that the
    // Windows table leaves out are written one at a time from the wider
    // Hong Kong table, which holds them at their usual codes.
    while (srcLeft > 0) {
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (r == (size_t)-1 && errno == EILSEQ && toCp == CP_BIG5) {
            iconv_t wide = keptConverter(&WideBig5[fromSlot], &WideBig5Tried[fromSlot], "BIG5-HKSCS", from);
            size_t one = oneCharacterLength(fromCp, (const unsigned char*)src, srcLeft);
            size_t oneLeft = one;
            if (wide != (iconv_t)-1 && one > 0 && iconv(wide, &src, &oneLeft, &dst, &dstLeft) != (size_t)-1 &&
                oneLeft == 0) {
                srcLeft -= one;
                continue;
            }
        }
        if (r == (size_t)-1) {
            // EILSEQ / EINVAL: bad or cut input; E2BIG: output full. iconv
            // stops before the character it could not take, so what is in
            // out is whole characters.
            result = -1;
            break;
        }
    }
    *dst = '\0';
    return result < 0 ? -1 : (int)(dst - out);
}

int platConvertTextMarked(int fromCp, int toCp, const char* in, int inLen, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    out[0] = '\0';
    if (in == nullptr)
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
