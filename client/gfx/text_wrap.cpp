#include "gfx/text_wrap.h"

// Walks the text line by line, counting columns: a double-byte character
// takes 2 and moves whole to the next line when it would pass the width,
// "$$" takes 1, a "$" colour code takes none, CR and LF end a line. Only
// the wanted line's bytes are copied.
int getWrappedLine(char* buffer, int bufferSize, const char* text, int line, int width)
{
    if (line < 0 || width < 1 || bufferSize <= width || buffer == nullptr)
        return 0;
    buffer[0] = '\0';
    if (text == nullptr)
        return 1;
    int current = 0;
    int column = 0;
    int out = 0;
    int full = 0;
    const unsigned char* p = (const unsigned char*)text;
    // Copies n bytes when this is the wanted line and they fit (colour codes
    // take no column, so the bytes are bounded by the buffer, not the width).
    auto copy = [&](const unsigned char* from, int n) {
        if (current != line || full)
            return;
        if (out + n > bufferSize - 1) {
            full = 1;
            return;
        }
        for (int i = 0; i < n; ++i)
            buffer[out++] = (char)from[i];
        buffer[out] = '\0';
    };
    while (*p != '\0') {
        int bytes = 1;
        int columns = 1;
        if (*p == '\r' || *p == '\n') {
            if (current == line)
                break;
            ++current;
            column = 0;
            ++p;
            continue;
        }
        if (*p == '$') {
            if (p[1] == '\0')
                break;
            bytes = 2;
            columns = p[1] == '$' ? 1 : 0;
        } else if (*p >= 0x80) {
            // A lead byte at the very end is taken alone: nothing past the end is read.
            bytes = p[1] == '\0' ? 1 : 2;
            columns = 2;
            if (column + columns > width) {
                if (current == line)
                    break;
                ++current;
                column = 0;
            }
        }
        copy(p, bytes);
        p += bytes;
        column += columns;
        if (column >= width) {
            if (current == line)
                break;
            ++current;
            column = 0;
        }
    }
    return 1;
}
