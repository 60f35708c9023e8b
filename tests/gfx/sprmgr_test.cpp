// The sprite manager on generated slot files: merging the slots, the number
// index, the required slots, the record limit, reading graphics and the
// queries by index.
#include "datagen/datagen.h"
#include "gfx/data_edition.h"
#include "gfx/sprmgr.h"
#include "plat_headless.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes small graphic and information files for chosen slots, starts the sprite manager on them
// and checks its tables, its lookups and the decoded pixels. An information record describes one
// graphic and says where it lies in the slot's graphic file; the records of the slots are numbered
// on in slot order to give the index that the queries take. The tables must be allocated before
// initSprMgr, and the files must be on disk before start() is called. A graphic that has been read
// lies in one shared decode buffer, described by DecodeBuffer. The last test uses the sample data
// instead.
class SpriteManager : public ClientTest {
protected:
    BinPath graphicPaths[BIN_SLOT_COUNT] = {};
    BinPath infoPaths[BIN_SLOT_COUNT] = {};

    void SetUp() override
    {
        ClientTest::SetUp();
        for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
            // The paths use backslashes, as the manager expects to be given them; dgHostPath turns
            // the same string into a path below the test folder when a file is written.
            snprintf(graphicPaths[slot], BIN_PATH_SIZE, "Bin\\g%d.bin", slot);
            snprintf(infoPaths[slot], BIN_PATH_SIZE, "Bin\\i%d.bin", slot);
        }
        ASSERT_EQ(allocSpriteTables(), 1);
    }
    void TearDown() override
    {
        // Some tests have already closed the files by now, so closeGraphicFiles has to bear a
        // second call.
        closeGraphicFiles();
        ClientTest::TearDown();
    }
    void writeSlot(int slot, const std::vector<DgGraphic>& graphics, bool graphicFile = true, bool infoFile = true)
    {
        // Both files are always built together so that the records match the graphics. Leaving one
        // unwritten makes an incomplete slot.
        DgSlotFiles files = dgBuildSlotFiles(graphics);
        if (graphicFile) {
            ASSERT_TRUE(dgWriteFile(dgHostPath(folder(), graphicPaths[slot]), files.graphic, nullptr));
        }
        if (infoFile) {
            ASSERT_TRUE(dgWriteFile(dgHostPath(folder(), infoPaths[slot]), files.info, nullptr));
        }
    }
    int start() { return initSprMgr(graphicPaths, infoPaths); }
    int indexOf(int number)
    {
        // The lookup returns 1 even for an unknown number and then gives index 0, so a result of 0
        // can mean either "not found" or the first record.
        int index = -1;
        EXPECT_EQ(getGraphicIndex(number, &index), 1);
        return index;
    }
};

DgGraphic graphic(int number, int width = 2, int height = 2, uint8_t fill = 1)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = dgMakeImage(width, height, fill);
    return g;
}

TEST_F(SpriteManager, SlotsMergeInOrderAndTheLaterRecordOfANumberWins)
{
    // These take indexes 0 to 3, slot 2 goes on with 4 and 5, and slot 3 has 6.
    writeSlot(0, {graphic(0), graphic(5000, 2, 2, 1), graphic(5001), graphic(5000, 3, 3, 2)});
    writeSlot(2, {graphic(7000), graphic(5001, 4, 4, 3)});
    writeSlot(3, {graphic(8000)});
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(indexOf(5000), 3) << "within one file the later record";
    EXPECT_EQ(indexOf(5001), 5) << "the higher slot; slot 1 is missing, so slot 2 starts at 4";
    EXPECT_EQ(indexOf(7000), 4);
    EXPECT_EQ(indexOf(8000), 6);
    EXPECT_EQ(indexOf(1234), 0) << "a number without a record gives the first record of slot 0";
    EXPECT_EQ(indexOf(-1), 0);
    EXPECT_EQ(indexOf(MAX_GRAPHICS), 0);
    EXPECT_EQ(getGraphicNo(5), 5001);
    EXPECT_EQ(getGraphicNo(-1), -1);
    EXPECT_EQ(getGraphicNo(MAX_GRAPHICS), -1);
    EXPECT_EQ(SpriteInfoTable[5].slot, 2);

    uint8_t* pixels = nullptr;
    // The palette starts at -1 so that the expected 0 must have been written by readGraphic.
    int w = 0, h = 0, pal = -1;
    ASSERT_EQ(readGraphic(5, &pixels, &w, &h, &pal), 1);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(pal, 0);
    // The caller gets a pointer into the shared buffer, not a picture of its own, so the pixels
    // last only until the next read. Pixel 15 is the last of the 4 x 4 picture.
    EXPECT_EQ(pixels, GraphicDecodeBuffer);
    EXPECT_EQ(pixels[15], 3);
    EXPECT_EQ(DecodeBuffer.graphic, 5);
    EXPECT_EQ(DecodeBuffer.pixels, GraphicDecodeBuffer);
    EXPECT_EQ(DecodeBuffer.width, 4);
    EXPECT_EQ(DecodeBuffer.height, 4);
}

