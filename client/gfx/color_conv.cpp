/*
 * Converts 256-colour palettes to pixels at the screen's depth and lends the results out from a
 * fixed pool. getConvTable returns the shared start-palette table or claims and fills a pool slot,
 * and ageConvTables later takes back slots that went unused. A slot names its owner and that
 * SpriteCache entry may point back at the slot, so slots are given up through detachConvTable,
 * which clears both sides.
 */
#include "gfx/color_conv.h"

#include "gfx/palette.h"
#include "gfx/sprmgr.h"

#include <cstdlib>

ColorConvTable* ConvTables;
ColorConvTable baseConvTable = {-1, -1, 0, 0, {}};

namespace {

// The graphic that held the table loses it.
void detachConvTable(ColorConvTable* table)
{
    int owner = table->owner;
    // The pointer comparison leaves the graphic alone if it has meanwhile been given a different
    // table.
    if (owner >= 0 && owner < MAX_GRAPHICS && SpriteCache && SpriteCache[owner].convTable == table)
        SpriteCache[owner].convTable = nullptr;
    table->owner = -1;
}

ColorConvTable* findConvTable(int index)
{
    ColorConvTable* slot = nullptr;
    for (int i = 0; i < CONV_TABLE_COUNT && !slot; ++i)
        if (ConvTables[i].owner == -1)
            slot = &ConvTables[i];
    // With no slot free, the first one not claimed since the last ageConvTables is taken over;
    // failing that, slot 0 goes, even if it is in use this frame.
    for (int i = 0; i < CONV_TABLE_COUNT && !slot; ++i)
        if (ConvTables[i].age >= 1)
            slot = &ConvTables[i];
    if (!slot)
        slot = &ConvTables[0];
    if (slot->owner != -1)
        detachConvTable(slot);
    slot->owner = index;
    slot->age = 0;
    return slot;
}

} // namespace

void allocConvTables(void)
{
    if (!ConvTables)
        ConvTables = (ColorConvTable*)calloc(CONV_TABLE_COUNT, sizeof(ColorConvTable));
    // calloc leaves owner at 0, which is a valid graphic index, so each slot has to be marked free
    // explicitly.
    if (ConvTables)
        for (int i = 0; i < CONV_TABLE_COUNT; ++i)
            ConvTables[i].owner = -1;
    baseConvTable.paletteNo = -1;
}

void freeConvTables(void)
{
    if (ConvTables)
        for (int i = 0; i < CONV_TABLE_COUNT; ++i)
            if (ConvTables[i].owner != -1)
                detachConvTable(&ConvTables[i]);
    free(ConvTables);
    ConvTables = nullptr;
    baseConvTable.paletteNo = -1;
}

ColorConvTable* getConvTable(int index, const uint8_t* ownPalette, int paletteLength, int tinted)
{
    if (!ownPalette) {
        if (baseConvTable.paletteNo == -1) {
            for (int i = 0; i < 256; ++i)
                storeScreenPixel(baseConvTable.pixels, i, basePalette[i].red, basePalette[i].green,
                                 basePalette[i].blue);
            baseConvTable.paletteNo = 0;
            baseConvTable.paletteVersion = paletteVersion;
        }
        return &baseConvTable;
    }
    if (!ConvTables)
        return nullptr;
    ColorConvTable* table = findConvTable(index);
    table->paletteNo = tinted ? paletteNo : 0;
    table->paletteVersion = tinted ? paletteVersion : 0;
    // An incomplete last triple is ignored: 50 bytes give 16 colours, and entries 16 to 255 start
    // from black.
    int colours = paletteLength > 0 ? paletteLength / 3 : 0;
    for (int i = 0; i < 256; ++i) {
        int blue = 0, green = 0, red = 0;
        if (i < colours) {
            blue = ownPalette[3 * i];
            green = ownPalette[3 * i + 1];
            red = ownPalette[3 * i + 2];
        }
        if (tinted) {
            blue = tintLookup[0][blue];
            green = tintLookup[1][green];
            red = tintLookup[2][red];
        }
        storeScreenPixel(table->pixels, i, red, green, blue);
    }
    return table;
}

void ageConvTables(void)
{
    if (!ConvTables)
        return;
    for (int i = 0; i < CONV_TABLE_COUNT; ++i) {
        ColorConvTable* t = &ConvTables[i];
        if (t->owner == -1)
            continue;
        // A table claimed with age 0 reaches 1 at the first call and is detached at the second,
        // unless its age was set back to 0 in between.
        if (t->age >= 1)
            detachConvTable(t);
        t->age++;
    }
}
