// Conversion tables of graphics with their own palette, the untinted base
// table, and the own-palette slots built from numbered graphics.
#include "datagen/datagen.h"
#include "gfx/color_conv.h"
#include "gfx/data_edition.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "plat_video.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Reads entry i of a table of 16-bit pixels. The table is a plain byte array, and the copy avoids
// any demand on its alignment.
uint16_t pixel16(const uint8_t* table, int i)
{
    uint16_t p;
    memcpy(&p, table + 2 * i, 2);
    return p;
}

class ColourConversion : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        DgSampleSet set = dgMakeSampleSet(4);
        // Slot-palette graphics: 110300 (slot 1) with a full palette whose
        // colour i is (i, 255 - i, 8), 110301 (slot 2) with two colours only.
        DgGraphic full;
        full.graphicNo = 110300;
        full.image = dgMakeImage(3, 2, 1);
        // The palette bytes are stored in the order blue, green, red, which is why the constant 8
        // comes first and i last.
        for (int i = 0; i < 256; ++i)
            full.ownPalette.insert(full.ownPalette.end(), {8, (uint8_t)(255 - i), (uint8_t)i});
        DgGraphic shortOne = full;
        shortOne.graphicNo = 110301;
        // Six bytes are two colours of three bytes each; the rest of the copied palette is cut
        // off.
        shortOne.ownPalette.resize(6);
        set.graphics[0].push_back(full);
        set.graphics[0].push_back(shortOne);
        ASSERT_TRUE(writeDataSet(set));
        ASSERT_TRUE(loadSampleGraphics());
        DataEdition = 4;
        allocConvTables();
        ASSERT_EQ(initPalette(), 1);
        allocOwnPalettes();
    }
    void TearDown() override
    {
        freeOwnPalettes();
        freeConvTables();
        closeGraphicFiles();
        ClientTest::TearDown();
    }
};

// A table built with the tint flag records the palette number and version it was made for, while
// one built without it records 0 for both. Pixel 0 means transparent, so a black colour at any
// other index is stored as 1.
TEST_F(ColourConversion, OwnPaletteTablesFollowTheTintAndCountMissingColoursAsBlack)
{
    std::vector<uint8_t> palette = {0, 0, 0, 255, 255, 255, 0, 0, 0};   // three colours
    ColorConvTable* t = getConvTable(7, palette.data(), (int)palette.size(), 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->owner, 7);
    EXPECT_EQ(t->paletteNo, paletteNo);
    EXPECT_EQ(t->paletteVersion, paletteVersion);
    EXPECT_EQ(pixel16(t->pixels, 0), 0) << "transparent";
    EXPECT_EQ(pixel16(t->pixels, 1), 0xFFFF);
    EXPECT_EQ(pixel16(t->pixels, 2), 1) << "black, not transparent";
    EXPECT_EQ(pixel16(t->pixels, 200), 1) << "past the palette's end";

    // Tinted to half (64 of 128): white becomes grey; untinted stays white.
    memset(tintLookup, 0, sizeof tintLookup);
    // Halving 255 gives 127. In 5-6-5 pixels that is 127 >> 3 = 15 for red and blue and 127 >> 2 =
    // 31 for green, the value expected below.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            tintLookup[c][i] = (uint8_t)(i / 2);
    t = getConvTable(8, palette.data(), (int)palette.size(), 1);
    EXPECT_EQ(pixel16(t->pixels, 1), (15 << 11) | (31 << 5) | 15);
    // The halved tint is still in place here; only the last argument differs, and it makes the
    // table ignore the tint.
    t = getConvTable(9, palette.data(), (int)palette.size(), 0);
    EXPECT_EQ(pixel16(t->pixels, 1), 0xFFFF);
    EXPECT_EQ(t->paletteNo, 0);
    EXPECT_EQ(t->paletteVersion, 0);
}

TEST_F(ColourConversion, WithoutAnOwnPaletteTheBaseTableOfTheStartPalette)
{
    ColorConvTable* base = getConvTable(5, nullptr, 0, 0);
    ASSERT_EQ(base, &baseConvTable);
    EXPECT_EQ(base->paletteNo, 0);
    // The colour cube has 6 * 6 * 6 = 216 entries starting at index 16, so its last one, white, is
    // at 16 + 215 = 231.
    EXPECT_EQ(pixel16(base->pixels, 16 + 215), 0xFFFF) << "cube white";
    EXPECT_NE(pixel16(base->pixels, 168), 1) << "the base palette keeps its colour at 168";
    // Neither another owner nor the tint flag matters when there is no palette: the one shared
    // table comes back.
    EXPECT_EQ(getConvTable(6, nullptr, 0, 1), base) << "built once";
}

