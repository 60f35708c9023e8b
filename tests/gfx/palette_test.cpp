// The screen palette: start, requests, fades with their version counter and
// tint, the fixed entries, and the pixel tables at every screen depth.
#include "datagen/datagen.h"
#include "gfx/data_edition.h"
#include "gfx/palette.h"
#include "plat_headless.h"
#include "plat_video.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every entry of the file gets the same colour, so a fade's expected value doesn't depend on the
// index, and a test can probe any entry outside the fixed ones, such as 16 or 100.
std::vector<DgColor> uniform(uint8_t r, uint8_t g, uint8_t b)
{
    return std::vector<DgColor>(DG_PALETTE_FILE_COLOURS, DgColor{r, g, b});
}

// Each test starts with four palette files: 00 holds the standard colours, while black, white and
// 01 are uniform. The tests reach the black file by requesting palette 19 and the white one by
// requesting 20. Numbers such as 2 and 5 have no file here, which the missing-file checks rely on.
class Palette : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        DataEdition = 4;
        writePalette("palet_00", dgStandardColours());
        writePalette("palet_black", uniform(0, 0, 0));
        writePalette("palet_white", uniform(255, 255, 255));
        writePalette("palet_01", uniform(200, 100, 50));
    }
    // The assertion only leaves this helper: a failed write marks the test as failed, but the
    // caller carries on.
    void writePalette(const std::string& name, const std::vector<DgColor>& colours)
    {
        ASSERT_TRUE(dgWriteFile(dgHostPath(folder(), "Bin\\pal\\" + name + ".qmp"), dgEncodePaletteFile(colours),
                                nullptr));
    }
    // Fade calls until the fade is over (paletteFadeActive falls back to 0).
    int runFade(int limit = 10000)
    {
        // The loop calls before it tests because a request alone doesn't raise paletteFadeActive;
        // the next updatePaletteFade does. The count includes the closing call that snaps to the
        // target, so a fade with one step left gives 2. The limit ends the loop if a fade never
        // finishes.
        int calls = 0;
        do {
            updatePaletteFade();
            ++calls;
        } while (paletteFadeActive && calls < limit);
        return calls;
    }
    void expectFixedEntries()
    {
        // All four bytes are compared, so the flags must match as well as red, green and blue.
        static const PaletteEntry low0 = {0, 0, 0, 2}, low15 = {40, 225, 40, 5}, high240 = {245, 195, 150, 5},
                                  high255 = {255, 255, 255, 2};
        EXPECT_EQ(memcmp(&currentPalette[0], &low0, 4), 0);
        EXPECT_EQ(memcmp(&currentPalette[15], &low15, 4), 0);
        EXPECT_EQ(memcmp(&currentPalette[240], &high240, 4), 0);
        EXPECT_EQ(memcmp(&currentPalette[255], &high255, 4), 0);
        // The OR is 0 only when all three channels are 0; the flags of 168 are left out.
        EXPECT_EQ(currentPalette[168].red | currentPalette[168].green | currentPalette[168].blue, 0);
    }
};

TEST_F(Palette, StartsOnPaletteZeroWithTheFixedEntries)
{
    ASSERT_EQ(initPalette(), 1);
    expectFixedEntries();
    // The 6 x 6 x 6 colour cube starts at entry 16, in steps of 51 with blue changing fastest, so
    // its last entry is 16 + 215.
    EXPECT_EQ(currentPalette[16 + 215].red, 255) << "cube white";
    EXPECT_EQ(currentPalette[17].blue, 51);
    EXPECT_EQ(currentPalette[17].flags, 5);
    // Entry 168 is cube position 152 = 4 x 36 + 1 x 6 + 2, which gives red 4 x 51 = 204.
    EXPECT_EQ(basePalette[168].red, 204) << "the base copy keeps the file's colour at 168";
    EXPECT_EQ(tintLookup[0][200], 200);
    EXPECT_EQ(PaletteDepth, 16);
    EXPECT_EQ(pixelTable16[255], 0xFFFF);
    // Red 128 keeps its top five bits, 16, and 16 << 11 is 0x8000.
    EXPECT_EQ(pixelTable16[1], 0x8000) << "565: red 128";
}

