// Map cache files, region checksums and the cut data of map mode 1.
#include "base/action.h"
#include "base/options.h"
#include "datagen/dg_map.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_settings.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A 6 by 4 map of kind 0 and id 7 with identities 11 and 22. Tests that expect the cache file to
// be kept pass these same values to openMapCache, so a change here has to be made there too. The
// nonzero ground values 1200 and 5 are what tells a kept file from an emptied one.
const char* const kSmallMap =
    "size 6 4\n"
    "id 0 7\n"
    "ident 11 22\n"
    "legend ground . 1200\n"
    "legend ground # 5\n"
    "legend attrs a 3\n"
    "ground\n"
    "......\n"
    ".####.\n"
    "......\n"
    "..##..\n"
    "attrs\n"
    "a....a\n"
    "......\n"
    "......\n"
    "a....a\n";

// Fixture for tests that work on real cache files and on the client's global map state.
// CurrentMap, the viewport and MapFolder are globals, so SetUp puts them back to a known state
// before each test; otherwise one test's map could decide the result of the next.
class MapFiles : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        strcpy(MapFolder, "map");
        CurrentMap = {};
        invalidateViewport();
    }
    // The client builds its paths with backslashes, while the file helpers used here get forward
    // slashes, so the result is converted before it is returned.
    std::string cachePath(int kind, int group, int id)
    {
        char path[MAP_PATH_SIZE];
        mapCachePath(path, kind, group, id);
        std::string s = path;
        for (char& c : s)
            if (c == '\\')
                c = '/';
        return s;
    }
    // Both bytes go through uint8_t first, because a plain char of 0x80 or more may be negative
    // and its sign bits would spoil the OR. The bytes 03 C0 give 0xC003, which is negative as
    // int16_t, so callers that compare attributes cast the result back to uint16_t.
    static int16_t le16(const std::string& bytes, size_t offset)
    {
        return (int16_t)((uint8_t)bytes[offset] | (uint8_t)bytes[offset + 1] << 8);
    }
};

// Creating a missing file answers 1. Mind the argument order: mapCachePath takes the kind before
// the group, openMapCache the group before the kind.
TEST_F(MapFiles, PathsAndFoldersByKind)
{
    char path[MAP_PATH_SIZE];
    mapCachePath(path, 0, 5, 42);
    EXPECT_STREQ(path, "map\\0\\42.dat") << "kind 0 leaves the group out";
    mapCachePath(path, 3, 5, 42);
    EXPECT_STREQ(path, "map\\3\\5\\42.dat");

    EXPECT_EQ(openMapCache(5, 0, 42, 4, 3, 1, 2), 1);
    // The size is a 20 byte header and three layers of 16-bit cells: 20 + 2 * 3 * 12 = 92 bytes
    // for 4 by 3 cells.
    EXPECT_EQ(platFileSize("map/0/42.dat"), 20 + 6 * 4 * 3);
    EXPECT_EQ(openMapCache(5, 3, 42, 4, 3, 1, 2), 1);
    EXPECT_TRUE(platFileExists("map/3/5/42.dat"));
    EXPECT_EQ(openMapCache(5, 3, 0, 4, 3, 1, 2), 0) << "map id 0 does nothing";
    EXPECT_FALSE(platFileExists("map/3/5/0.dat"));
}

