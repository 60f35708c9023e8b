/*
 * Picks single fields out of delimited message text and converts them to text, decimal or base-62
 * numbers. The token readers walk to field n with skipToNextField, copy it with copyFieldText and,
 * for numbers, decode the copy, so the source text is left unchanged. The escape functions replace
 * line feed, comma, bar and backslash by two-byte escapes, and the unescape functions reverse that
 * in place. The field walkers and escape functions step over a lead byte together with its second
 * byte, so that a second byte equal to a delimiter or backslash is not taken for one.
 */
#include "net/payload_fields.h"

#include <climits>
#include <cstdint>
#include <cstring>

enum {
    // Numbers are read from at most this many bytes of their field.
    NUMBER_FIELD_SIZE = 127,
};

static inline int isLeadByte(unsigned char c)
{
    return c >= 0x80;
}

const char* skipToNextField(const char* text, char delim)
{
    if (!text)
        return nullptr;
    const unsigned char* p = (const unsigned char*)text;
    while (*p) {
        if (isLeadByte(*p)) {
            // Stepping two bytes here would pass the terminator and read beyond the text.
            if (!p[1])
                return nullptr;
            p += 2;
            continue;
        }
        if (*p == (unsigned char)delim)
            return (const char*)(p + 1);
        ++p;
    }
    return nullptr;
}

int isFieldFollowed(const char* text, char delim, int n)
{
    const char* p = text;
    // Field n is followed by another when n delimiters can be passed: for n = 1, "a|b" and "a|"
    // give 1, while "a" gives 0.
    for (int i = 0; i < n && p != nullptr; ++i)
        p = skipToNextField(p, delim);
    return p != nullptr;
}

// The index i serves both src and dst, since bytes are copied one for one. The return value tells
// why the copy stopped: 0 only at a delimiter, 1 otherwise.
int copyFieldText(const char* src, char delim, int size, char* dst)
{
    if (size <= 0) {
        dst[0] = 0;
        return 1;
    }
    const unsigned char* p = (const unsigned char*)src;
    int i = 0;
    for (;;) {
        // A pair is copied whole only when i + 1 is below size, so i never passes size and the
        // terminator lands at dst[size] at the latest. This is why dst needs size + 1 bytes.
        if (i >= size) {
            dst[size] = 0;
            return 1;
        }
        unsigned char c = p[i];
        if (!c) {
            dst[i] = 0;
            return 1;
        }
        if (isLeadByte(c)) {
            dst[i] = (char)c;
            if (i + 1 >= size || !p[i + 1]) {
                // The pair does not fit, or the text ends after the lead.
                dst[i + 1] = 0;
                // With size 4 and a lead byte at i = 3, the lead goes to dst[3] and the terminator
                // to dst[4].
                return 1;
            }
            dst[i + 1] = (char)p[i + 1];
            i += 2;
            continue;
        }
        if (c == (unsigned char)delim) {
            dst[i] = 0;
            return 0;
        }
        dst[i++] = (char)c;
    }
}

int getStringToken(const char* text, char delim, int n, int size, char* out)
{
    const char* p = text;
    // Field n lies behind n - 1 delimiters: for "a|b|c" and n = 3, two skips reach "c", and the
    // copy returns 1 because the text ends there.
    for (int k = 1; p && k < n; ++k)
        p = skipToNextField(p, delim);
    if (!p) {
        out[0] = 0;
        return 1;
    }
    return copyFieldText(p, delim, size, out);
}

// The decimal reading of the C library's atoi, saturating where the number
// does not fit (atoi's behaviour there is undefined).
static int decimalValue(const char* text)
{
    const unsigned char* p = (const unsigned char*)text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    int negative = 0;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Clamping after each digit keeps value * 10 within long long however many digits follow.
        // The limit is one above INT_MAX so that a negative number can reach INT_MIN:
        // "-3000000000" is held at 2147483648 and becomes -2147483648.
        if (value > (long long)INT_MAX + 1)
            value = (long long)INT_MAX + 1;
    }
    if (negative)
        value = -value;
    // Only a positive number can still be one too large here.
    if (value > INT_MAX)
        value = INT_MAX;
    return (int)value;
}

// The result -1 stands for an empty or missing field as well as for a field holding "-1";
// tryGetIntegerToken tells the two apart.
int getIntegerToken(const char* text, char delim, int n)
{
    char field[NUMBER_FIELD_SIZE + 1];
    getStringToken(text, delim, n, NUMBER_FIELD_SIZE, field);
    if (!field[0])
        return -1;
    return decimalValue(field);
}

