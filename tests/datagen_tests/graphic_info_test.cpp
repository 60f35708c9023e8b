// Graphic-information records and the two files of a slot.
#include "reference_reader.h"

#include <gtest/gtest.h>

// Checks the 40-byte graphic record byte by byte, then the pair of files built for a slot. The
// second test reads the files back through the reference reader, follows each record's offset and
// length into the graphic file, and compares the decoded picture and fields with the graphic that
// went in.
TEST(GraphicInfo, RecordFieldsSitAtTheirOffsets)
{
    DgGraphicInfo info;
    info.index = 3;
    // Four different bytes make the byte order visible: they must come out as 04 03 02 01.
    info.offset = 0x01020304;
    info.length = 500;
    info.xOffset = -320;
    info.yOffset = -240;
    info.width = 640;
    info.height = 480;
    info.tilesEast = 2;
    info.tilesNorth = 3;
    info.attribute = 205;
    info.graphicNo = 245158;
    DgBytes out;
    dgAppendGraphicInfo(out, info);
    // Six 4-byte fields follow the index, then the two tile counts at 28 and 29 and the attribute
    // at 30. Bytes 31 to 35 are zero here, and the graphic number starts at 36: A6 BD 03 00 is
    // 245158. The offset -320 is stored in two's complement as C0 FE FF FF.
    const DgBytes expected = {
        0x03, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01, 0xF4, 0x01, 0x00, 0x00, 0xC0, 0xFE,
        0xFF, 0xFF, 0x10, 0xFF, 0xFF, 0xFF, 0x80, 0x02, 0x00, 0x00, 0xE0, 0x01, 0x00, 0x00,
        0x02, 0x03, 0xCD, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA6, 0xBD, 0x03, 0x00,
    };
    EXPECT_EQ(out, expected);
}

TEST(GraphicInfo, SlotFilesPointEachRecordAtItsGraphic)
{
    // The three graphics differ on purpose: one stored without run lengths, one with offsets,
    // tiles and its own palette, and one of a single pixel.
    std::vector<DgGraphic> graphics(3);
    graphics[0].graphicNo = 0;
    graphics[0].image = dgMakeImage(4, 3, 7);
    graphics[0].runLength = false;
    graphics[1].graphicNo = 110092;
    graphics[1].image = dgMakeImage(33, 9, 0);
    dgFillRect(graphics[1].image, 2, 2, 20, 3, 44);
    graphics[1].xOffset = -16;
    graphics[1].yOffset = -30;
    graphics[1].tilesEast = 1;
    graphics[1].tilesNorth = 2;
    graphics[1].attribute = 102;
    // Only this graphic has a palette of its own, 768 bytes; the other records must report a
    // palette length of 0.
    graphics[1].ownPalette = DgBytes(768, 9);
    graphics[2].graphicNo = 245400;
    graphics[2].image = dgMakeImage(1, 1, 200);

    DgSlotFiles files = dgBuildSlotFiles(graphics);
    std::vector<RefInfo> infos;
    ASSERT_TRUE(refReadInfoFile(files.info, &infos));
    ASSERT_EQ(infos.size(), graphics.size());
    // Runs along with the sum of the lengths, so each record has to start exactly where the one
    // before it ended.
    uint32_t expectedOffset = 0;
    for (size_t i = 0; i < graphics.size(); i++) {
        SCOPED_TRACE("record " + std::to_string(i));
        const RefInfo& info = infos[i];
        const DgGraphic& g = graphics[i];
        EXPECT_EQ(info.index, static_cast<int32_t>(i));
        EXPECT_EQ(info.offset, expectedOffset);
        // Must hold before the decoder is given a pointer and length into the file.
        ASSERT_LE(static_cast<size_t>(info.offset) + info.length, files.graphic.size());
        RefRecord rec = refDecodeRecord(files.graphic.data() + info.offset, info.length);
        ASSERT_TRUE(rec.ok) << rec.error;
        EXPECT_EQ(refImageOf(rec).pixels, g.image.pixels);
        EXPECT_EQ(rec.paletteLength, g.ownPalette.size());
        EXPECT_EQ(info.width, g.image.width);
        EXPECT_EQ(info.height, g.image.height);
        EXPECT_EQ(info.xOffset, g.xOffset);
        EXPECT_EQ(info.yOffset, g.yOffset);
        EXPECT_EQ(info.tilesEast, g.tilesEast);
        EXPECT_EQ(info.tilesNorth, g.tilesNorth);
        EXPECT_EQ(info.attribute, g.attribute);
        EXPECT_EQ(info.graphicNo, g.graphicNo);
        EXPECT_EQ((rec.flags & DG_RD_RUN_LENGTH) != 0, g.runLength);
        expectedOffset += info.length;
    }
    // No bytes may be left over behind the last graphic.
    EXPECT_EQ(expectedOffset, files.graphic.size());
}