// Opening a file that already exists answers 0 whether its cells are kept or wiped, so the return
// value cannot tell the two apart and the test has to read the file back.
TEST_F(MapFiles, KeptOnlyWhileIdentityAndSizeMatchElseEmptied)
{
    struct Case {
        const char* what;
        int kind, width, height, ident0, ident1;
        int patchOffset;   // -1: no patch of the file
        uint8_t patchByte;
        bool kept;
    };
    const Case cases[] = {
        {"same values", 0, 6, 4, 11, 22, -1, 0, true},
        {"identity 0", 0, 6, 4, 12, 22, -1, 0, false},
        {"identity 1", 0, 6, 4, 11, 23, -1, 0, false},
        {"width", 0, 7, 4, 11, 22, -1, 0, false},
        {"height", 0, 6, 5, 11, 22, -1, 0, false},
        {"magic", 0, 6, 4, 11, 22, 1, 'X', false},
        {"version", 0, 6, 4, 11, 22, 3, 2, false},
        {"kind 2 always", 2, 6, 4, 11, 22, -1, 0, false},
    };
    DgMap map = dgParseMap(kSmallMap);
    for (const Case& c : cases) {
        map.kind = c.kind;
        std::string path = cachePath(c.kind, 0, 7);
        std::string error;
        ASSERT_TRUE(dgWriteFile(path, dgMapCacheFile(map), &error)) << error;
        // Offset 1 lies in the three letters of the magic and offset 3 is the version byte, which
        // is 1 in a good file.
        if (c.patchOffset >= 0) {
            std::string bytes = readWholeFile(path);
            bytes[(size_t)c.patchOffset] = (char)c.patchByte;
            ASSERT_TRUE(writeWholeFile(path, bytes));
        }
        EXPECT_EQ(openMapCache(0, c.kind, 7, c.width, c.height, c.ident0, c.ident1), 0) << c.what;
        std::string after = readWholeFile(path);
        // The file takes the size that was asked for, not the one it had: the width case grows
        // from 164 to 20 + 6 * 7 * 4 = 188 bytes.
        ASSERT_EQ(after.size(), 20u + 6u * c.width * c.height) << c.what;
        bool anyCell = false;
        for (size_t i = 20; i < after.size(); i++)
            anyCell = anyCell || after[i] != 0;
        EXPECT_EQ(anyCell, c.kept) << c.what;
        // The explicit length 4 covers the three letters and the version byte. The patched cases
        // check here that the rewrite also repaired the header.
        EXPECT_EQ(after.compare(0, 4, std::string("MAP\1", 4)), 0) << c.what;
    }
}

TEST_F(MapFiles, SizesTheFileCannotHoldWriteNothing)
{
    // Each side has a limit of its own besides the limit on cells: 32768 by 1 is refused although
    // it has few cells. 4097 by 4097 makes 16,785,409 cells, just over the limit, and the two
    // negative sides have a positive product, so the sign must be tested for each side.
    const int sizes[][2] = {{0, 5}, {5, 0}, {-1, 5}, {32768, 1}, {1, 32768}, {4097, 4097}, {-32768, -32768}};
    for (const auto& s : sizes) {
        EXPECT_EQ(openMapCache(0, 0, 9, s[0], s[1], 0, 0), -1) << s[0] << " x " << s[1];
        EXPECT_EQ(writeEmptyMapCache("w.dat", 0, 0, s[0], s[1]), -1);
    }
    EXPECT_FALSE(platFileExists("map/0/9.dat"));
    EXPECT_FALSE(platFileExists("w.dat"));
    EXPECT_EQ(openMapCache(0, 0, 9, 4096, 4096, 0, 0), 1) << "16,777,216 cells is the largest map";
    EXPECT_EQ(platFileSize("map/0/9.dat"), 20 + 6LL * 4096 * 4096);
    platRemoveFile("map/0/9.dat");
}

