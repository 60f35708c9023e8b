/*
 * Keeps the table of font slots and makes or deletes the platform font of each. createFonts
 * deletes the old fonts first, so it can be called again, and the metrics in the table outlive the
 * fonts.
 */
#include "gfx/fonts.h"

#include "plat_font.h"

// The double width is not always twice the single width: slot 2 pairs 21 with 11.
FontSlot FontSlots[FONT_SLOT_COUNT] = {
    {nullptr, 9, 18, 18, 18, -1, 17},   {nullptr, 7, 14, 14, 14, -1, 14},
    {nullptr, 11, 21, 21, 21, -1, 20},  {nullptr, 9, 17, 17, 17, -1, 16},
    {nullptr, 8, 15, 15, 15, -1, 14},   {nullptr, 11, 21, 21, 21, -1, 20},
    {nullptr, 11, 21, 21, 21, -1, 0},   {nullptr, 11, 21, 21, 21, -1, 20},
    {nullptr, 6, 12, 12, 12, -1, 12},   {nullptr, 6, 12, 12, 12, -1, 12},
    {nullptr, 8, 16, 16, 16, -1, 16},   {nullptr, 10, 20, 20, 20, -1, 20},
    {nullptr, 6, 12, 12, 12, -1, 12},
};

namespace {

// Slots 0-5: height and weight fixed here.
const int FixedHeights[6] = {17, 14, 20, 16, 14, 20};
const int FixedWeights[6] = {700, 700, 700, 700, 400, 700};
// Slots 7-12: weight, and whether the glyph width is the single-byte width.
const int LaterWeights[6] = {700, 700, 700, 400, 400, 400};
const int LaterUsesWidth[6] = {0, 1, 1, 1, 1, 1};

} // namespace

void createFonts(int faceIndex)
{
    deleteFonts();
    for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
        // Slot 6 has to be skipped, since the later tables are indexed by slot - 7, which would be
        // -1 here.
        if (slot == 6)
            continue;
        // A face index of -1 is replaced for good, so a later call with another index leaves the
        // slot's first one standing.
        FontSlot* s = &FontSlots[slot];
        // Every face of the face table is the same fixed-pitch Chinese face;
        // the platform's font stands for it.
        if (s->faceIndex == -1)
            s->faceIndex = (signed char)faceIndex;
        PlatFontRequest request = {};
        if (slot < 6) {
            request.height = FixedHeights[slot];
            request.weight = FixedWeights[slot];
        } else {
            request.height = s->creationHeight;
            request.width = LaterUsesWidth[slot - 7] ? s->singleWidth : 0;
            request.weight = LaterWeights[slot - 7];
        }
        request.singleWidth = s->singleWidth;
        request.doubleWidth = s->doubleWidth;
        request.lineHeight = s->lineHeight;
        s->font = platCreateFont(&request);
    }
}

void deleteFonts(void)
{
    for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
        // Clearing the pointer keeps a second call from deleting the same font twice.
        platDeleteFont(FontSlots[slot].font);
        FontSlots[slot].font = nullptr;
    }
}
