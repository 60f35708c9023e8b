// The text queue: limits, run lists with their display entries, cutting
// long texts, and drawing runs with their shadows and colour order (glyphs
// from the built-in boxes, so pictures do not depend on installed fonts);
// Hangul from the installed fonts in every slot's cells.
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "plat_font.h"
#include "plat_text.h"
#include "plat_video.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class TextQueueTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        clearDisplayQueue();
        clearTextQueue();
        clearTextRuns();
    }
};

TEST_F(TextQueueTest, The4097thTextIsDropped)
{
    for (int i = 0; i < TEXT_QUEUE_SIZE; ++i)
        ASSERT_EQ(putText(i, 0, i % TEXT_RUN_COUNT, 0, "x", 0), i);
    EXPECT_EQ(putText(0, 0, 0, 0, "late", 0), -2);
    EXPECT_EQ(TextQueueCount, TEXT_QUEUE_SIZE);
    EXPECT_EQ(TextQueue[4095].x, 4095);
    EXPECT_EQ(DisplayQueue.count, TEXT_RUN_COUNT) << "one display entry per run";
    int inRun0 = 0;
    for (const TextEntry* e = &TextQueue[0]; e; e = e->next)
        ++inRun0;
    EXPECT_EQ(inRun0, 683);
}

TEST_F(TextQueueTest, ARunIsOneListUntilItsTailIsCleared)
{
    EXPECT_EQ(putTextFont(1, 2, 2, 3, 6, "a", 1), 0);
    EXPECT_EQ(putTextEx(3, 4, 2, 4, 0x85, "b", 2, 17), 1);
    EXPECT_EQ(DisplayQueue.count, 1);
    EXPECT_EQ(TextQueue[0].next, &TextQueue[1]);
    EXPECT_EQ(TextQueue[0].boxColour, 249);
    EXPECT_EQ(TextQueue[1].boxColour, 17);
    EXPECT_EQ(TextQueue[1].colour, 0x85);
    EXPECT_EQ(TextQueue[1].font, 4);
    clearTextRun(2);
    EXPECT_EQ(putText(5, 6, 2, 0, "c", 0), 2);
    EXPECT_EQ(DisplayQueue.count, 2) << "a new list with its own display entry";
    EXPECT_EQ(TextQueue[1].next, nullptr);
    EXPECT_EQ(putText(0, 0, 6, 0, "bad run", 0), -2);
    EXPECT_EQ(putText(0, 0, -1, 0, "bad run", 0), -2);
    clearTextQueue();
    clearTextRuns();
    EXPECT_EQ(putText(0, 0, 2, 0, "next frame", 0), 0);
    EXPECT_EQ(TextQueue[0].next, nullptr);
}

TEST_F(TextQueueTest, TextsCarryTheirCodePageAndLongOnesAreCutOnACharacterBoundary)
{
    putText(0, 0, 0, 0, "big5", 0);
    putTextFont(0, 0, 0, 0, 0, "gbk", 0, CP_GBK);
    EXPECT_EQ(TextQueue[0].codePage, CP_BIG5);
    EXPECT_EQ(TextQueue[1].codePage, CP_GBK);

    std::string ascii(300, 'a');
    putText(0, 0, 0, 0, ascii.c_str(), 0);
    EXPECT_EQ(strlen(TextQueue[2].text), 258u);
    // 257 single bytes and a double-byte character: the character does not fit.
    std::string mixed = std::string(257, 'a') + "\xA4\x40" + "b";
    putText(0, 0, 0, 0, mixed.c_str(), 0);
    EXPECT_EQ(std::string(TextQueue[3].text), std::string(257, 'a'));
    // 256 single bytes and the character: it fits exactly.
    mixed = std::string(256, 'a') + "\xA4\x40" + "b";
    putText(0, 0, 0, 0, mixed.c_str(), 0);
    EXPECT_EQ(strlen(TextQueue[4].text), 258u);
    putText(0, 0, 0, 0, nullptr, 0);
    EXPECT_EQ(TextQueue[5].text[0], 0);
}