TEST_F(MapFiles, HeadersWithSizesOutOfRangeAreUnreadableAndRewritten)
{
    DgMap map = dgParseMap(kSmallMap);
    // Two of these pairs defeat a check done on a 32-bit product: 65536 * 65536 wraps to 0 and
    // 0x7FFFFFFF squared wraps to 1, which both look small enough.
    const int32_t bad[][2] = {{-6, 4}, {6, -4}, {0x7FFFFFFF, 0x7FFFFFFF}, {65536, 65536}, {0, 0}};
    for (const auto& b : bad) {
        DgBytes bytes = dgMapCacheFile(map);
        // The width is stored at byte 12 of the header and the height at byte 16, both as 32-bit
        // values.
        dgSetU32(bytes, 12, (uint32_t)b[0]);
        dgSetU32(bytes, 16, (uint32_t)b[1]);
        std::string error;
        ASSERT_TRUE(dgWriteFile("map/0/7.dat", bytes, &error)) << error;
        CurrentMap.id = 7;
        // The 1 in the first ground cell is there so that the zero found after the failed load
        // proves the buffer was cleared.
        uint16_t g[MAP_RECT_CELLS] = {1}, o[MAP_RECT_CELLS], a[MAP_RECT_CELLS];
        EXPECT_EQ(loadMapRect(0, 7, 0, 0, 6, 4, g, o, a), -1) << b[0];
        EXPECT_EQ(g[0], 0) << "the buffers are zeroed all the same";
        EXPECT_EQ(storeMapRect(0, 7, 0, 0, 1, 1, g, o, a, 1), -1) << b[0];
        // The damaged header counts as a mismatch, so the file is emptied and gets its proper 164
        // bytes; the answer is 0 because the file was there.
        EXPECT_EQ(openMapCache(0, 0, 7, 6, 4, 11, 22), 0);
        EXPECT_EQ(platFileSize("map/0/7.dat"), 20 + 6 * 24);
    }
}

TEST_F(MapFiles, StoredRectanglesLandAtTheirCellsClippedAndMarkedReceived)
{
    ASSERT_EQ(openMapCache(0, 0, 7, 6, 4, 11, 22), 1);
    CurrentMap = {0, 7, 6, 4, 0, 0};
    WalkState.playerX = 2;
    WalkState.playerY = 1;
    updateViewport();
    ASSERT_EQ(reloadViewport(), 0);
    // A 3 by 2 rectangle hanging off the map's north-east corner: only its
    // lower-left 2 cells lie inside.
    const uint16_t ground[6] = {1, 2, 3, 4, 5, 6};
    const uint16_t objects[6] = {10, 20, 30, 40, 50, 60};
    const uint16_t attrs[6] = {3, 3, 3, 3, 3, 3};
    // The right and lower bounds are exclusive: columns 4 to 6 and rows -1 to 0. Values 1 to 3
    // belong to row -1 and 6 to column 6, so 4 and 5 are the ones that land. The source index must
    // follow the unclipped rectangle; counting from the clipped corner would store 1 and 2
    // instead.
    ASSERT_EQ(storeMapRect(0, 7, 4, -1, 7, 1, ground, objects, attrs, 6), 0);
    std::string bytes = readWholeFile("map/0/7.dat");
    // A layer takes 6 * 4 * 2 = 48 bytes and the order is ground, objects, attributes. The
    // attribute of cell (4, 0) is therefore at 20 + 96 + 8 = 124.
    auto cell = [&](int layer, int x, int y) { return (uint16_t)le16(bytes, 20 + 48 * layer + 2 * (x + 6 * y)); };
    EXPECT_EQ(cell(0, 4, 0), 4);
    EXPECT_EQ(cell(0, 5, 0), 5);
    EXPECT_EQ(cell(1, 4, 0), 40);
    // Storing sets the two top bits of the attribute: 3 becomes 0xC003. They are what marks a cell
    // as received.
    EXPECT_EQ(cell(2, 4, 0), 0xC003);
    EXPECT_EQ(cell(2, 5, 0), 0xC003);
    EXPECT_EQ(cell(0, 3, 0), 0);
    EXPECT_EQ(cell(0, 4, 1), 0);
    // The attribute reached the viewport at once; ground waits for the reload.
    EXPECT_EQ(MapViewport.attributes[0 * MapViewport.width + 4], 0xC003);
    EXPECT_EQ(MapViewport.ground[4], 0);

    uint16_t g[MAP_RECT_CELLS], o[MAP_RECT_CELLS], a[MAP_RECT_CELLS];
    ASSERT_EQ(loadMapRect(0, 7, 3, -1, 6, 1, g, o, a), 0);
    EXPECT_EQ(g[3 + 1], 4) << "row 0 of the map is row 1 of the region, stride 3";
    EXPECT_EQ(g[3 + 2], 5);
    EXPECT_EQ(g[0], 0) << "cells outside the map stay 0";

    EXPECT_EQ(storeMapRect(0, 8, 0, 0, 1, 1, ground, objects, attrs, 6), -1) << "no cache file";
}

