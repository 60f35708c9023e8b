// The 13 font slots of the text drawing, with the fixed metrics that every
// layout and width measure uses (never the font file's own).
#pragma once

#include <cstdint>

enum { FONT_SLOT_COUNT = 13 };

struct PlatFont;
struct FontSlot {
    PlatFont* font;           // null: not made (slot 6 never is)
    int singleWidth;          // a byte below 0x80
    int lineHeight;
    int doubleWidth;          // a byte of 0x80 or more and the one after it
    int textHeight;           // hit boxes
    signed char faceIndex;    // -1: take the face index given to createFonts
    uint8_t creationHeight;
};
extern FontSlot FontSlots[FONT_SLOT_COUNT];

// Deletes any fonts of the slots and makes slots 0-5 and 7-12.
void createFonts(int faceIndex);
void deleteFonts(void);
