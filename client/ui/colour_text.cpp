/*
 * Splits a text at its colour codes and queues the pieces as separate entries, moving x on by each
 * measured width so that they join up on one line. Bytes gather in one buffer, which is emptied at
 * a code and when an entry is full.
 */
#include "ui/colour_text.h"

#include "gfx/text_queue.h"
#include "gfx/text_width.h"

int CarriedTextColour;

void drawColourText(int x, int y, int run, int font, int colour, const char* text, int hitMode, int boxColour)
{
    if (text == nullptr)
        return;
    char piece[TEXT_MAX_BYTES + 1];
    int length = 0;
    int current = colour;
    const unsigned char* p = (const unsigned char*)text;
    auto flush = [&](int pieceColour) {
        piece[length] = '\0';
        if (length > 0) {
            putTextEx(x, y, run, font, pieceColour, piece, hitMode, boxColour);
            x += getTextWidth(piece, font);
        }
        length = 0;
    };
    while (*p != '\0') {
        if (*p == '$') {
            if (p[1] == '$') {
                if (length < TEXT_MAX_BYTES)
                    piece[length++] = '$';
                flush(current);
                p += 2;
                continue;
            }
            // What came before the code must be queued before current changes, or it would take
            // the new colour.
            flush(current);
            if (p[1] == '\0')
                return;
            if (p[1] >= '0' && p[1] <= '9') {
                current = p[1] - '0';
                CarriedTextColour = current;
            }
            // Both bytes are skipped even when the second is no digit, so "$x" vanishes and leaves
            // the colour alone.
            p += 2;
            continue;
        }
        // Two-byte characters are kept whole; a piece too long for one text
        // entry is queued and a new one begun.
        int bytes = (*p >= 0x80 && p[1] != '\0') ? 2 : 1;
        if (length + bytes > TEXT_MAX_BYTES)
            flush(current);
        for (int i = 0; i < bytes; ++i)
            piece[length++] = (char)p[i];
        p += bytes;
    }
    piece[length] = '\0';
    if (length > 0)
        putTextEx(x, y, run, font, CarriedTextColour, piece, hitMode, boxColour);
}
