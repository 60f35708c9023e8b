#include "battle/battle_reader.h"

#include "net/payload_fields.h"

#include <climits>
#include <cstdint>

namespace {

// The byte at i, or 0 past the text's end (a text that fills its buffer
// without a terminator ends at the buffer's end).
unsigned char byteAt(const char* text, int size, int i)
{
    if (text == nullptr || i < 0 || i >= size)
        return 0;
    return (unsigned char)text[i];
}

// 0-15 for '0'-'9' and 'A'-'F', -1 for anything else (lower case included).
int hexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

int readBattleNumber(const char* text, int size, int* cursor)
{
    int at = *cursor;
    if (at < 0)
        at = size;
    for (;;) {
        unsigned char c = byteAt(text, size, at);
        if (c == 0) {
            *cursor = at;
            return 0;
        }
        if (c == '|') {
            *cursor = at + 1;
            return 0;
        }
        if (hexDigit(c) >= 0)
            break;
        ++at;
    }
    uint32_t value = 0;
    for (;;) {
        unsigned char c = byteAt(text, size, at);
        if (c == 0)
            break;
        ++at;
        int d = hexDigit(c);
        if (d < 0)
            break;
        value = value * 16u + (uint32_t)d;
    }
    *cursor = at;
    return (int)value;
}

void readBattleText(const char* text, int size, int* cursor, char* buffer, int length)
{
    int at = *cursor;
    if (at < 0)
        at = size;
    int room = (buffer != nullptr && length > 0) ? length - 1 : 0;
    int written = 0;
    for (;;) {
        unsigned char c = byteAt(text, size, at);
        if (c == 0)
            break;
        ++at;
        if (c == '|')
            break;
        if (c < 0x80) {
            if (written < room)
                buffer[written++] = (char)c;
            continue;
        }
        // A double-byte character: its second byte may be '|' and is part of
        // it; a terminator after the first byte is not taken.
        unsigned char second = byteAt(text, size, at);
        if (second != 0)
            ++at;
        // When only the first byte fits, it is kept alone (the name is cut
        // there, as the server's texts are).
        if (written < room) {
            buffer[written++] = (char)c;
            if (second != 0 && written < room)
                buffer[written++] = (char)second;
        }
    }
    if (buffer != nullptr && length > 0) {
        buffer[written] = '\0';
        unescapeText(buffer);
    }
    *cursor = at;
}

int addBattleNumbers(int total, int value)
{
    long long sum = (long long)total + value;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : (int)sum;
}

int mapPositionCode(int code)
{
    if (code == POSITION_CODE_EXTRA_A)
        return 20;
    if (code == POSITION_CODE_EXTRA_B)
        return 21;
    return code;
}

int battleTextEnded(const char* text, int size, int cursor)
{
    return byteAt(text, size, cursor) == 0;
}

int readBattleTag(const char* text, int size, int* cursor, char tag[4])
{
    int at = *cursor;
    if (at < 0)
        at = size;
    tag[0] = '\0';
    if (byteAt(text, size, at) == 0 || byteAt(text, size, at + 1) == 0) {
        *cursor = byteAt(text, size, at) == 0 ? at : at + 1;
        return 1;
    }
    for (;;) {
        unsigned char c = byteAt(text, size, at);
        if (c == 0) {
            *cursor = at;
            return 1;
        }
        if (c >= 'A' && c <= 'Z')
            break;
        ++at;
    }
    // The three characters from the letter; a terminator among them ends the text.
    for (int i = 0; i < 3; ++i) {
        unsigned char c = byteAt(text, size, at + i);
        if (c == 0) {
            tag[0] = '\0';
            *cursor = at + i;
            return 1;
        }
        tag[i] = (char)c;
    }
    tag[3] = '\0';
    // The separator after the tag; at the text's end the cursor stays on the terminator.
    *cursor = byteAt(text, size, at + 3) == 0 ? at + 3 : at + 4;
    return 0;
}