TEST_F(SpriteManager, RecordIndexesPlaceRecordsAndThoseOutsideTheTableAreSkipped)
{
    DgSlotFiles files = dgBuildSlotFiles({graphic(100), graphic(200), graphic(300)});
    // The first field of a record is its index within the slot. It decides the place in the table,
    // not the record's position in the file.
    dgSetU32(files.info, 0 * DG_GRAPHIC_INFO_SIZE, 10);            // index 10
    dgSetU32(files.info, 1 * DG_GRAPHIC_INFO_SIZE, 0xFFFFFFFFu);   // index -1: outside
    dgSetU32(files.info, 2 * DG_GRAPHIC_INFO_SIZE, MAX_GRAPHICS);  // outside
    files.info.resize(files.info.size() + 20);                     // half a record
    ASSERT_TRUE(dgWriteFile(dgHostPath(folder(), graphicPaths[0]), files.graphic, nullptr));
    ASSERT_TRUE(dgWriteFile(dgHostPath(folder(), infoPaths[0]), files.info, nullptr));
    writeSlot(3, {graphic(400)});
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(indexOf(100), 10);
    EXPECT_EQ(indexOf(200), 0);
    EXPECT_EQ(indexOf(300), 0);
    // The start of the next slot comes from the number of records read, skipped ones included, and
    // not from the highest index used: it is 3 here although index 10 is taken.
    EXPECT_EQ(indexOf(400), 3) << "slot 3 starts after the three complete records read";
}