TEST_F(Palette, WithoutPaletteZeroTheStartFailsWithItsBox)
{
    std::filesystem::remove(dgHostPath(folder(), "Bin\\pal\\palet_00.qmp"));
    // The count taken before the start is also the index of the next box, so the texts checked
    // below belong to this failure.
    int before = platHeadlessBoxCount();
    EXPECT_EQ(initPalette(), 0);
    ASSERT_EQ(platHeadlessBoxCount(), before + 1);
    EXPECT_STREQ(platHeadlessBox(before)->text, "請放入星淵文件夾下使用登陸器運行! ");
    EXPECT_STREQ(platHeadlessBox(before)->caption, "錯誤!");
    EXPECT_TRUE(platHeadlessBox(before)->style & PLAT_MB_ICONERROR);
}

TEST_F(Palette, RequestsOutsideTheTableOrTheEditionChangeNothing)
{
    DataEdition = 0;
    requestPalette(3, 10);
    // -1 and 39 lie outside the table; 23 and 27 are inside it but refused under edition 0.
    // Palette 3, requested first, is the value that must survive. paletteNo changes in the request
    // itself, with no fade call needed.
    for (int n : {-1, 39, 23, 27}) {
        requestPalette(n, 10);
        EXPECT_EQ(paletteNo, 3) << n;
    }
    DataEdition = 2;
    requestPalette(27, 10);
    EXPECT_EQ(paletteNo, 27);
}

TEST_F(Palette, AFadeOfNFramesTakesNStepsAndSnapsOnTheNext)
{
    ASSERT_EQ(initPalette(), 1);
    requestPalette(20, 4);   // white
    std::vector<int> reds;
    for (int i = 0; i < 4; ++i) {
        updatePaletteFade();
        EXPECT_EQ(paletteFadeActive, 1);
        reds.push_back(currentPalette[16].red);
        expectFixedEntries();
    }
    // The exact steps from 0 to 255 are 63.75, 127.5, 191.25 and 255.
    EXPECT_EQ(reds, (std::vector<int>{63, 127, 191, 255})) << "black to white in four truncated steps";
    updatePaletteFade();
    EXPECT_EQ(paletteFadeActive, 0);
    EXPECT_EQ(currentPalette[100].green, 255);
    expectFixedEntries();
    EXPECT_EQ(pixelTable16[100], 0xFFFF);
    EXPECT_EQ(pixelTable16[168], 1) << "black but not transparent";
    // The five calls are the four steps and the snap, which makes 16 in all.
    EXPECT_EQ(paletteVersion, 1 + 5 + 10) << "set to 1, one per call, 10 at the end";

    // Asked again: nothing restarts and the version stays.
    requestPalette(20, 4);
    updatePaletteFade();
    EXPECT_EQ(paletteFadeActive, 0);
    EXPECT_EQ(paletteVersion, 16);

    // Zero frames: one step, then the snap.
    requestPalette(19, 0);
    updatePaletteFade();
    EXPECT_EQ(paletteFadeActive, 1);
    EXPECT_EQ(currentPalette[16].red, 0);
    updatePaletteFade();
    EXPECT_EQ(paletteFadeActive, 0);
}

TEST_F(Palette, ANewRequestDuringAFadeStartsFromTheColoursReached)
{
    ASSERT_EQ(initPalette(), 1);
    requestPalette(20, 2);
    updatePaletteFade();
    EXPECT_EQ(currentPalette[16].red, 127);
    requestPalette(19, 2);
    updatePaletteFade();
    // Halfway from 127 to 0 is 63.5, cut to 63. Starting from the white target would give 127
    // here, and from the original black 0.
    EXPECT_EQ(currentPalette[16].red, 63);
    EXPECT_EQ(runFade(), 2);
    EXPECT_EQ(currentPalette[16].red, 0);
}

TEST_F(Palette, LongFadesRaiseTheVersionEveryTwentiethOfTheirFrames)
{
    ASSERT_EQ(initPalette(), 1);
    requestPalette(1, 3600);
    std::vector<int> changes;
    int last = -1;
    for (int call = 1; call <= 3601; ++call) {
        updatePaletteFade();
        // The first call is skipped because it sets the version for the new fade, and that isn't
        // one of the periodic raises.
        if (call > 1 && paletteVersion != last)
            changes.push_back(call);
        last = paletteVersion;
    }
    // 3600 / 20 = 180 calls between raises gives 20 of them, and the snap on call 3601 is the
    // last.
    ASSERT_EQ(changes.size(), 21u) << "every 180 calls, and the end";
    EXPECT_EQ(changes[0], 180);
    EXPECT_EQ(changes[1], 360);
    EXPECT_EQ(changes.back(), 3601) << "the end adds 10";
    EXPECT_EQ(paletteFadeActive, 0);
    EXPECT_EQ(currentPalette[16].red, 200);
    // The tint reached palette 1's row; the lookup follows it.
    EXPECT_EQ(paletteTint[0], 90);
    EXPECT_EQ(paletteTint[1], 120);
    EXPECT_EQ(paletteTint[2], 150);
    // A tint of 128 would leave a channel unchanged: 200 x 90 >> 7 is 140, darker, and 200 x 150
    // >> 7 is 234, brighter.
    EXPECT_EQ(tintLookup[0][200], 200 * 90 >> 7);
    EXPECT_EQ(tintLookup[2][200], 234);
}