// The last argument of storeMapRect is the number of cells the source arrays hold. It is compared
// with the rectangle before clipping: 11145 by 1 is refused although just 200 of its cells would
// be read.
TEST_F(MapFiles, TheArraysCapacityBoundsTheRectangle)
{
    ASSERT_EQ(openMapCache(0, 0, 7, 200, 200, 1, 1), 1);
    std::vector<uint16_t> values(11145, 9);
    EXPECT_EQ(storeMapRect(0, 7, 0, 0, 11145, 1, values.data(), values.data(), values.data(), 11144), -1)
        << "one cell above the capacity stores nothing";
    EXPECT_EQ(le16(readWholeFile("map/0/7.dat"), 20), 0);
    EXPECT_EQ(storeMapRect(0, 7, 0, 0, 11144, 1, values.data(), values.data(), values.data(), 11144), 0)
        << "at the capacity, clipped to the map's 200 columns";
    std::string bytes = readWholeFile("map/0/7.dat");
    EXPECT_EQ(le16(bytes, 20 + 2 * 199), 9);
    EXPECT_EQ(le16(bytes, 20 + 2 * 200), 0) << "row 1 untouched";
    // Unclipped, this is 100 by 1000 cells, far above the capacity, yet the answer is 0. A
    // rectangle wholly off the map must thus be recognised before the capacity can refuse it.
    EXPECT_EQ(storeMapRect(0, 7, 300, 0, 400, 1000, values.data(), values.data(), values.data(), 11144), 0)
        << "an empty clipped rectangle transfers nothing and is no fault";
}

// The CRC starts from 0, so a run of zeros of any length gives 0. The region checks rely on this
// when they expect 0 for cells that were never received. 1458 bytes are one layer of a 27 by 27
// region.
TEST(RegionChecksum, ReflectedCrcOfKnownInputs)
{
    EXPECT_EQ(crc16Reflected((const uint8_t*)"abc", 3), 0xB788);
    std::vector<uint8_t> zeros(1458, 0);
    EXPECT_EQ(crc16Reflected(zeros.data(), 1458), 0);
    // The last text has bytes of 0x80 and above, which would give a wrong result if they were
    // sign-extended on the way. The expected value comes from a separate bitwise calculation.
    for (const char* text : {"abc", "123456789", "\xff\x01\x80"}) {
        DgBytes b(text, text + strlen(text));
        EXPECT_EQ(crc16Reflected(b.data(), (int)b.size()), dgBitwiseCrc(b)) << text;
    }
}

// Adds a large generated map to the MapFiles fixture. The tests compute the expected checksums
// from the map in memory and let checkMapRegion work from the cache file, so the file layout, the
// clipping and the attribute mask are all tested together.
class RegionCheck : public MapFiles {
protected:
    // Ground values change from cell to cell, so a region read from a shifted position gives
    // another checksum; they wrap at 16 bits, which does no harm. Objects are sparse, one in 13
    // cells, and one attribute in 5 carries high bits that the mode's mask has to deal with.
    DgMap bigMap()
    {
        DgMap m;
        m.id = 7;
        m.width = 3000;
        m.height = 12;
        m.ident0 = 1;
        size_t cells = (size_t)m.width * m.height;
        m.ground.resize(cells);
        m.objects.resize(cells);
        m.attrs.resize(cells);
        for (size_t i = 0; i < cells; i++) {
            m.ground[i] = (uint16_t)(i * 7 + 1000);
            m.objects[i] = (uint16_t)(i % 13 ? 0 : 2000 + i);
            m.attrs[i] = (uint16_t)(i % 5 ? 0x105 : 0x3101);
        }
        return m;
    }
};

