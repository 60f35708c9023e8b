// The auto-map: the colour table built from tile graphics and kept in
// auto.dat, the window read from the map cache (both map modes), and the
// plotters with the blinking player dot and the clipped copy.
#include "base/options.h"
#include "datagen/dg_art.h"
#include "datagen/dg_map.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"
#include "field/auto_map.h"
#include "field/map_files.h"
#include "field/own_walk.h"
#include "field/tile_remap.h"
#include "gfx/display_device.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "plat_core.h"
#include "plat_video.h"
#include "slot_graphics.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Creates the folders on the way first, because an ofstream does not make them and would fail
// without a word.
void writeBytes(const std::string& path, const DgBytes& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

// Client paths are written with backslashes, which the host's file functions would take as part of
// a name.
std::string slashes(std::string s)
{
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// Every pixel gets the same index. Index 0 stands for transparent, so solid(n, w, h, 0) is a
// picture with nothing to see.
DgGraphic solid(int number, int w, int h, uint8_t index)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = dgMakeImage(w, h, index);
    return g;
}

// Half one index, half another (the rest of the picture transparent).
DgGraphic halves(int number, uint8_t a, uint8_t b)
{
    // Of the 64 pixels, 16 take a, 16 take b and 32 stay transparent. That makes the average show
    // whether transparent pixels are left out: counting them would halve each channel.
    DgGraphic g = solid(number, 8, 8, 0);
    dgFillRect(g.image, 0, 0, 8, 2, a);
    dgFillRect(g.image, 0, 2, 8, 2, b);
    return g;
}

// Palette indices of pure colours, so an expected table entry can be named by the colour the tile
// was painted with.
const uint8_t RED = dgCubeIndex(5, 0, 0);
const uint8_t GREEN = dgCubeIndex(0, 5, 0);
const uint8_t BLUE = dgCubeIndex(0, 0, 5);
const uint8_t YELLOW = dgCubeIndex(5, 5, 0);

// Puts one small set of tile graphics into slot 0 before each test. Every graphic stands for one
// case of the colour table: solid, transparent, mixed, repeated number, own palette, out of range,
// and objects with and without a footprint.
class AutoMap : public ClientTest {
protected:
    BinPath infoPaths[BIN_SLOT_COUNT];

    void SetUp() override
    {
        ClientTest::SetUp();
        writeBytes(slashes(std::string(BinFolder) + "/" + PaletteDefs[0].path),
                   dgEncodePaletteFile(dgStandardColours()));
        std::vector<DgGraphic> slot0;
        slot0.push_back(solid(0, 1, 1, 0));
        slot0.push_back(solid(1000, 16, 8, RED));
        slot0.push_back(solid(1001, 16, 8, 0));           // all transparent
        slot0.push_back(halves(1002, RED, BLUE));        // (127, 0, 127)
        slot0.push_back(solid(220005, 4, 4, GREEN));     // tile value 20,005
        slot0.push_back(solid(1003, 4, 4, RED));
        slot0.push_back(solid(1003, 4, 4, BLUE));        // a later one of the same number wins
        slot0.push_back(solid(1004, 4, 4, RED));
        DgGraphic paletted = solid(1004, 4, 4, RED);     // run-length with an own palette: flag 3
        paletted.ownPalette = dgEncodeOwnPalette(std::vector<DgColor>(16));
        slot0.push_back(paletted);
        DgGraphic raw = solid(1005, 4, 4, YELLOW);       // raw with an own palette: flag 2
        raw.runLength = false;
        raw.ownPalette = dgEncodeOwnPalette(std::vector<DgColor>(16));
        slot0.push_back(raw);
        slot0.push_back(solid(30000, 4, 4, GREEN));      // outside both ranges
        DgGraphic block = solid(3000, 4, 4, YELLOW);     // object, 2 x 2 footprint
        block.tilesEast = 2;
        block.tilesNorth = 2;
        slot0.push_back(block);
        // Copied from the block with its 2 x 2 footprint left in place, so hit kind 1 is the one
        // thing that can keep the object to its own cell.
        DgGraphic solidBlock = block;                    // the same with hit kind 1
        solidBlock.graphicNo = 3001;
        solidBlock.image = dgMakeImage(4, 4, GREEN);
        solidBlock.attribute = 1;
        slot0.push_back(solidBlock);
        ASSERT_TRUE(loadSlotGraphics(slot0));
        // Paths relative to the test's folder. Of the three only i0.bin has a file behind it,
        // which is why auto.dat is expected to hold size 0 for the other slots.
        for (int s = 0; s < BIN_SLOT_COUNT; ++s)
            snprintf(infoPaths[s], BIN_PATH_SIZE, "i%d.bin", s);
        resetTileRemap();
        std::filesystem::create_directories("data");
    }
    std::string autoDat() { return slashes(std::string(DataFolder) + "/auto.dat"); }
};

TEST_F(AutoMap, NearestPaletteIndexTakesZeroOrSixteenTo239StrictlySmaller)
{
    // All entries start as a light grey far from the dark test colours, so only the few entries
    // set below can compete for them.
    PaletteEntry palette[256] = {};
    for (int i = 0; i < 256; i++)
        palette[i] = {200, 200, 200, 0};
    palette[0] = {0, 0, 0, 0};
    palette[20] = {100, 0, 0, 0};
    palette[30] = {120, 0, 0, 0};
    palette[240] = {50, 50, 50, 0};   // outside the searched entries
    palette[15] = {50, 50, 50, 0};
    struct Case {
        uint8_t colour[3];
        int expected;
    } cases[] = {
        {{110, 0, 0}, 20},     // equidistant from 20 and 30: the first
        {{119, 0, 0}, 30},
        {{0, 0, 0}, 0},        // entry 0 itself
        {{50, 50, 50}, 0},     // 15 and 240 are not tried
        {{200, 200, 200}, 16}, // the first of many equal ones
    };
    // Colour (50, 50, 50) is 50 per channel away from entry 0 and also from entry 20 at (100, 0,
    // 0). The tie goes to 0 because it is tried first and a later entry must be strictly nearer.
    // For 119 the gaps are 19 to entry 20 and 1 to entry 30.
    for (const Case& c : cases)
        EXPECT_EQ(nearestPaletteIndex(c.colour, palette, 256), c.expected) << (int)c.colour[0];
    // This grey equals entry 16 exactly, yet a count of 16 ends the search before it, leaving
    // entry 0 as the only candidate.
    uint8_t grey[3] = {200, 200, 200};
    EXPECT_EQ(nearestPaletteIndex(grey, palette, 16), 0) << "only count entries are tried";
}

TEST_F(AutoMap, TableFromTileGraphics)
{
    // Filled with a value no case expects, so an entry the build fails to clear shows up as 0x77
    // instead of passing for 0.
    memset(AutoMapColors, 0x77, sizeof AutoMapColors);
    buildAutoMapColors();
    // Entry 1002 averages 16 red and 16 blue pixels to 127 in each of the two channels, and cube
    // level 2 is the nearest. With the 32 transparent pixels counted it would drop to 63 and land
    // on a darker index. Entry 20005 is the graphic number less 200,000.
    struct Case {
        int entry;
        int expected;
        const char* what;
    } cases[] = {
        {1000, RED, "a solid tile"},
        {1001, 0, "all transparent: no colour"},
        {1002, dgCubeIndex(2, 0, 2), "the average of its pixels"},
        {20005, GREEN, "220,005 lands at 20,005"},
        {1003, BLUE, "the later graphic of a number"},
        {1004, 0, "flag 3 clears the entry"},
        {1005, YELLOW, "flag 2 is coloured"},
        {30000, 0, "30,000 is in neither range"},
        {5, 0, "zeroed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoMapColors[c.entry], c.expected) << c.what;
}

TEST_F(AutoMap, AutoDatIsWrittenThenReadThenRebuiltWhenAnInfoFileGrows)
{
    // Taken before the first start, since this size is what the header must record for slot 0.
    long size0 = platFileSize("i0.bin");
    initAutoMapColor(infoPaths);
    std::string bytes = readWholeFile(autoDat());
    ASSERT_EQ(bytes.size(), (size_t)(AUTO_MAP_HEADER_SIZE + AUTO_MAP_TABLE_SIZE)) << "written at the first start";
    const uint8_t* b = (const uint8_t*)bytes.data();
    // The header is little-endian: a 2-byte version, then one 4-byte info file size per slot at 2,
    // 6 and 10. The table follows at 14, so the colour of tile n is byte 14 + n.
    EXPECT_EQ(b[0] | b[1] << 8, 2);
    EXPECT_EQ((long)(b[2] | b[3] << 8 | b[4] << 16 | b[5] << 24), size0);
    EXPECT_EQ(b[6] | b[7] << 8 | b[8] << 16 | b[9] << 24, 0) << "slot 1 missing";
    EXPECT_EQ(b[10] | b[11] << 8 | b[12] << 16 | b[13] << 24, 0);
    EXPECT_EQ(b[14 + 1000], RED);

    // A mark of our own in the file shows it was read, not rebuilt.
    bytes[14 + 1000] = 77;
    ASSERT_TRUE(writeWholeFile(autoDat(), bytes));
    // Cleared, so the 77 seen next can only have come from the file.
    memset(AutoMapColors, 0, sizeof AutoMapColors);
    initAutoMapColor(infoPaths);
    EXPECT_EQ(AutoMapColors[1000], 77);

    // Growing the file by five bytes is enough, as the stored size decides whether auto.dat still
    // fits. The temporary stream closes at the end of this statement, so the new size is on disk
    // before the next start looks at it.
    std::ofstream("i0.bin", std::ios::binary | std::ios::app).write("grown", 5);
    initAutoMapColor(infoPaths);
    EXPECT_EQ(AutoMapColors[1000], RED) << "rebuilt";
    // The rebuild must also write the file again with the new size; otherwise every later start
    // would rebuild once more.
    bytes = readWholeFile(autoDat());
    b = (const uint8_t*)bytes.data();
    EXPECT_EQ((long)(b[2] | b[3] << 8 | b[4] << 16 | b[5] << 24), size0 + 5);
}

TEST_F(AutoMap, InvalidAutoDatIsRefused)
{
    // The saved file holds a table of nines while memory is set to fours further down, so entry
    // 100 tells whether a read replaced the table.
    memset(AutoMapColors, 9, sizeof AutoMapColors);
    ASSERT_EQ(writeAutoMapColors("good.dat", infoPaths), 1);
    std::string good = readWholeFile("good.dat");
    // Each case spoils one thing. Byte 0 turns version 2 into 3, byte 2 is the low byte of slot
    // 0's size and byte 13 the top byte of slot 2's. A length of 10 ends inside the header.
    struct Case {
        const char* what;
        int at;          // byte changed, -1 none
        size_t length;   // bytes kept
    } cases[] = {
        {"version 3", 0, good.size()},
        {"slot 0 size", 2, good.size()},
        {"slot 2 size", 13, good.size()},
        {"table short by one", -1, good.size() - 1},
        {"header only", -1, 10},
    };
    memset(AutoMapColors, 4, sizeof AutoMapColors);
    for (const Case& c : cases) {
        std::string bytes = good.substr(0, c.length);
        if (c.at >= 0)
            bytes[c.at] = (char)(bytes[c.at] + 1);
        ASSERT_TRUE(writeWholeFile("bad.dat", bytes));
        EXPECT_EQ(readAutoMapColors("bad.dat", infoPaths), 0) << c.what;
        // A refused read must not leave a half-filled table behind, above all when the file is one
        // byte short.
        EXPECT_EQ(AutoMapColors[100], 4) << c.what << ": the table stays";
    }
    // The unspoiled file is still accepted, so the refusals above come from the changes and not
    // from the setup.
    EXPECT_EQ(readAutoMapColors("good.dat", infoPaths), 1);
    EXPECT_EQ(AutoMapColors[100], 9);
    BinPath noSlot0[BIN_SLOT_COUNT] = {"missing.bin"};
    EXPECT_EQ(readAutoMapColors("good.dat", noSlot0), 0) << "slot 0 must exist";
    EXPECT_EQ(writeAutoMapColors("other.dat", noSlot0), 0);
}

// A map cache of our own: kind 0, id 5, with only the rectangles received.
void useMap(DgMap map, const std::vector<DgRect>& received, int mode)
{
    strcpy(MapFolder, "map");
    // The cache path is folder, kind and map id, so this writes into the folder of kind 0. The
    // received rectangles decide which cells get their received bits.
    writeBytes("map/0/" + std::to_string(map.id) + ".dat", dgMapCacheFile(map, received));
    CurrentMap = {};
    CurrentMap.kind = map.kind;
    CurrentMap.id = map.id;
    CurrentMap.width = map.width;
    CurrentMap.height = map.height;
    // The mode picks the source of the colours: 0 goes through AutoMapColors by tile, 1 reads
    // CutAutoColors by position.
    CurrentMap.mode = mode;
}

// Layers are stored row by row, cell (x, y) at x + w * y. The id is the 5 that the tests pass to
// readAutoMapWindow.
DgMap blankMap(int w, int h, uint16_t ground)
{
    DgMap m;
    m.id = 5;
    m.width = w;
    m.height = h;
    m.ground.assign((size_t)w * h, ground);
    m.objects.assign((size_t)w * h, 0);
    m.attrs.assign((size_t)w * h, 0);
    return m;
}

TEST_F(AutoMap, WindowOfReceivedCellsAroundThePlayer)
{
    // Has to run before a window is read, because the cells are looked up in this table.
    buildAutoMapColors();
    DgMap m = blankMap(40, 40, 1000);
    m.ground[3 + 40 * 4] = 1005;
    // Objects: a 2 x 2 footprint at the window's top row and at its last
    // column, one with hit kind 1, and one whose footprint covers a neighbour.
    auto at = [&](int x, int y) -> uint16_t& { return m.objects[(size_t)x + 40 * y]; };
    at(20, 20) = 3000;   // footprint (20..21, 19..20)
    at(25, 25) = 3001;   // its own cell only
    useMap(m, {{0, 0, 40, 30}}, 0);   // rows 30 on never received
    // The window reaches 13 cells to each side of the player, so 14 - 13 = 1 is its left column
    // and 13 - 13 = 0 its top row.
    AutoMapZoom = 2;                  // 27 x 27 around (14, 13): cells 1..27, 0..26 of the map
    ASSERT_EQ(readAutoMapWindow(5, 14, 13), 1);
    // Takes map coordinates and subtracts the window's corner (1, 0), so the checks below can name
    // cells of the map.
    auto cell = [&](int x, int y) { return (int)AutoMapIndexBuffer[(y - 0) * 27 + (x - 1)]; };
    EXPECT_EQ(cell(1, 0), RED);
    EXPECT_EQ(cell(3, 4), YELLOW) << "the ground's own colour";
    EXPECT_EQ(cell(20, 20), YELLOW) << "object footprint";
    EXPECT_EQ(cell(21, 20), YELLOW);
    EXPECT_EQ(cell(20, 19), YELLOW);
    EXPECT_EQ(cell(21, 19), YELLOW);
    EXPECT_EQ(cell(22, 20), RED);
    EXPECT_EQ(cell(25, 25), GREEN) << "hit kind 1: the cell itself";
    EXPECT_EQ(cell(26, 25), RED);
    EXPECT_EQ(cell(25, 24), RED);

    // The map's corner: cells outside the map and rows never received stay 0.
    ASSERT_EQ(readAutoMapWindow(5, 0, 0), 1);
    for (int row = 0; row < 27; row++)
        for (int col = 0; col < 27; col++) {
            // Around the player at (0, 0) the window runs from -13 to 13, so the first 13 rows and
            // columns lie off the map. The objects at 20 and 25 are out of reach and only ground
            // colours are expected.
            int mx = col - 13, my = row - 13;
            int expected = mx == 3 && my == 4 ? YELLOW : mx >= 0 && my >= 0 ? RED : 0;
            ASSERT_EQ((int)AutoMapIndexBuffer[row * 27 + col], expected) << col << "," << row;
        }
    // The window's top is now 35 - 13 = 22, so row 13 is map row 35, past the received part, and
    // row 3 is map row 25, inside it.
    ASSERT_EQ(readAutoMapWindow(5, 10, 35), 1);
    EXPECT_EQ((int)AutoMapIndexBuffer[13 * 27 + 13], 0) << "cached ground without the received bit";
    EXPECT_EQ((int)AutoMapIndexBuffer[3 * 27 + 13], RED) << "row 25 was received";
}

TEST_F(AutoMap, FootprintsAreCutAtTheWindowsEdges)
{
    buildAutoMapColors();
    // Ground 0 has no colour, so every coloured cell in the buffer comes from one of the two
    // footprints.
    DgMap m = blankMap(40, 40, 0);
    m.objects[(size_t)10 + 40 * 10] = 3000;   // window row 0 (window top 10)
    m.objects[(size_t)36 + 40 * 20] = 3000;   // window column 26 (window left 10)
    useMap(m, {{0, 0, 40, 40}}, 0);
    AutoMapZoom = 2;
    ASSERT_EQ(readAutoMapWindow(5, 23, 23), 1);
    std::vector<int> coloured;
    for (int i = 0; i < 27 * 27; i++)
        if (AutoMapIndexBuffer[i] != 0)
            coloured.push_back(i);
    // The first object keeps (0, 0) and (1, 0) and loses the row above. The second keeps column 26
    // in rows 9 and 10. Without the cut at the right edge its outer half would wrap to the next
    // rows' first cells, indices 270 and 297.
    std::vector<int> expected = {0 * 27 + 0, 0 * 27 + 1, 9 * 27 + 26, 10 * 27 + 26};
    EXPECT_EQ(coloured, expected) << "no cell north of the first row or east of the last column";
}

TEST_F(AutoMap, CutMapColoursFromAutDataWithinTheirBounds)
{
    // The ground is 0 throughout, so any colour found can only have come from CutAutoColors.
    DgMap m = blankMap(500, 330, 0);
    useMap(m, {{430, 300, 470, 330}}, 1);
    memset(CutAutoColors, 0, CUT_AUT_BYTES);
    // Three bytes per cell, red first, in rows of 500 cells. The window packs them as 0xRRGGBB,
    // which the two different test colours show byte by byte.
    auto put = [](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        long at = 3L * (x + 500L * y);
        CutAutoColors[at] = r;
        CutAutoColors[at + 1] = g;
        CutAutoColors[at + 2] = b;
    };
    put(450, 300, 0x12, 0x34, 0x56);
    put(451, 300, 0xAB, 0xCD, 0xEF);
    AutoMapZoom = 2;
    // Centre (450, 313) puts the window's corner at (437, 300), so column 13 of row 0 is the cell
    // (450, 300) set above.
    ASSERT_EQ(readAutoMapWindow(5, 450, 313), 1);
    EXPECT_EQ(AutoMapColourBuffer[0 * 27 + 13], 0x123456u);
    EXPECT_EQ(AutoMapColourBuffer[0 * 27 + 14], 0xABCDEFu);
    // 3 (x + 500 y) passes the 477,603 bytes from y 319 on: no colour there.
    int first = -1;
    // Finds the first window row whose colour in column 450 would end past the table. With 477,603
    // bytes, y 317 ends at byte 476,852 and y 318 would begin at 478,350, so this is row 18.
    for (int row = 0; row < 27 && first < 0; row++)
        if (3L * (450 + 500L * (300 + row)) + 2 >= CUT_AUT_BYTES)
            first = row;
    ASSERT_GT(first, 0);
    // One value everywhere makes the last row inside the table differ from the first row outside
    // it, whatever its position.
    memset(CutAutoColors, 0x40, CUT_AUT_BYTES);
    ASSERT_EQ(readAutoMapWindow(5, 450, 313), 1);
    EXPECT_EQ(AutoMapColourBuffer[(first - 1) * 27 + 13], 0x404040u);
    EXPECT_EQ(AutoMapColourBuffer[first * 27 + 13], 0u) << "outside the colours: uncoloured";
}

TEST_F(AutoMap, MissingCacheAndRefreshRequest)
{
    CurrentMap = {};
    CurrentMap.id = 99;
    strcpy(MapFolder, "map");
    // A leftover from an earlier window; it has to be gone even though no cache file can be read
    // for map 99.
    memset(AutoMapIndexBuffer, 7, sizeof AutoMapIndexBuffer);
    EXPECT_EQ(readAutoMapWindow(99, 5, 5), 0);
    EXPECT_EQ(AutoMapIndexBuffer[0], 0) << "cleared: every cell pixel value 1";

    buildAutoMapColors();
    useMap(blankMap(20, 20, 1000), {{0, 0, 20, 20}}, 0);
    WalkState.playerX = 10;
    WalkState.playerY = 10;
    AutoMapZoom = 2;
    // Emptied so that a filled centre cell proves a new read. Without a request drawAutoMap must
    // work from the buffer as it is.
    memset(AutoMapIndexBuffer, 0, sizeof AutoMapIndexBuffer);
    AutoMapRefreshRequest = 0;
    drawAutoMap(0, 0);
    EXPECT_EQ(AutoMapIndexBuffer[13 * 27 + 13], 0) << "not read again without a request";
    AutoMapRefreshRequest = 1;
    drawAutoMap(0, 0);
    EXPECT_EQ(AutoMapIndexBuffer[13 * 27 + 13], RED);
    // The request is used up by one read, so the following frames do not go back to the cache
    // file.
    EXPECT_EQ(AutoMapRefreshRequest, 0);
}

// The plotters on work surfaces of each depth, pixel for pixel.
struct PlotFixture {
    DisplayContext context = {};
    DisplayChannelLevels levels[256];
};

// Puts the pixel together byte by byte, lowest first, which also covers 24-bit pixels that no
// integer type fits. Rows are stepped by the pitch, as they may be longer than their pixels. The
// surface must be locked by the caller.
uint32_t readPixel(const PlatSurfaceLock& lock, int x, int y)
{
    int bytes = lock.format.bitsPerPixel / 8;
    const uint8_t* p = (const uint8_t*)lock.pixels + (size_t)y * lock.pitch + (size_t)x * bytes;
    uint32_t v = 0;
    for (int b = 0; b < bytes; b++)
        v |= (uint32_t)p[b] << (8 * b);
    return v;
}

TEST_F(AutoMap, PlottersAtEachDepthWithTheBlinkingDot)
{
    PlotFixture f;
    // Each table gives its pixels a different pattern, so a plotter using the wrong table is
    // noticed. The channel levels are a 5-6-5 split already shifted into place and can simply be
    // ORed. Index 0 maps to pixel 0 in every table.
    for (int i = 0; i < 256; i++) {
        f.levels[i] = {(uint16_t)(i >> 3), (uint16_t)((i >> 2) << 5), (uint16_t)((i >> 3) << 11)};
        pixelTable16[i] = (uint16_t)(i == 0 ? 0 : 0x0800 + i);
        pixelTable24[i * 3] = (uint8_t)i;
        pixelTable24[i * 3 + 1] = 0x22;
        pixelTable24[i * 3 + 2] = (uint8_t)(i == 0 ? 0 : 0x33);
        pixelTable32[i] = i == 0 ? 0 : 0x00440000u | (uint32_t)i;
    }
    f.context.channelTable = f.levels;
    Display = &f.context;
    AutoMapZoom = 2;
    const int w = 27;
    for (int cell = 0; cell < w * w; cell++) {
        // Zeros are mixed in to exercise the empty cell; the other indices run from 21 to 219. The
        // colours are multiples of 0x102030 up to 0x50A0F0, so no channel carries into the next.
        AutoMapIndexBuffer[cell] = (uint8_t)(cell % 5 == 0 ? 0 : cell % 200 + 20);
        AutoMapColourBuffer[cell] = cell % 7 == 0 ? 0 : 0x00102030u * (uint32_t)(cell % 5 + 1);
    }
    for (int depth : {16, 24, 32})
        for (int colourPath : {0, 1}) {
            PlatPixelFormat format;
            platDefaultPixelFormat(depth, &format);
            PlatSurface* work = platCreateSurface(640, 480, &format, PLAT_MEM_SYSTEM, 0);
            ASSERT_NE(work, nullptr);
            // A background that differs from the 0 of the cleared area, so the edge of that area
            // can be seen.
            platFillRect(work, nullptr, 0x5A);
            // Numbers the six plotters: depths 16, 24 and 32 give 0, 1 and 2, and the colour path
            // adds 3. Each has its own blink state, set here to off from the current tick.
            int plotter = (depth / 8 - 2) + (colourPath ? 3 : 0);
            AutoMapBlinks[plotter] = {0, platTickCount()};
            plotAutoMap(work, nullptr, 0, 0, colourPath);
            PlatSurfaceLock lock;
            ASSERT_EQ(platLockSurface(work, &lock), PLAT_OK);
            int wrong = 0;
            // The expected picture, 110 by 56 pixels, starting at 0 because the plotter clears its
            // area before drawing.
            std::vector<uint32_t> want((size_t)(2 * (w + w) + 2) * (w + w + 2), 0);
            for (int row = 0; row < w; row++)
                for (int col = 0; col < w; col++) {
                    int cell = row * w + col;
                    uint32_t p;
                    if (col == w / 2 && row == w / 2) {
                        p = 1;   // the dot, off at first
                    } else if (colourPath) {
                        uint32_t rgb = AutoMapColourBuffer[cell];
                        p = depth == 16 ? (uint32_t)(f.levels[rgb >> 16 & 0xFF].red | f.levels[rgb >> 8 & 0xFF].green |
                                                     f.levels[rgb & 0xFF].blue)
                                        : rgb;
                    } else {
                        int i = AutoMapIndexBuffer[cell];
                        p = i == 0        ? 1
                            : depth == 16 ? pixelTable16[i]
                            : depth == 24 ? (uint32_t)(pixelTable24[i * 3] | pixelTable24[i * 3 + 1] << 8 |
                                                       pixelTable24[i * 3 + 2] << 16)
                                          : pixelTable32[i];
                    }
                    // Pixel 0 is what the keyed copy treats as transparent, so a drawn black
                    // becomes 1 to stay visible.
                    if (p == 0)
                        p = 1;
                    // Turns the square window by 45 degrees: a step in column goes two right and
                    // one up, a step in row two right and one down. Cell (0, 0) lands at (1, 28),
                    // (26, 0) at (53, 2). The four pixels of each cell fit together without
                    // overlap, so the drawing order does not matter.
                    int px = 1 + 2 * col + 2 * row, py = w + 1 - col + row;
                    const int spots[4][2] = {{px, py}, {px - 1, py}, {px + 1, py}, {px, py - 1}};
                    for (const auto& s : spots)
                        want[(size_t)s[1] * (2 * (w + w) + 2) + s[0]] = p;
                }
            for (int y = 0; y < w + w + 2; y++)
                for (int x = 0; x < 2 * (w + w) + 2; x++) {
                    uint32_t got = readPixel(lock, x, y), expect = want[(size_t)y * (2 * (w + w) + 2) + x];
                    // The count goes up for every wrong pixel, but only the first four are
                    // reported, to keep a broken plotter from flooding the log.
                    if (got != expect && wrong++ < 4)
                        ADD_FAILURE() << depth << "/" << colourPath << " at " << x << "," << y << ": " << got
                                      << " not " << expect;
                }
            EXPECT_EQ(readPixel(lock, 2 * (w + w) + 2, 0), 0x5Au)
                << "nothing outside the cleared area";
            EXPECT_EQ(wrong, 0) << depth << "/" << colourPath;
            platUnlockSurface(work);

            // The dot: off for 1,000 ms, then white, read before each flip.
            int cx = 1 + 2 * (w / 2) * 2, cy = w + 1;
            uint32_t white = depth == 16 ? 0xFFFFu : 0xFFFFFFu;
            // Each plot draws the current state and only then checks the time. At exactly 1,000 ms
            // the dot is therefore still off, and the plot after it, with no further sleep, is the
            // first to show white. The second half repeats this for the way back.
            const struct {
                uint32_t sleep;
                uint32_t dot;
            } steps[] = {{999, 1}, {1, 1}, {0, white}, {999, white}, {1, white}, {0, 1}};
            for (const auto& s : steps) {
                platSleep(s.sleep);
                plotAutoMap(work, nullptr, 0, 0, colourPath);
                ASSERT_EQ(platLockSurface(work, &lock), PLAT_OK);
                EXPECT_EQ(readPixel(lock, cx, cy), s.dot) << depth << " after " << s.sleep;
                platUnlockSurface(work);
            }
            platReleaseSurface(work);
        }
    // The context lives on this test's stack, so the global pointer must not outlast it.
    Display = nullptr;
}

TEST_F(AutoMap, CopyIsKeyedAndClippedToTheScreen)
{
    PlatPixelFormat format;
    platDefaultPixelFormat(16, &format);
    for (int i = 0; i < 256; i++)
        pixelTable16[i] = (uint16_t)(i == 0 ? 0 : 0x0800 + i);
    AutoMapZoom = 2;
    const int w = 27, areaW = 2 * (w + w) + 2, areaH = w + w + 2;
    memset(AutoMapIndexBuffer, 40, sizeof AutoMapIndexBuffer);
    struct Case {
        // The copy starts at x + 17, y + 90. The first case fits whole; the second starts at (-13,
        // -10) and is cut at the left and top. The third starts at (617, 490), below the last
        // screen row, so the screen must stay entirely 0x1234.
        int x, y;
    } cases[] = {{100, 100}, {-30, -100}, {600, 400}};
    for (const Case& c : cases) {
        PlatSurface* work = platCreateSurface(640, 480, &format, PLAT_MEM_SYSTEM, 0);
        PlatSurface* screen = platCreateSurface(640, 480, &format, PLAT_MEM_SYSTEM, 0);
        // Pixel 0 becomes the key, which lets the screen show through around the diamond and in
        // its corners.
        platSetColorKey(work, 1, 0);
        platFillRect(screen, nullptr, 0x1234);
        plotAutoMap(work, screen, c.x, c.y, 0);
        PlatSurfaceLock wl, sl;
        ASSERT_EQ(platLockSurface(work, &wl), PLAT_OK);
        ASSERT_EQ(platLockSurface(screen, &sl), PLAT_OK);
        int ox = c.x + 17, oy = c.y + 117 - w, wrong = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                int sx = x - ox, sy = y - oy;
                // The expectation is read from the work surface itself, so only the copy is tested
                // here and the state of the blinking dot makes no difference.
                uint32_t src = sx >= 0 && sy >= 0 && sx < areaW && sy < areaH ? readPixel(wl, sx, sy) : 0;
                uint32_t expect = src == 0 ? 0x1234 : src;
                if (readPixel(sl, x, y) != expect && wrong++ < 4)
                    ADD_FAILURE() << c.x << "," << c.y << " at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << c.x << "," << c.y;
        platUnlockSurface(work);
        platUnlockSurface(screen);
        platReleaseSurface(work);
        platReleaseSurface(screen);
    }
}

} // namespace
