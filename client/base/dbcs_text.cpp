/*
 * Measures, searches and copies text that mixes one-byte and two-byte characters. The second byte
 * of a pair can look like an ordinary single-byte character, so the functions walk from the start
 * of the text, a whole character at a time, instead of judging a byte by itself. The copying
 * functions build on the same walk to find where a text may be cut.
 */
#include "base/dbcs_text.h"

#include <cstring>

int getCharByteCount(int byte)
{
    return (byte & 0xFF) >= 0x80 ? 2 : 1;
}

int getPrefixLastCharKind(const char* text, int n)
{
    if (text == nullptr)
        return 0;
    int kind = 0;
    int i = 0;
    while (i < n && text[i] != '\0') {
        if ((unsigned char)text[i] >= 0x80) {
            // The limit counts as an end too: the bytes B0 A1 with n = 1 give 3, with n = 2 they
            // give 2.
            if (i + 1 >= n || text[i + 1] == '\0')
                return 3;
            kind = 2;
            i += 2;
        } else {
            kind = 1;
            i += 1;
        }
    }
    return kind;
}

int getLastCharKind(const char* text)
{
    return getPrefixLastCharKind(text, text ? (int)strlen(text) : 0);
}

int checkCharBoundary(const char* text, int n)
{
    if (text == nullptr || n < 0)
        return 0;
    int i = 0;
    while (i < n) {
        if (text[i] == '\0')
            return 0;
        int size = getCharByteCount((unsigned char)text[i]);
        // For the bytes 41 B0 A1, n = 2 stops here and gives 2, while n = 1 leaves the loop and
        // gives 1.
        if (size == 2 && i + 1 == n)
            return text[i + 1] != '\0' ? 2 : 0;
        i += size;
    }
    return (unsigned char)text[n] >= 0x80 ? 1 : 0;
}

const char* findCharDbcs(const char* text, int character)
{
    if (text == nullptr)
        return nullptr;
    for (const char* p = text; *p != '\0';) {
        unsigned char c = (unsigned char)*p;
        if (c >= 0x80) {
            if (p[1] == '\0')
                return nullptr;
            // The size test keeps a single-byte search from matching inside a pair. The lead byte
            // is at p, one before the returned pointer.
            if (character >= 0x100 && c == ((character >> 8) & 0xFF) && (unsigned char)p[1] == (character & 0xFF))
                return p + 1;
            p += 2;
        } else {
            if (character < 0x100 && c == character)
                return p;
            p += 1;
        }
    }
    return nullptr;
}

int cutTextLength(const char* text, int maxBytes)
{
    if (text == nullptr || maxBytes <= 0)
        return 0;
    int i = 0;
    while (i < maxBytes && text[i] != '\0') {
        int size = getCharByteCount((unsigned char)text[i]);
        // For 41 B0 A1 and a limit of 2 the pair does not fit, so the result is 1.
        if (size == 2 && (i + 1 >= maxBytes || text[i + 1] == '\0'))
            break;
        i += size;
    }
    return i;
}

int copyTextField(char* dst, int dstSize, const char* src, int srcSize)
{
    if (dst == nullptr || dstSize <= 0)
        return 0;
    int limit = dstSize - 1;
    // A zero or negative srcSize ends up as a length of 0, and dst becomes an empty string.
    if (srcSize < limit)
        limit = srcSize;
    int n = src ? cutTextLength(src, limit) : 0;
    if (n > 0)
        memmove(dst, src, (size_t)n);
    dst[n] = '\0';
    return n;
}

int containsReservedChar(const char* text)
{
    for (const unsigned char* p = (const unsigned char*)text; *p != 0; ++p) {
        // Skipping the pair keeps a second byte of 5C from being taken for a backslash.
        if (*p >= 0x81) {
            if (p[1] == 0)
                break;
            ++p;
            continue;
        }
        if (*p == '\\' || *p == '|')
            return 1;
    }
    return 0;
}

void copyCutOnCharacter(char* dst, int size, const char* text)
{
    int n = 0;
    while (text[n] != '\0') {
        int step = (unsigned char)text[n] >= 0x80 ? 2 : 1;
        if (step == 2 && text[n + 1] == '\0')
            break;
        // One byte is kept for the terminator: size 4 and the bytes 41 42 B0 A1 copy only 41 42.
        if (n + step > size - 1)
            break;
        n += step;
    }
    memcpy(dst, text, (size_t)n);
    // Written even when nothing was copied, so size must be at least 1.
    dst[n] = '\0';
}

void storeServerName(char* dst, int size, const char* name)
{
    if ((int)strlen(name) > size - 1)
        name = "???";
    // The replacement is cut as well: a field of 3 bytes receives only two question marks.
    copyCutOnCharacter(dst, size, name);
}
