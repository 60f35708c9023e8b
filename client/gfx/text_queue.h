// The text queue: every text of a frame is queued with its position, font,
// colour and run; the texts of one run form a list that has one entry in the
// display queue at the run's layer, and the renderer draws the list there
// with a one-pixel black shadow.
#pragma once

#include "plat_text.h"

#include <cstdint>

enum {
    TEXT_QUEUE_SIZE = 4096,
    TEXT_RUN_COUNT = 6,
    TEXT_MAX_BYTES = 258,         // a longer text is cut on a character boundary
    TEXT_COLOUR_COUNT = 12,
    TEXT_NO_SHADOW = 0x80,        // colour bit: no shadow
    TEXT_DEFAULT_BOX_COLOUR = 249,
};

struct TextEntry {
    short x, y;                   // top-left on the 640 by 480 screen
    uint8_t colour;               // bits 0-6 colour index 0-11, bit 7 no shadow
    uint8_t font;                 // font slot 0-12
    uint8_t run;                  // 0-5
    uint8_t hitMode;              // 0 none, 1 hit-testable, 2 with a cycling hover box, 3 with the box colour
    uint8_t boxColour;            // palette index of the hover box
    char text[TEXT_MAX_BYTES + 1];
    TextEntry* next;              // next entry of the same run's list
    short codePage;               // of the text's bytes: CP_BIG5, CP_GBK or CP_949
};

extern TextEntry TextQueue[TEXT_QUEUE_SIZE];
extern int TextQueueCount;
// The last entry of each run's current list, null when none.
extern TextEntry* TextRunTails[TEXT_RUN_COUNT];
// Display layers of the runs.
extern const int TextRunLayers[TEXT_RUN_COUNT];
// Text colours 0-11 as 0xRRGGBB.
extern const uint32_t TextColours[TEXT_COLOUR_COUNT];

// Empties the queue at the start of a frame.
void clearTextQueue(void);
// Empties all run tails.
void clearTextRuns(void);
// Empties one run's tail: its next text starts a new list with a display
// entry of its own.
void clearTextRun(int run);

// Queue one text; the entry's index, or -2 when 4096 texts are queued this
// frame or the run is not 0-5 (nothing queued). putText uses font 0, and it
// and putTextFont box colour 249. The text is in codePage (Big5 unless the
// caller says otherwise).
int putText(int x, int y, int run, int colour, const char* text, int hitMode, int codePage = CP_BIG5);
int putTextFont(int x, int y, int run, int font, int colour, const char* text, int hitMode,
                int codePage = CP_BIG5);
int putTextEx(int x, int y, int run, int font, int colour, const char* text, int hitMode, int boxColour,
              int codePage = CP_BIG5);

// Draws the list that starts at head onto the back buffer.
void renderTextRun(const TextEntry* head);