TEST_F(RegionCheck, GeneratedRegionsMatchTheServersChecksums)
{
    DgMap m = bigMap();
    std::string error;
    ASSERT_TRUE(dgWriteFile("map/0/7.dat", dgMapCacheFile(m), &error)) << error;
    // Besides a region of plain size, these reach past the south, east and north-west edges, cover
    // a full row of 3000 cells, and include an empty one (x 40 to 40) and a reversed one (x 50 to
    // 45). The map has 12 rows, so a 27 row region starting at row 0 has 15 rows outside.
    const DgRect regions[] = {
        {0, 0, 27, 27}, {10, 2, 37, 29}, {2990, 0, 3017, 27}, {100, 0, 200, 10}, {0, 5, 3000, 6},
        {-5, -5, 22, 22}, {40, 3, 40, 10}, {50, 8, 45, 2},
    };
    for (int mode : {0, 1}) {
        CurrentMap = {0, 7, m.width, m.height, mode, 0};
        for (const DgRect& r : regions) {
            DgRegionCrc crc = dgRegionCrc(m, r, mode);
            EXPECT_EQ(checkMapRegion(0, 7, r.x1, r.y1, r.x2, r.y2, crc.ground, crc.objects, crc.attrs), 1)
                << "mode " << mode << " region " << r.x1 << "," << r.y1 << "-" << r.x2 << "," << r.y2;
        }
    }
}