TEST_F(Palette, AMissingFileLeavesTheRequestPending)
{
    ASSERT_EQ(initPalette(), 1);
    requestPalette(2, 1);
    // Palette 2 has no file yet, so neither call starts a fade, and entry 16 stays black.
    updatePaletteFade();
    updatePaletteFade();
    EXPECT_EQ(paletteFadeActive, 0);
    EXPECT_EQ(currentPalette[16].red, 0);
    writePalette("palet_02", uniform(9, 9, 9));
    // No new request is made: the pending one finds the file now, and its single step and the snap
    // make 2 calls.
    EXPECT_EQ(runFade(), 2);
    EXPECT_EQ(currentPalette[16].red, 9);
}

TEST_F(Palette, LoadPaletteFileKeepsTheFixedEntries)
{
    ASSERT_EQ(initPalette(), 1);
    PaletteEntry out[256] = {};
    ASSERT_EQ(loadPaletteFile(1, out), 1);
    EXPECT_EQ(out[16].red, 200);
    EXPECT_EQ(out[16].flags, 5);
    EXPECT_EQ(out[168].red, 200) << "only the screen forces 168 black";
    // The file has blue 50 in every entry, so 240 can only come from the fixed entries.
    EXPECT_EQ(out[9].blue, 240);
    int before = platHeadlessBoxCount();
    EXPECT_EQ(loadPaletteFile(5, out), 0);
    EXPECT_EQ(platHeadlessBoxCount(), before + 1);
}

// Pixel tables at every depth: entry 0 transparent, any other black entry
// is pixel 1 (24 bits: blue byte 1).
TEST_F(Palette, PixelTablesAtEveryScreenDepth)
{
    struct Case {
        int depth;
        bool format555;
        // Expected pixels for white, for entry 1 (red 128) and for black. In 555 red starts one
        // bit lower, so 16 << 10 gives 0x4000. Black is 1 because pixel 0 means transparent.
        uint32_t white, red128, black;
    };
    const Case cases[] = {
        {16, false, 0xFFFF, 0x8000, 1},
        {16, true, 0x7FFF, 0x4000, 1},
        {24, false, 0xFFFFFF, 0x800000, 1},
        {32, false, 0xFFFFFF, 0x800000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + (c.format555 ? " 555" : ""));
        PlatPixelFormat format;
        if (c.format555)
            platPixelFormat555(&format);
        else
            platDefaultPixelFormat(c.depth, &format);
        // The desktop format has to be set before the display opens, and the display opened before
        // initPalette, which builds the tables for that depth.
        platTestSetDesktopFormat(&format);
        ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
        ASSERT_EQ(initPalette(), 1);
        EXPECT_EQ(PaletteDepth, c.depth);
        auto entry = [&](int i) -> uint32_t {
            if (c.depth == 16)
                return pixelTable16[i];
            if (c.depth == 32)
                return pixelTable32[i];
            // The 24-bit table has three bytes per entry, blue first, joined here into the same
            // layout as a 32-bit pixel.
            return pixelTable24[3 * i] | pixelTable24[3 * i + 1] << 8 | (uint32_t)pixelTable24[3 * i + 2] << 16;
        };
        EXPECT_EQ(entry(0), 0u);
        EXPECT_EQ(entry(255), c.white);
        EXPECT_EQ(entry(1), c.red128);
        EXPECT_EQ(entry(168), c.black);
        // Entry 16 is black in the file itself and 168 is forced black; both must avoid the
        // transparent pixel.
        EXPECT_EQ(entry(16), c.black) << "cube black";
        platCloseDisplay();
    }
    platTestSetDesktopFormat(nullptr);
}

} // namespace
