// Palette files and own palettes: blue, green, red per colour.
#include "reference_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(PaletteFile, ColoursAreWrittenBlueGreenRedWithoutHeader)
{
    std::vector<DgColor> colours(DG_PALETTE_FILE_COLOURS);
    // Colour 0 and colour 223 are the two ends of the file. Their channels all differ, so a
    // swapped or shifted byte shows.
    colours[0] = {1, 2, 3};
    colours[223] = {250, 128, 7};
    DgBytes file = dgEncodePaletteFile(colours);
    ASSERT_EQ(file.size(), 672u);
    EXPECT_EQ(file[0], 3);
    EXPECT_EQ(file[1], 2);
    EXPECT_EQ(file[2], 1);
    // The last colour starts at byte 223 * 3 = 669, so the 672 bytes hold 224 colours and nothing
    // else.
    EXPECT_EQ(file[669], 7);
    EXPECT_EQ(file[670], 128);
    EXPECT_EQ(file[671], 250);

    // A palette file takes exactly 224 colours: one too few and a full 256 are both refused, while
    // an own palette may be as short as the two colours below.
    EXPECT_THROW(dgEncodePaletteFile(std::vector<DgColor>(223)), std::invalid_argument);
    EXPECT_THROW(dgEncodePaletteFile(std::vector<DgColor>(256)), std::invalid_argument);
    EXPECT_EQ(dgEncodeOwnPalette({{10, 20, 30}, {40, 50, 60}}), (DgBytes{30, 20, 10, 60, 50, 40}));
}

TEST(PaletteFile, StandardColourIndexesNameTheirScreenEntries)
{
    // File colour k is screen entry 16 + k.
    std::vector<DgColor> colours = dgStandardColours();
    ASSERT_EQ(colours.size(), 224u);
    struct Entry {
        uint8_t index;
        DgColor colour;
    };
    const Entry entries[] = {
        {dgCubeIndex(0, 0, 0), {0, 0, 0}},       {dgCubeIndex(5, 5, 5), {255, 255, 255}},
        {dgCubeIndex(1, 3, 5), {51, 153, 255}},  {dgCubeIndex(4, 1, 2), {204, 51, 102}},
        {dgGreyIndex(0), {0, 0, 0}},             {dgGreyIndex(7), {252, 252, 252}},
    };
    EXPECT_EQ(dgCubeIndex(0, 0, 0), 16);
    // 16 + 4 * 36 + 1 * 6 + 2 = 168: red weighs most and blue least.
    EXPECT_EQ(dgCubeIndex(4, 1, 2), 168);
    EXPECT_EQ(dgGreyIndex(7), 239);
    for (const Entry& e : entries) {
        SCOPED_TRACE("entry " + std::to_string(e.index));
        const DgColor& c = colours[e.index - 16];
        EXPECT_EQ(c.r, e.colour.r);
        EXPECT_EQ(c.g, e.colour.g);
        EXPECT_EQ(c.b, e.colour.b);
    }
    // Cube levels end at 5 and greys at 7, so these are the first values out of range.
    EXPECT_THROW(dgCubeIndex(6, 0, 0), std::invalid_argument);
    EXPECT_THROW(dgGreyIndex(8), std::invalid_argument);
}