class TextDrawing : public TextQueueTest {
protected:
    PlatSurface* back = nullptr;
    uint16_t grey = 0;

    void SetUp() override
    {
        TextQueueTest::SetUp();
        ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
        back = platDisplayBackBuffer();
        ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_BOXES), PLAT_FONT_SOURCE_BOXES);
        createFonts(0);
        PlatPixelFormat f;
        platSurfaceFormat(back, &f);
        grey = (uint16_t)platMapRGB(&f, 64, 64, 64);
        platFillRect(back, nullptr, grey);
    }
    void TearDown() override
    {
        deleteFonts();
        platCloseDisplay();
        TextQueueTest::TearDown();
    }
    uint32_t rgbAt(int x, int y)
    {
        PlatSurfaceLock lock;
        EXPECT_EQ(platLockSurface(back, &lock), PLAT_OK);
        uint16_t p = ((const uint16_t*)((const uint8_t*)lock.pixels + y * lock.pitch))[x];
        platUnlockSurface(back);
        uint8_t r, g, b;
        platUnmapPixel(&lock.format, p, &r, &g, &b);
        return (uint32_t)(r >> 3) << 16 | (uint32_t)(g >> 2) << 8 | (uint32_t)(b >> 3);
    }
    static uint32_t level(uint32_t rgb)   // 565 precision
    {
        return ((rgb >> 19) & 31) << 16 | ((rgb >> 10) & 63) << 8 | ((rgb >> 3) & 31);
    }
};

// Font slot 0 boxes: 9 wide, 18 high; a character's outline covers columns
// 0-7 and rows 1-16 of its cell.
TEST_F(TextDrawing, ShadowsAndTheNoShadowBit)
{
    putText(10, 10, 0, 1, "A", 0);
    putText(100, 10, 0, 1 | TEXT_NO_SHADOW, "A", 0);
    putText(200, 10, 0, 10, "A", 0);   // black with a black shadow
    renderTextRun(&TextQueue[0]);
    EXPECT_EQ(rgbAt(10, 11), level(0x00FFFF)) << "colour 1 at the text";
    EXPECT_EQ(rgbAt(18, 12), 0u) << "the shadow's right edge, one pixel off";
    EXPECT_EQ(rgbAt(100, 11), level(0x00FFFF));
    EXPECT_EQ(rgbAt(108, 12), level(0x404040)) << "no shadow";
    EXPECT_EQ(rgbAt(200, 11), 0u);
    EXPECT_EQ(rgbAt(208, 12), 0u);
}

TEST_F(TextDrawing, RunZeroDrawsInQueueOrderTheOthersByColour)
{
    // Red (6) queued before white (0), at the same place, in run 0 and run 2.
    putText(10, 10, 0, 6, "A", 0);
    putText(10, 10, 0, 0, "A", 0);
    putText(100, 10, 2, 6, "A", 0);
    putText(100, 10, 2, 0, "A", 0);
    renderTextRun(&TextQueue[0]);
    renderTextRun(&TextQueue[2]);
    EXPECT_EQ(rgbAt(10, 11), level(0xFFFFFF)) << "run 0: the later text on top";
    EXPECT_EQ(rgbAt(100, 11), level(0xFF0000)) << "run 2: white first, red after";
}

TEST_F(TextDrawing, ColoursPastTheTable)
{
    putText(10, 10, 0, 12, "A", 0);
    putText(100, 10, 0, 0x7F, "A", 0);
    putText(200, 10, 3, 12, "A", 0);
    renderTextRun(&TextQueue[0]);
    renderTextRun(&TextQueue[2]);
    EXPECT_EQ(rgbAt(10, 11), level(0xFFFFFF)) << "run 0 draws them as colour 0";
    EXPECT_EQ(rgbAt(100, 11), level(0xFFFFFF));
    EXPECT_EQ(rgbAt(200, 11), level(0x404040)) << "runs 1-5 draw only the shadow";
    EXPECT_EQ(rgbAt(201, 12), 0u);
}