// The result 2 covers a missing field too, since getStringToken leaves the copy empty for it. A
// null value only tests whether the field has content.
int tryGetIntegerToken(const char* text, char delim, int n, int* value)
{
    char field[NUMBER_FIELD_SIZE + 1];
    int result = getStringToken(text, delim, n, NUMBER_FIELD_SIZE, field);
    if (!field[0])
        return 2;
    if (value)
        *value = decimalValue(field);
    return result;
}

int getBase62Token(const char* text, char delim, int n)
{
    char field[NUMBER_FIELD_SIZE + 1];
    getStringToken(text, delim, n, NUMBER_FIELD_SIZE, field);
    if (!field[0])
        return -1;
    return decodeBase62(field);
}

// Digits run 0-9, a-z (10 to 35), A-Z (36 to 61), so case matters: "1A" is 1 * 62 + 36 = 98. The
// sum is unsigned, which makes the wrap at 32 bits well defined.
int decodeBase62(const char* text)
{
    if (!text)
        return 0;
    uint32_t value = 0;
    int negative = 0;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        unsigned char c = *p;
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 10u;
        else if (c >= 'A' && c <= 'Z')
            digit = c - 'A' + 36u;
        else if (c == '-') {
            // The sign takes a digit place: "-1A" gives -98 because the leading 0 adds nothing,
            // but "1-" gives -62.
            digit = 0;
            negative = 1;
        } else
            return 0;
        value = value * 62u + digit;
    }
    if (negative)
        value = 0u - value;
    return (int)value;
}

int unescapeLetter(int c)
{
    // These letters must mirror the switch in escapeText, or text would not survive the round
    // trip. An unknown letter stands for itself, so "\q" becomes "q".
    switch (c) {
    case 'n':
        return '\n';
    case 'c':
        return ',';
    case 'z':
        return '|';
    case 'y':
        return '\\';
    default:
        return c;
    }
}

char* unescapeText(char* text)
{
    if (!text)
        return text;
    unsigned char* r = (unsigned char*)text;
    // The write position never passes the read position, because an escape shrinks from two bytes
    // to one and everything else keeps its length.
    unsigned char* w = r;
    while (*r) {
        if (isLeadByte(*r)) {
            // One double-byte character: its second byte may be a backslash
            // and must not start an escape.
            *w++ = *r++;
            if (!*r)
                break;
            *w++ = *r++;
            continue;
        }
        if (*r == '\\') {
            ++r;
            if (!*r)
                break;
            *w++ = (unsigned char)unescapeLetter(*r++);
            continue;
        }
        *w++ = *r++;
    }
    *w = 0;
    return text;
}

int escapeText(const char* text, char* dst, int size)
{
    // Without room for even a terminator, dst is left untouched.
    if (!dst || size <= 0)
        return 0;
    int w = 0;
    const unsigned char* p = (const unsigned char*)(text ? text : "");
    while (*p) {
        // One piece is the smallest unit written: a plain byte, a double-byte pair or an escape.
        char piece[2];
        int length = 1;
        if (isLeadByte(*p)) {
            // A lone lead byte at the end is dropped, as the unescaped
            // replies drop it: kept, it would take the byte after it.
            if (!p[1])
                break;
            piece[0] = (char)p[0];
            piece[1] = (char)p[1];
            length = 2;
        } else {
            switch (*p) {
            case '\n':
                piece[1] = 'n';
                length = 2;
                break;
            case ',':
                piece[1] = 'c';
                length = 2;
                break;
            case '|':
                piece[1] = 'z';
                length = 2;
                break;
            case '\\':
                piece[1] = 'y';
                length = 2;
                break;
            default:
                break;
            }
            piece[0] = length == 2 ? '\\' : (char)*p;
        }
        // The extra 1 reserves the terminator. With size 4 and the text "ab,", two bytes are
        // written, then the escape would need 2 + 2 + 1 = 5, so the result is "ab".
        if (w + length + 1 > size)
            break;
        memcpy(dst + w, piece, (size_t)length);
        w += length;
        // An escape writes two bytes but consumes one; only a pair consumes two, so length alone
        // cannot advance p.
        p += isLeadByte(*p) ? length : 1;
    }
    dst[w] = 0;
    return w;
}

int escapeFieldText(const char* text, char* dst, int size)
{
    return escapeText(text, dst, size);
}

char* unescapeFieldText(char* text)
{
    return unescapeText(text);
}

// Compacts the text in place; a null or empty set leaves it as it is.
void removeChars(char* text, const char* set)
{
    if (!text || !set || !set[0])
        return;
    char* w = text;
    for (const char* r = text; *r; ++r) {
        if (!strchr(set, *r))
            *w++ = *r;
    }
    *w = 0;
}