TEST_F(SpriteManager, SlotsZeroAndThreeAreRequired)
{
    struct Case {
        const char* name;
        int slot;
        bool graphicFile, infoFile;
        int result;
    };
    const Case cases[] = {
        {"slot 0 graphic", 0, false, true, 1},
        {"slot 0 information", 0, true, false, 1},
        {"slot 3 graphic", 3, false, true, 2},
        {"slot 3 information", 3, true, false, 2},
        {"slot 1 information is optional", 1, true, false, 0},
        {"slot 6 graphic is optional", 6, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files of the previous case must go, or a slot left from it would still be found.
        std::filesystem::remove_all(folder() + "/Bin");
        writeSlot(0, {graphic(1000)});
        writeSlot(3, {graphic(3000)});
        if (c.slot != 0 && c.slot != 3)
            writeSlot(c.slot, {graphic(9000)});
        // One file is missing per case: where graphicFile is true the information file is removed,
        // otherwise the graphic file.
        std::filesystem::remove(dgHostPath(folder(), c.graphicFile ? infoPaths[c.slot] : graphicPaths[c.slot]));
        EXPECT_EQ(start(), c.result);
        if (c.result == 0 && !c.infoFile) {
            EXPECT_EQ(indexOf(9000), 0) << "the slot has no graphics";
        } else if (c.result == 0) {
            // Slots 0 and 3 hold one record each, so the record of slot 6 gets index 2. The number
            // is found from the information file alone; only reading the graphic fails.
            EXPECT_EQ(indexOf(9000), 2) << "indexed, but it cannot be read";
            EXPECT_EQ(readGraphic(2, nullptr, nullptr, nullptr, nullptr), 0);
        }
        closeGraphicFiles();
    }
}

TEST_F(SpriteManager, TooManyRecordsShowTheBox)
{
    writeSlot(0, {graphic(1000)});
    writeSlot(3, {graphic(3000)});
    // Slot 5's information file claims 800,000 records (a sparse file):
    // 800,002 records in all, and 10 more are needed.
    ASSERT_TRUE(dgWriteFile(dgHostPath(folder(), infoPaths[5]), DgBytes(), nullptr));
    // Lengthening the empty file gives 800,000 records of 40 bytes without writing them. Slot 5
    // has no graphic file, yet its records count towards the limit: 1 + 1 + 800,000, and the 10
    // extra make 800,012.
    std::filesystem::resize_file(dgHostPath(folder(), infoPaths[5]), (uintmax_t)MAX_GRAPHICS * 40);
    ASSERT_EQ(start(), 3);
    ASSERT_EQ(platHeadlessBoxCount(), 1);
    EXPECT_STREQ(platHeadlessBox(0)->text, "MAX_GRAPHICS=800000, Need=800012");
    EXPECT_STREQ(platHeadlessBox(0)->caption, "sprmgr MAX_GRAPHICS 不夠。");
}

TEST_F(SpriteManager, QueriesByIndex)
{
    DgGraphic g = graphic(1000, 5, 3);
    g.xOffset = -12;
    g.yOffset = 34;
    g.tilesEast = 2;
    g.tilesNorth = 3;
    // One number answers two queries below: the 3 of its hundreds is the draw class and the
    // remaining 2 the hit kind.
    g.attribute = 302;
    writeSlot(0, {graphic(0), g});
    writeSlot(3, {graphic(3000)});
    ASSERT_EQ(start(), 0);
    short x, y, w, h;
    int east, north, kind, cls;
    EXPECT_EQ(getGraphicOffset(1, &x, &y), 1);
    EXPECT_EQ(x, -12);
    EXPECT_EQ(y, 34);
    EXPECT_EQ(getGraphicSize(1, &w, &h), 1);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(getGraphicTiles(1, &east, &north), 1);
    EXPECT_EQ(east, 2);
    EXPECT_EQ(north, 3);
    EXPECT_EQ(getGraphicHitKind(1, &kind), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(getGraphicDrawClass(1, &cls), 1);
    EXPECT_EQ(cls, 3);
    for (int bad : {-1, (int)MAX_GRAPHICS}) {
        // The 9s show that a refused query writes zeros and does not just leave its outputs alone.
        // The combined OR is 0 only if all eight values are.
        x = y = w = h = 9;
        east = north = kind = cls = 9;
        EXPECT_EQ(getGraphicOffset(bad, &x, &y), 0);
        EXPECT_EQ(getGraphicSize(bad, &w, &h), 0);
        EXPECT_EQ(getGraphicTiles(bad, &east, &north), 0);
        EXPECT_EQ(getGraphicHitKind(bad, &kind), 0);
        EXPECT_EQ(getGraphicDrawClass(bad, &cls), 0);
        EXPECT_EQ(x | y | w | h | east | north | kind | cls, 0);
    }
}

TEST_F(SpriteManager, AGraphicThatCannotBeReadGivesZero)
{
    DgSlotFiles files = dgBuildSlotFiles({graphic(1000), graphic(1001), graphic(1002), graphic(1003), graphic(1004)});
    // In a record the field at byte 4 is the position in the graphic file and the one at byte 8
    // the length. 0xFFFFFFF0 is -16 when read as signed.
    dgSetU32(files.info, 1 * DG_GRAPHIC_INFO_SIZE + 8, 0xFFFFFFF0u);                 // negative length
    dgSetU32(files.info, 2 * DG_GRAPHIC_INFO_SIZE + 8, GRAPHIC_BUFFER_SIZE + 1);     // oversized
    // The graphic is said to start four bytes before the end of the file, so the read comes back
    // short.
    dgSetU32(files.info, 3 * DG_GRAPHIC_INFO_SIZE + 4, (uint32_t)files.graphic.size() - 4);   // short read
    files.graphic[dgGetU32(files.info, 4 * DG_GRAPHIC_INFO_SIZE + 4)] = 'X';         // bad magic
    ASSERT_TRUE(dgWriteFile(dgHostPath(folder(), graphicPaths[0]), files.graphic, nullptr));
    ASSERT_TRUE(dgWriteFile(dgHostPath(folder(), infoPaths[0]), files.info, nullptr));
    writeSlot(3, {graphic(3000)});
    writeSlot(4, {graphic(4000)}, false, true);   // no graphic file for slot 4
    ASSERT_EQ(start(), 0);
    uint8_t* pixels;
    int w, h, pal;
    // A good read comes first, so that DecodeBuffer names graphic 0 and the first failure has to
    // reset it to -1.
    EXPECT_EQ(readGraphic(0, &pixels, &w, &h, &pal), 1);
    for (int index : {1, 2, 3, 4, indexOf(4000), -1, (int)MAX_GRAPHICS}) {
        EXPECT_EQ(readGraphic(index, &pixels, &w, &h, &pal), 0) << index;
        EXPECT_EQ(DecodeBuffer.graphic, -1);
    }
}

TEST_F(SpriteManager, ContentLargerThanTheBufferIsRefused)
{
    // 1000 x 1000 of one fill: a 28-byte record, a million pixels.
    DgGraphic big = graphic(1000, 1000, 1000, 5);
    DgGraphic bigger = graphic(1001, 1000, 1000, 5);
    // 768 bytes are 256 colours of three bytes. They are unpacked into the same buffer as the
    // pixels, so the need is 1,000,768 bytes; the limit applies to the unpacked size, however
    // short the record in the file.
    bigger.ownPalette = DgBytes(768, 1);
    writeSlot(0, {big, bigger});
    writeSlot(3, {graphic(3000)});
    ASSERT_EQ(start(), 0);
    uint8_t* pixels;
    int w, h, pal;
    EXPECT_EQ(readGraphic(0, &pixels, &w, &h, &pal), 1);
    EXPECT_EQ(readGraphic(1, &pixels, &w, &h, &pal), 0) << "a million pixels and a palette do not fit";
}

// One case per edition of the sample set (-1: none).
class SpriteManagerEdition : public SpriteManager, public ::testing::WithParamInterface<int> {};

TEST_P(SpriteManagerEdition, TheSampleSetGivesItsEdition)
{
    const int edition = GetParam();
    ASSERT_TRUE(writeSampleData(edition));
    // The edition is probed on loaded graphics, so the sample files must be written first and then
    // loaded.
    ASSERT_TRUE(loadSampleGraphics());
    EXPECT_EQ(probeDataEdition(), edition);
    closeGraphicFiles();
}

// The end of Range is exclusive: the cases are -1, 0, 1, 2, 3 and 4.
INSTANTIATE_TEST_SUITE_P(Every, SpriteManagerEdition, ::testing::Range(-1, 5));

} // namespace