TEST_F(TextDrawing, FontsKeepTheFixedMetrics)
{
    EXPECT_EQ(FontSlots[6].font, nullptr);
    for (int slot : {0, 4, 8, 12})
        EXPECT_NE(FontSlots[slot].font, nullptr) << slot;
    EXPECT_EQ(platTextWidth(FontSlots[0].font, "a\xA4\x40", -1), 9 + 18);
    EXPECT_EQ(platTextWidth(FontSlots[11].font, "ab", -1), 20);
    // A text in slot 6 keeps the font before it (slot 8: 6 wide).
    putTextFont(10, 30, 0, 8, 0, "A", 0);
    putTextFont(40, 30, 0, 6, 0, "AA", 0);
    renderTextRun(&TextQueue[0]);
    EXPECT_EQ(rgbAt(40 + 6, 31), level(0xFFFFFF)) << "the second cell of slot 8's width";
}

// Hangul takes the client's text cells: in every font slot the installed
// Korean font draws each syllable of the play-time notice inside the cell
// the client's text widths count (its double-byte width by its line
// height), at the size of the slot's Chinese characters (at least four
// fifths of their height), so a Korean line is as wide as it is counted.
TEST(ClientFonts, HangulDrawsInsideEachSlotsCellAtTheChineseSize)
{
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_AUTO), PLAT_FONT_SOURCE_FILE)
        << "no Traditional Chinese font found (scripts/deps.sh installs fonts-arphic-uming)";
    if (platKoreanFontFilePath()[0] == '\0') {
        const char* ci = getenv("CI");
        if (ci != nullptr && strcmp(ci, "true") == 0)
            ADD_FAILURE() << "no Hangul font found (scripts/deps.sh installs fonts-nanum)";
        GTEST_SKIP() << "no Hangul font installed";
    }
    createFonts(0);
    PlatPixelFormat format;
    platDefaultPixelFormat(32, &format);
    // The ink's rows and columns of one character drawn at (8, 8).
    struct Ink {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };
    auto inkOf = [&format](PlatFont* font, const char* text, int codePage) {
        PlatSurface* s = platCreateSurface(64, 64, &format, PLAT_MEM_SYSTEM, 0);
        EXPECT_EQ(platDrawText(s, font, 8, 8, text, 2, codePage, 0xFFFFFF), PLAT_OK);
        Ink ink;
        PlatSurfaceLock lock;
        EXPECT_EQ(platLockSurface(s, &lock), PLAT_OK);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (((const uint32_t*)((const uint8_t*)lock.pixels + y * lock.pitch))[x] != 0) {
                    ink.left = std::min(ink.left, x - 8);
                    ink.right = std::max(ink.right, x - 8);
                    ink.top = std::min(ink.top, y - 8);
                    ink.bottom = std::max(ink.bottom, y - 8);
                }
        platUnlockSurface(s);
        platReleaseSurface(s);
        return ink;
    };
    const char* notice = CP949("게임플레이시간이분남았습니다");
    for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
        const FontSlot& f = FontSlots[slot];
        if (f.font == nullptr)
            continue;
        SCOPED_TRACE(testing::Message() << "font slot " << slot);
        Ink chinese = inkOf(f.font, BIG5("體"), CP_BIG5);
        for (const char* c = notice; c[0] != '\0' && c[1] != '\0'; c += 2) {
            Ink ink = inkOf(f.font, c, CP_949);
            ASSERT_GE(ink.right, 0) << "nothing drawn";
            EXPECT_GE(ink.left, 0);
            EXPECT_LT(ink.right, f.doubleWidth) << "past the cell's right edge";
            EXPECT_GE(ink.top, 0);
            EXPECT_LT(ink.bottom, f.lineHeight) << "below the cell";
            EXPECT_GE(5 * (ink.bottom - ink.top + 1), 4 * (chinese.bottom - chinese.top + 1))
                << "smaller than the slot's Chinese characters";
        }
    }
    deleteFonts();
}

} // namespace
