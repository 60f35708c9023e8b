/*
 * Keeps a palette per slot, read from the graphic assigned to it, and turns it into an untinted
 * and a tinted table of screen pixels. allocOwnPalettes numbers the slots but reads no graphic;
 * checkOwnPalette builds a slot when it is first drawn with and again after the global palette
 * changes.
 */
#include "gfx/own_palette.h"

#include "gfx/palette.h"
#include "gfx/sprmgr.h"

#include <cstdlib>
#include <cstring>

OwnPaletteSlot* OwnPaletteSlots[OWN_PALETTE_SLOTS];
int ownPaletteGraphics[OWN_PALETTE_SLOTS];

namespace {

// Runs of slots and the graphic numbers they take, in slot order from 1.
struct SlotRun {
    int first, last;
};
// The order fixes the slot numbers that drawing parameters name: the first run takes slots 1 to
// 74, so 110380 is slot 75. The runs fill slots 1 to 1461 exactly, and some numbers, such as
// 110401, have two slots.
const SlotRun SlotRuns[] = {
    {110300, 110373}, {110380, 110395}, {110400, 110414}, {110420, 110468}, {110500, 110501},
    {110600, 110635}, {110650, 110685}, {110700, 110715}, {110750, 110766}, {113000, 113999},
    {110401, 110412}, {110414, 110414}, {110504, 110504}, {110376, 110379}, {110469, 110477},
    {110520, 110585}, {114165, 114199}, {110767, 110769}, {110505, 110508}, {110396, 110399},
    {110509, 110514}, {110586, 110599}, {110770, 110799}, {114200, 114210},
};

OwnPaletteSlot* SlotBlock;

void fillGraphicNumbers(void)
{
    int slot = 1;
    for (const SlotRun& run : SlotRuns)
        for (int n = run.first; n <= run.last && slot < OWN_PALETTE_SLOTS; ++n)
            ownPaletteGraphics[slot++] = n;
}

int isPaletteCurrent(const OwnPaletteSlot* s)
{
    // The casts match the stored width. Without them a version of 40000, stored as -25536, would
    // never match and the slot would be rebuilt at every check.
    return s->paletteNo == (short)paletteNo && s->paletteVersion == (short)paletteVersion;
}

} // namespace

void allocOwnPalettes(void)
{
    freeOwnPalettes();
    fillGraphicNumbers();
    SlotBlock = (OwnPaletteSlot*)calloc(OWN_PALETTE_SLOTS, sizeof(OwnPaletteSlot));
    // The slot pointers are still null here, so checkOwnPalette answers 2 and sprites draw without
    // an own palette.
    if (!SlotBlock)
        return;
    for (int i = 0; i < OWN_PALETTE_SLOTS; ++i) {
        OwnPaletteSlots[i] = &SlotBlock[i];
        SlotBlock[i].paletteNo = -1;
        SlotBlock[i].paletteVersion = -1;
    }
}

void freeOwnPalettes(void)
{
    // The slots all point into one block, so they are cleared together and only the block is
    // freed.
    memset(OwnPaletteSlots, 0, sizeof OwnPaletteSlots);
    free(SlotBlock);
    SlotBlock = nullptr;
}

int checkOwnPalette(DrawParams* params)
{
    int slot = params->ownPaletteSlot;
    if (slot <= 0 || slot >= OWN_PALETTE_SLOTS || !OwnPaletteSlots[slot]) {
        params->ownPaletteSlot = 0;
        return 2;
    }
    if (isPaletteCurrent(OwnPaletteSlots[slot]))
        return 0;
    buildOwnPalette(slot);
    return 1;
}

void buildOwnPalette(int slot)
{
    if (slot <= 0 || slot >= OWN_PALETTE_SLOTS || !OwnPaletteSlots[slot])
        return;
    OwnPaletteSlot* s = OwnPaletteSlots[slot];
    int index = 0;
    getGraphicIndex(ownPaletteGraphics[slot], &index);
    uint8_t* pixels = nullptr;
    int width = 0, height = 0, paletteLength = 0;
    int copied = 0;
    if (readGraphic(index, &pixels, &width, &height, &paletteLength) && paletteLength > 0) {
        copied = paletteLength < (int)sizeof s->palette ? paletteLength : (int)sizeof s->palette;
        // The palette bytes follow the width * height pixels. A palette of 300 bytes leaves the
        // other 468 zero, and a failed read leaves all 768 zero.
        memcpy(s->palette, pixels + (long)width * height, (size_t)copied);
    }
    memset(s->palette + copied, 0, sizeof s->palette - (size_t)copied);
    for (int i = 0; i < 256; ++i) {
        int blue = s->palette[3 * i], green = s->palette[3 * i + 1], red = s->palette[3 * i + 2];
        storeScreenPixel(s->untinted, i, red, green, blue);
        storeScreenPixel(s->tinted, i, tintLookup[2][red], tintLookup[1][green], tintLookup[0][blue]);
    }
    // Stamped even after a failed read, so the graphic is not read again until the palette
    // changes.
    s->paletteNo = (short)paletteNo;
    s->paletteVersion = (short)paletteVersion;
}
