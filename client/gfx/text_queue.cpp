/*
 * Collects a frame's texts in a fixed array and chains them into one list per run. putText and
 * putTextFont fill in defaults for putTextEx, which hands the first text of a run to the display
 * queue and appends later ones behind the run's tail.
 */
#include "gfx/text_queue.h"

#include "gfx/display_queue.h"

#include <cstring>

TextEntry TextQueue[TEXT_QUEUE_SIZE];
int TextQueueCount;
TextEntry* TextRunTails[TEXT_RUN_COUNT];
const int TextRunLayers[TEXT_RUN_COUNT] = {210, 212, 216, 223, 226, 230};

namespace {

// The bytes of text that fit in an entry without splitting a double-byte
// character (a byte of 0x80 or more and the byte after it).
int fittingLength(const char* text)
{
    int n = 0;
    while (text[n]) {
        // A high byte that ends the text counts as one byte, so the terminator is not skipped.
        // With 257 bytes taken, a double-byte character would make 259 and is left out whole.
        int size = ((uint8_t)text[n] >= 0x80 && text[n + 1]) ? 2 : 1;
        if (n + size > TEXT_MAX_BYTES)
            break;
        n += size;
    }
    return n;
}

} // namespace

void clearTextQueue(void)
{
    // The tails still point at entries that will be reused, so clearTextRuns has to accompany
    // this; otherwise new texts would join an old list without a display entry.
    TextQueueCount = 0;
}

void clearTextRuns(void)
{
    for (int run = 0; run < TEXT_RUN_COUNT; ++run)
        TextRunTails[run] = nullptr;
}

void clearTextRun(int run)
{
    if (run >= 0 && run < TEXT_RUN_COUNT)
        TextRunTails[run] = nullptr;
}

int putTextEx(int x, int y, int run, int font, int colour, const char* text, int hitMode, int boxColour,
              int codePage)
{
    if (TextQueueCount >= TEXT_QUEUE_SIZE || run < 0 || run >= TEXT_RUN_COUNT)
        return -2;
    TextEntry* e = &TextQueue[TextQueueCount];
    e->x = (short)x;
    e->y = (short)y;
    e->colour = (uint8_t)colour;
    e->font = (uint8_t)font;
    e->run = (uint8_t)run;
    e->hitMode = (uint8_t)hitMode;
    e->boxColour = (uint8_t)boxColour;
    e->codePage = (short)codePage;
    int length = text ? fittingLength(text) : 0;
    if (length)
        memcpy(e->text, text, (size_t)length);
    e->text[length] = 0;
    e->next = nullptr;
    // Only the head is registered; texts appended later are reached through next.
    if (TextRunTails[run]) {
        TextRunTails[run]->next = e;
        TextRunTails[run] = e;
    } else {
        TextRunTails[run] = e;
        putTextRun(e, TextRunLayers[run]);
    }
    return TextQueueCount++;
}

int putText(int x, int y, int run, int colour, const char* text, int hitMode, int codePage)
{
    return putTextEx(x, y, run, 0, colour, text, hitMode, TEXT_DEFAULT_BOX_COLOUR, codePage);
}

int putTextFont(int x, int y, int run, int font, int colour, const char* text, int hitMode, int codePage)
{
    return putTextEx(x, y, run, font, colour, text, hitMode, TEXT_DEFAULT_BOX_COLOUR, codePage);
}