TEST_F(ColourConversion, TheBaseTableFollowsADisplayMadeAtAnotherDepth)
{
    EXPECT_EQ(pixel16(getConvTable(5, nullptr, 0, 0)->pixels, 255), 0xFFFF);
    PlatPixelFormat format;
    platDefaultPixelFormat(32, &format);
    platTestSetDesktopFormat(&format);
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    // The palette has to be set up again once the display is open, so that the base table is
    // rebuilt with four bytes per entry instead of two.
    ASSERT_EQ(initPalette(), 1);
    uint32_t white;
    memcpy(&white, getConvTable(5, nullptr, 0, 0)->pixels + 4 * 255, 4);
    EXPECT_EQ(white, 0xFFFFFFu);
    platCloseDisplay();
    // The test format outlives the display and the tear-down of this fixture does not reset it, so
    // it is put back here.
    platTestSetDesktopFormat(nullptr);
}

// A table and its graphic point at each other: the table by its owner number, the graphic by
// convTable. When a table is freed or given to another graphic, the old owner's pointer must
// become null, or that graphic would draw with foreign colours.
TEST_F(ColourConversion, TheCacheReusesTablesAndDetachesTheirGraphics)
{
    std::vector<uint8_t> palette(768, 40);
    for (int g = 0; g < CONV_TABLE_COUNT; ++g)
        SpriteCache[g].convTable = getConvTable(g, palette.data(), 768, 1);
    EXPECT_EQ(SpriteCache[103].convTable, &ConvTables[103]);
    // All 104 in use this frame: the 105th takes slot 0 from graphic 0.
    SpriteCache[500].convTable = getConvTable(500, palette.data(), 768, 1);
    EXPECT_EQ(SpriteCache[500].convTable, &ConvTables[0]);
    EXPECT_EQ(SpriteCache[0].convTable, nullptr);

    // End of a frame: every table ages; graphic 500 is used again, so only
    // the others are freed at the end of the next frame.
    ageConvTables();
    // Age 0 marks the table as used in this frame. The tables left at age 1 reach the limit at the
    // next call and are freed, while this one only ages to 1.
    SpriteCache[500].convTable->age = 0;
    ageConvTables();
    EXPECT_EQ(ConvTables[0].owner, 500);
    EXPECT_EQ(ConvTables[1].owner, -1);
    EXPECT_EQ(SpriteCache[1].convTable, nullptr);
    // Slot 0 still belongs to graphic 500, so slot 1 is the lowest free one.
    EXPECT_EQ(getConvTable(600, palette.data(), 768, 1), &ConvTables[1]) << "the first free slot";
}

TEST_F(ColourConversion, OwnPaletteSlots)
{
    // checkOwnPalette returns 2 for a slot out of range, which it also resets to 0, 1 when it
    // built the slot's table and 0 when the table was already current. Slot 0 counts as out of
    // range, so usable slots start at 1.
    DrawParams params = {};
    for (int bad : {0, -3, (int)OWN_PALETTE_SLOTS}) {
        params.ownPaletteSlot = (int16_t)bad;
        EXPECT_EQ(checkOwnPalette(&params), 2);
        EXPECT_EQ(params.ownPaletteSlot, 0);
    }
    // The graphic numbers are not one unbroken run: from slot 262 to slot 1461 there are 1199
    // steps, but the numbers rise by 1210. The slot therefore has to be looked up, not computed by
    // adding an offset.
    EXPECT_EQ(ownPaletteGraphics[1], 110300);
    EXPECT_EQ(ownPaletteGraphics[262], 113000);
    EXPECT_EQ(ownPaletteGraphics[1461], 114210);

    params.ownPaletteSlot = 1;
    EXPECT_EQ(checkOwnPalette(&params), 1) << "built on first use";
    EXPECT_EQ(checkOwnPalette(&params), 0);
    const OwnPaletteSlot* s = OwnPaletteSlots[1];
    EXPECT_EQ(pixel16(s->untinted, 0), 0);
    // Colour 255 is (255, 0, 8): red 255 >> 3 = 31, green 0 and blue 8 >> 3 = 1.
    EXPECT_EQ(pixel16(s->untinted, 255), (31 << 11) | (0 << 5) | 1);
    EXPECT_EQ(getGraphicNo(DecodeBuffer.graphic), 110300) << "the decode buffer now holds the slot's graphic";

    params.ownPaletteSlot = 2;   // 110301: two colours
    EXPECT_EQ(checkOwnPalette(&params), 1);
    EXPECT_EQ(pixel16(OwnPaletteSlots[2]->untinted, 1), (63 << 5) | 1) << "colour (1, 254, 8)";
    EXPECT_EQ(pixel16(OwnPaletteSlots[2]->untinted, 2), 1) << "past its two colours: black";

    params.ownPaletteSlot = 3;   // 110302 has no record
    // A graphic that cannot be found still yields a built table, with black as pixel 1, so drawing
    // with this slot has something to read.
    EXPECT_EQ(checkOwnPalette(&params), 1);
    EXPECT_EQ(pixel16(OwnPaletteSlots[3]->untinted, 5), 1);

    // A version above 32767 is kept in 16 bits and still compares equal.
    paletteVersion = 40000;
    params.ownPaletteSlot = 1;
    EXPECT_EQ(checkOwnPalette(&params), 1);
    EXPECT_EQ(checkOwnPalette(&params), 0);
    paletteVersion++;
    EXPECT_EQ(checkOwnPalette(&params), 1);
}

} // namespace