TEST_F(RegionCheck, NeverReceivedCellsCheckAsZeros)
{
    // Only the north-west 3 by 2 cells of the small map were received.
    DgMap m = dgParseMap(kSmallMap);
    std::string error;
    ASSERT_TRUE(dgWriteFile("map/0/7.dat", dgMapCacheFile(m, {{0, 0, 3, 2}}), &error)) << error;
    CurrentMap = {0, 7, 6, 4, 0, 0};
    DgRegionCrc received = dgRegionCrc(m, {0, 0, 3, 2}, 0);
    // Were this checksum 0, leftovers in the buffers could not be told from zeros and the cases
    // below would prove nothing.
    ASSERT_NE(received.ground, 0);
    struct Case {
        const char* what;
        int mapId;
        DgRect r;
    };
    // Each follows a check of the received cells, whose values must not
    // linger in the check's buffers.
    const Case cases[] = {
        {"the rest of the map", 7, {3, 2, 6, 4}},
        {"a region beside the map", 7, {6, 0, 10, 4}},
        {"a region reaching past the map's corner", 7, {3, 2, 30, 30}},
        {"a map without a cache file", 8, {0, 0, 3, 2}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(checkMapRegion(0, 7, 0, 0, 3, 2, received.ground, received.objects, received.attrs), 1) << c.what;
        EXPECT_EQ(checkMapRegion(0, c.mapId, c.r.x1, c.r.y1, c.r.x2, c.r.y2, 0, 0, 0), 1) << c.what;
    }
}

TEST_F(RegionCheck, AttributeMaskOfEachMode)
{
    struct Case {
        int mode;
        uint16_t a, b;   // two attributes that check the same
    };
    // The differing bits are the ones the check must ignore: 0x4000 and 0x0E00 in mode 1, 0x1000
    // and 0xC000 in mode 0.
    const Case cases[] = {{1, 0x4105, 0x0105}, {1, 0x0F05, 0x0105}, {0, 0x1105, 0x0105}, {0, 0xC105, 0x0105}};
    for (const Case& c : cases) {
        DgMap m = dgParseMap("size 3 3\nid 0 7\n");
        m.attrs[4] = c.b;
        // Taken while the cell still holds b; the file then gets a, so the check passes only if
        // the mask makes the two equal.
        DgRegionCrc expected = dgRegionCrc(m, {0, 0, 3, 3}, c.mode);
        m.attrs[4] = c.a;
        std::string error;
        DgBytes bytes = dgMapCacheFile(m);
        // The middle cell is number 4. Its attribute lies after the header and two layers of 9 * 2
        // = 18 bytes, at 20 + 36 + 8 = 64, low byte first.
        bytes[20 + 36 + 8] = (uint8_t)c.a;   // the attribute as stored, without the bits a store adds
        bytes[20 + 36 + 9] = (uint8_t)(c.a >> 8);
        ASSERT_TRUE(dgWriteFile("map/0/7.dat", bytes, &error)) << error;
        CurrentMap = {0, 7, 3, 3, c.mode, 0};
        EXPECT_EQ(checkMapRegion(0, 7, 0, 0, 3, 3, expected.ground, expected.objects, expected.attrs), 1)
            << std::hex << c.a << " mode " << c.mode;
    }
}

TEST_F(MapFiles, CutDataCountsRecordsAndShortFiles)
{
    std::vector<DgCutRecord> recs;
    for (int i = 0; i < 10; i++)
        recs.push_back({30000 + i, (int16_t)(i & 1), 1, 2, 3, 4, (int16_t)-5, 6});
    std::string error;
    struct Case {
        const char* what;
        DgBytes file;
        int loaded;   // records read
    };
    DgBytes shortFile = dgCutFile(recs);
    // Cuts the file to its 12 byte header, seven whole records of 18 bytes and 5 bytes of the
    // eighth. The partial record must not be loaded.
    shortFile.resize(12 + 18 * 7 + 5);
    const Case cases[] = {
        {"counts summed", dgCutFile(recs, 3, 4, 3), 10},
        {"negative count as none", dgCutFile(recs, 6, -30000, 2), 8},
        {"a short file", shortFile, 7},
        {"header only", DgBytes(dgCutFile({}, 5, 0, 0)), 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dgWriteFile("Bin/ORB2/cutdat/4.cut", c.file, &error)) << error;
        loadCutData(4);
        int loaded = 0;
        // Kind -1 marks a free slot. Every load has to clear the old records: this file's 8 follow
        // the previous 10, and slots 8 and 9 would still count if they were left over.
        while (loaded < CUT_RECORD_MAX && CutRecords[loaded].kind != -1)
            loaded++;
        EXPECT_EQ(loaded, c.loaded) << c.what;
        if (c.loaded > 0) {
            EXPECT_EQ(CutRecords[1].graphicNo, 30001) << c.what;
            EXPECT_EQ(CutRecords[1].offsetX, -5);
            EXPECT_EQ(CutRecords[1].offsetY, 6);
        }
    }
    // Short files and odd counts are accepted silently, without an error box.
    EXPECT_EQ(platHeadlessBoxCount(), 0);
}

TEST_F(MapFiles, CutTableHoldsFiftyThousandRecords)
{
    // One record more than the table holds, with counts that add up to 50001. The last one has
    // another graphic number, so it would show if it overwrote the last slot.
    std::vector<DgCutRecord> recs(50001, DgCutRecord{1234, 0, 0, 0, 0, 0, 0, 0});
    recs.back().graphicNo = 999;
    std::string error;
    ASSERT_TRUE(dgWriteFile("bin/orb2/cutdat/5.cut", dgCutFile(recs, 30000, 20001, 0), &error)) << error;
    loadCutData(5);
    EXPECT_EQ(CutRecords[CUT_RECORD_MAX - 1].graphicNo, 1234);
    // A layer value of 1000 or more selects the record at value - 1000, so 50999 is the last valid
    // one.
    EXPECT_EQ(cutRecordOfLayerValue(1000 + 49999), &CutRecords[49999]);
    EXPECT_EQ(cutRecordOfLayerValue(51000), nullptr) << "no slot past the table";
    EXPECT_EQ(cutRecordOfLayerValue(999), nullptr);
}

TEST_F(MapFiles, MissingCutFilesShowTheirBoxesAndCloseTheClient)
{
    std::string error;
    // Cut id -1 takes the map id: 3.aut exists, 3.cut does not.
    DgBytes aut = dgAutFile(1, 2, 3);
    aut.resize(1000);
    ASSERT_TRUE(dgWriteFile("Bin/ORB2/cutdat/3.aut", aut, &error)) << error;
    // The answers are queued before the call because the boxes open inside it. They are used up in
    // order: the first closes the error box, the second answers the question about the web site.
    platHeadlessQueueBoxAnswer(PLAT_IDOK);
    platHeadlessQueueBoxAnswer(PLAT_IDOK);
    setMapHeader(0, 3, 20, 20, 0, 0, 1, -1);
    ASSERT_EQ(platHeadlessBoxCount(), 2);
    EXPECT_STREQ(platHeadlessBox(0)->caption, "确认");
    EXPECT_STREQ(platHeadlessBox(0)->text, "cut 맵 파일의 오픈에 실패했습니다. ");
    EXPECT_STREQ(platHeadlessBox(1)->caption, "玳嵐星淵");
    EXPECT_STREQ(platHeadlessBox(1)->text, "訪問玳嵐網站？");
    EXPECT_EQ(platHeadlessBox(1)->style, PLAT_MB_OKCANCEL | PLAT_MB_ICONERROR);
    ASSERT_EQ(platHeadlessUrlCount(), 1);
    EXPECT_STREQ(platHeadlessUrl(0), platWebSiteUrl());
    EXPECT_EQ(CutAutoColors[3], 1) << "the .aut file is read all the same";
    EXPECT_EQ(CutAutoColors[1000], 0) << "a short .aut leaves the rest zero";
    PlatMessage m;
    bool closeAsked = false;
    // The close request arrives as a message in the queue, so the queue is read until it is empty.
    while (platPeekMessage(&m))
        closeAsked = closeAsked || m.kind == PM_CLOSE;
    EXPECT_TRUE(closeAsked);

    // Then a missing .aut with Cancel: no address opened.
    ASSERT_TRUE(dgWriteFile("Bin/ORB2/cutdat/8.cut", dgCutFile({}), &error)) << error;
    platHeadlessQueueBoxAnswer(PLAT_IDOK);
    platHeadlessQueueBoxAnswer(PLAT_IDCANCEL);
    setMapMode(3, 8, 1);
    // The box count runs on from the first half of the test, so the new boxes are numbers 2 and 3.
    // The address count stays at 1 for the same reason.
    ASSERT_EQ(platHeadlessBoxCount(), 4);
    EXPECT_STREQ(platHeadlessBox(2)->text, "aut파일 의 오픈에 실패했습니다. ");
    EXPECT_STREQ(platHeadlessBox(2)->caption, "确认");
    EXPECT_STREQ(platHeadlessBox(3)->text, "FAQ (을)를 엽니까? ");
    EXPECT_STREQ(platHeadlessBox(3)->caption, "玳嵐星淵");
    EXPECT_EQ(platHeadlessUrlCount(), 1);
}

// The flag decides, not the pointer: a slot with flag 0 keeps its action alive even though it
// points to one. The kill also clears the flag, so a later call cannot reach an action that is
// already gone.
TEST_F(MapFiles, CutMapActionsKilledOnlyWhereFlagged)
{
    InitActionList();
    Action* flagged = GetAction(10, 0);
    Action* unflagged = GetAction(10, 0);
    CutCellActions[5] = {1, flagged};
    CutCellActions[CUT_MAP_SIDE * CUT_MAP_SIDE - 1] = {0, unflagged};
    killCutMapActions();
    EXPECT_EQ(CutCellActions[5].hasAction, 0);
    EXPECT_EQ(flagged->dead, 1);
    EXPECT_EQ(unflagged->dead, 0);
    // The action list's kill-all step empties the table too.
    Action* again = GetAction(10, 0);
    CutCellActions[398] = {1, again};
    // Without this step the table would go on pointing to actions that the list has killed.
    KillAllActions();
    EXPECT_EQ(CutCellActions[398].hasAction, 0);
    EndActionList();
}

}   // namespace
