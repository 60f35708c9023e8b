// Fonts: the fixed cell metrics, the built-in boxes pixel for pixel, real
// glyphs from the installed Traditional Chinese font, and Hangul from the
// installed Korean font.
#include "font_internal.h"
#include "plat_font.h"
#include "plat_text.h"
#include "plat_video.h"
#include "video_art.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Two of the client's font slots: 0 (17 high, bold) and 8 (12 high).
const PlatFontRequest SLOT0 = {17, 0, 700, 9, 18, 18};
const PlatFontRequest SLOT8 = {12, 6, 700, 6, 12, 12};
const PlatFontRequest SLOT12 = {12, 6, 400, 6, 12, 12};

PlatSurface* blackSurface(int w, int h)
{
    PlatPixelFormat f;
    platDefaultPixelFormat(32, &f);
    return platCreateSurface(w, h, &f, PLAT_MEM_SYSTEM, 0);
}

// '#' where the surface holds the pixel, '.' elsewhere.
Art picture(PlatSurface* s, uint32_t pixel)
{
    Art art;
    for (int y = 0; y < platSurfaceHeight(s); ++y) {
        std::string row;
        for (int x = 0; x < platSurfaceWidth(s); ++x)
            row += pixelAt(s, x, y) == pixel ? '#' : '.';
        art.push_back(row);
    }
    return art;
}

int litPixels(PlatSurface* s, int* minX, int* minY, int* maxX, int* maxY)
{
    int n = 0;
    *minX = *minY = 1 << 30;
    *maxX = *maxY = -1;
    for (int y = 0; y < platSurfaceHeight(s); ++y)
        for (int x = 0; x < platSurfaceWidth(s); ++x)
            if (pixelAt(s, x, y) != 0) {
                ++n;
                *minX = std::min(*minX, x);
                *minY = std::min(*minY, y);
                *maxX = std::max(*maxX, x);
                *maxY = std::max(*maxY, y);
            }
    return n;
}

TEST(Fonts, WidthsFollowTheCellsNotTheFile)
{
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_BOXES), PLAT_FONT_SOURCE_BOXES);
    PlatFont* font = platCreateFont(&SLOT0);
    ASSERT_NE(font, nullptr);
    struct {
        const char* name;
        const char* text;
        int len;
        int width;
    } cases[] = {
        {"ascii", "abc", -1, 27},
        {"double-byte and single", BIG5("體a"), -1, 27},
        {"lead byte at the end counts single", "a\xC5", -1, 18},
        {"length cuts the text", "abcdef", 2, 18},
        {"length cuts inside a character", BIG5("體體"), 3, 27},
        {"empty", "", -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platTextWidth(font, c.text, c.len), c.width) << c.name;
    platDeleteFont(font);
}

TEST(Fonts, BoxesDrawTheOutlineOfEachCell)
{
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_BOXES), PLAT_FONT_SOURCE_BOXES);
    EXPECT_STREQ(platFontFilePath(), "");
    PlatFont* font = platCreateFont(&SLOT8);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(platFontUsesFile(font), 0);
    PlatSurface* s = blackSurface(24, 12);
    ASSERT_EQ(platDrawText(s, font, 0, 0, BIG5("A 體"), -1, CP_BIG5, 0xFFFFFF), PLAT_OK);
    const char* edge = "#####.......###########.";
    const char* side = "#...#.......#.........#.";
    const char* none = "........................";
    EXPECT_EQ(picture(s, 0xFFFFFF),
              (Art{none, edge, side, side, side, side, side, side, side, side, edge, none}));

    // Cut at the surface's edges; only glyph pixels are written.
    PlatSurface* small = blackSurface(4, 10);
    ASSERT_EQ(platFillRect(small, nullptr, 0x000102), PLAT_OK);
    ASSERT_EQ(platDrawText(small, font, -3, -2, "A", -1, CP_BIG5, 0x00FF00), PLAT_OK);
    ASSERT_EQ(platDrawText(small, font, 4, 0, "AAAA", -1, CP_BIG5, 0x00FF00), PLAT_OK);
    EXPECT_EQ(picture(small, 0x00FF00),
              (Art{".#..", ".#..", ".#..", ".#..", ".#..", ".#..", ".#..", ".#..", "##..", "...."}));
    EXPECT_EQ(pixelAt(small, 3, 3), 0x000102u);

    PlatSurfaceLock lock;
    ASSERT_EQ(platLockSurface(s, &lock), PLAT_OK);
    EXPECT_EQ(platDrawText(s, font, 0, 0, "A", -1, CP_BIG5, 0), PLAT_ERR_BUSY);
    platUnlockSurface(s);
    EXPECT_EQ(platDrawText(s, font, 0, 0, "A", -1, CP_UTF8, 0), PLAT_ERR_INVALID_PARAMS);
    platReleaseSurface(small);
    platReleaseSurface(s);
    platDeleteFont(font);
}

TEST(Fonts, TheInstalledFontDrawsRealGlyphsInTheirCells)
{
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_FILE), PLAT_FONT_SOURCE_FILE)
        << "no Traditional Chinese font found (scripts/deps.sh installs fonts-arphic-uming)";
    EXPECT_NE(platFontFilePath()[0], '\0');
    PlatFont* font = platCreateFont(&SLOT0);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(platFontUsesFile(font), 1);
    EXPECT_EQ(platTextWidth(font, BIG5("體a"), -1), 27);

    struct {
        const char* name;
        const char* text;
        int codePage;
    } cases[] = {
        {"Big5", BIG5("體"), CP_BIG5},
        {"Big5 other", BIG5("星"), CP_BIG5},
        {"GBK", GBK("确"), CP_GBK},
        {"Latin", "W", CP_BIG5},
    };
    std::vector<Art> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlatSurface* s = blackSurface(40, 30);
        ASSERT_EQ(platDrawText(s, font, 5, 5, c.text, -1, c.codePage, 0xFFFFFF), PLAT_OK);
        int minX, minY, maxX, maxY;
        int n = litPixels(s, &minX, &minY, &maxX, &maxY);
        EXPECT_GT(n, 10);
        // Inside the cell (x 5..23 for a double-byte character, y 5..22).
        EXPECT_GE(minX, 5);
        EXPECT_GE(minY, 5);
        EXPECT_LE(maxX, 5 + 18);
        EXPECT_LE(maxY, 5 + 17);
        Art art = picture(s, 0xFFFFFF);
        for (const Art& other : seen)
            EXPECT_NE(art, other);
        seen.push_back(art);
        platReleaseSurface(s);
    }

    // Bold strokes are thicker than normal ones of the same size.
    PlatFont* bold = platCreateFont(&SLOT8);
    PlatFont* normal = platCreateFont(&SLOT12);
    int counts[2];
    PlatFont* fonts[2] = {bold, normal};
    for (int i = 0; i < 2; ++i) {
        PlatSurface* s = blackSurface(20, 20);
        ASSERT_EQ(platDrawText(s, fonts[i], 2, 2, BIG5("體"), -1, CP_BIG5, 0xFFFFFF), PLAT_OK);
        int a, b, c, d;
        counts[i] = litPixels(s, &a, &b, &c, &d);
        platReleaseSurface(s);
    }
    EXPECT_GT(counts[0], counts[1]);
    platDeleteFont(bold);
    platDeleteFont(normal);
    platDeleteFont(font);
}

TEST(Fonts, WithoutAFileTheBoxesStandIn)
{
    setenv("TOVI_FONT", "/nonexistent/font.ttf", 1);
    EXPECT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_AUTO), PLAT_FONT_SOURCE_BOXES);
    PlatFont* before = platCreateFont(&SLOT8);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(platFontUsesFile(before), 0);
    EXPECT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_FILE), 0);
    EXPECT_EQ(platFontSource(), PLAT_FONT_SOURCE_BOXES);
    unsetenv("TOVI_FONT");
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_AUTO), PLAT_FONT_SOURCE_FILE);
    PlatFont* after = platCreateFont(&SLOT8);
    EXPECT_EQ(platFontUsesFile(after), 1);
    EXPECT_EQ(platFontUsesFile(before), 0) << "a font keeps the glyphs it was made with";
    platDeleteFont(before);
    platDeleteFont(after);
}

// The Hangul font beside the main one: scripts/deps.sh installs one, so CI
// must find it; elsewhere the Korean tests skip without it.
bool koreanFontOrSkip(std::string* why)
{
    if (platKoreanFontFilePath()[0] != '\0')
        return true;
    const char* ci = getenv("CI");
    if (ci != nullptr && strcmp(ci, "true") == 0)
        ADD_FAILURE() << "no Hangul font found (scripts/deps.sh installs fonts-nanum)";
    *why = "no Hangul font installed";
    return false;
}

// One text drawn alone at (3, 3) on a fresh surface.
Art drawn(PlatFont* font, const char* text, int codePage)
{
    PlatSurface* s = blackSurface(60, 24);
    EXPECT_EQ(platDrawText(s, font, 3, 3, text, -1, codePage, 0xFFFFFF), PLAT_OK);
    Art art = picture(s, 0xFFFFFF);
    platReleaseSurface(s);
    return art;
}

// The code points of a UTF-8 text.
std::vector<uint32_t> codePointsOf(const char* utf8)
{
    std::vector<uint32_t> codes;
    const unsigned char* p = (const unsigned char*)utf8;
    while (*p != 0) {
        int extra = *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : *p >= 0xC0 ? 1 : 0;
        uint32_t code = extra == 0 ? *p : *p & (0x3F >> extra);
        ++p;
        for (int i = 0; i < extra && *p != 0; ++i, ++p)
            code = code << 6 | (*p & 0x3F);
        codes.push_back(code);
    }
    return codes;
}

// Code points drawn one by one in the cells from (3, 3), as a text of them
// is laid out, on a fresh surface of drawn()'s size.
Art drawnCodes(PlatFont* font, const std::vector<uint32_t>& codes, int width)
{
    PlatSurface* s = blackSurface(width, 24);
    int pen = 3;
    for (uint32_t code : codes) {
        fontDrawCodePoint(s, font, pen, 3, code, 0xFFFFFF);
        pen += fontAdvance(font, code);
    }
    Art art = picture(s, 0xFFFFFF);
    platReleaseSurface(s);
    return art;
}

// Korean texts (hints, notices, labels) draw from the Korean font whole:
// every syllable, digit and letter of a notice shows exactly the glyph of
// its own code point in the Korean font, in the same cells; characters the
// main font lacks come from it in any text.
TEST(Fonts, KoreanTextsDrawHangulNotOutlines)
{
    unsetenv("TOVI_FONT");
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_AUTO), PLAT_FONT_SOURCE_FILE);
    std::string why;
    if (!koreanFontOrSkip(&why))
        GTEST_SKIP() << why;
    EXPECT_STRNE(platKoreanFontFilePath(), platFontFilePath());
    PlatFont* font = platCreateFont(&SLOT0);
    PlatFont* korean = fontCreateKoreanAlone(&SLOT0);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(korean, nullptr);
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_BOXES), PLAT_FONT_SOURCE_BOXES);
    PlatFont* boxes = platCreateFont(&SLOT0);
    ASSERT_NE(boxes, nullptr);
    const struct {
        const char* bytes;
        const char* utf8;
    } texts[] = {
        {CP949("게임 플레이 시간이 30 분 남았습니다. "), "게임 플레이 시간이 30 분 남았습니다. "},
        {CP949("한글 입니다 Ag"), "한글 입니다 Ag"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.utf8);
        const int width = 3 + platTextWidth(font, t.bytes, -1) + 6;
        PlatSurface* s = blackSurface(width, 24);
        ASSERT_EQ(platDrawText(s, font, 3, 3, t.bytes, -1, CP_949, 0xFFFFFF), PLAT_OK);
        Art text = picture(s, 0xFFFFFF);
        ASSERT_EQ(platDrawText(s, boxes, 3, 3, t.bytes, -1, CP_949, 0x00FF00), PLAT_OK);
        Art outlines = picture(s, 0x00FF00);
        platReleaseSurface(s);
        Art fromKorean = drawnCodes(korean, codePointsOf(t.utf8), width);
        EXPECT_EQ(text, fromKorean) << "each character the Korean font's glyph of its code point";
        EXPECT_NE(fromKorean, outlines) << "the Korean font draws glyphs, not the cells' outlines";
    }
    platDeleteFont(boxes);
    platDeleteFont(korean);
    platDeleteFont(font);
}

// A font named by TOVI_FONT draws everything it has, Korean texts too; only
// the Hangul it lacks comes from the Korean font.
TEST(Fonts, ANamedFontStillDrawsTheKoreanTextsLetters)
{
    unsetenv("TOVI_FONT");
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_AUTO), PLAT_FONT_SOURCE_FILE);
    std::string why;
    if (!koreanFontOrSkip(&why))
        GTEST_SKIP() << why;
    std::string named = platFontFilePath();
    setenv("TOVI_FONT", named.c_str(), 1);
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_AUTO), PLAT_FONT_SOURCE_FILE);
    EXPECT_EQ(std::string(platFontFilePath()), named);
    PlatFont* font = platCreateFont(&SLOT0);
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_BOXES), PLAT_FONT_SOURCE_BOXES);
    PlatFont* boxes = platCreateFont(&SLOT0);
    unsetenv("TOVI_FONT");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(drawn(font, "Ag", CP_949), drawn(font, "Ag", CP_BIG5)) << "the named font's letters";
    EXPECT_NE(drawn(font, CP949("한"), CP_949), drawn(boxes, CP949("한"), CP_949)) << "Hangul still drawn";
    platDeleteFont(boxes);
    platDeleteFont(font);
}

// A shadowed text is the whole shadow first, then the text over it, as two
// separate calls draw them, clipped at every edge alike; 16-bit surfaces
// (written from each glyph's pixel offsets when it lies wholly inside) and
// 32-bit ones show the same pixels.
TEST(Fonts, ShadowedTextEqualsItsTwoPassesAtEveryEdgeAndDepth)
{
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_AUTO), PLAT_FONT_SOURCE_FILE);
    PlatFont* font = platCreateFont(&SLOT0);
    ASSERT_NE(font, nullptr);
    const char* text = BIG5("體a星 W確");
    const int W = 60, H = 30;
    const struct {
        const char* name;
        int x, y;
    } places[] = {
        {"inside", 2, 4}, {"left", -7, 4}, {"top", 2, -6}, {"right", 30, 4}, {"bottom", 2, 20}, {"far", 700, 4},
    };
    PlatPixelFormat f16, f32;
    platDefaultPixelFormat(16, &f16);
    platDefaultPixelFormat(32, &f32);
    const uint32_t textRgb = 0xFFFFFF, shadowRgb = 0x808080;
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        // Twice: the second time every glyph comes from the cache.
        for (int round = 0; round < 2; ++round) {
            PlatSurface* one = platCreateSurface(W, H, &f16, PLAT_MEM_SYSTEM, 0);
            PlatSurface* two = platCreateSurface(W, H, &f16, PLAT_MEM_SYSTEM, 0);
            PlatSurface* wide = platCreateSurface(W, H, &f32, PLAT_MEM_SYSTEM, 0);
            ASSERT_EQ(platDrawTextShadowed(one, font, place.x, place.y, text, -1, CP_BIG5, textRgb, shadowRgb), PLAT_OK);
            ASSERT_EQ(platDrawText(two, font, place.x + 1, place.y + 1, text, -1, CP_BIG5, shadowRgb), PLAT_OK);
            ASSERT_EQ(platDrawText(two, font, place.x, place.y, text, -1, CP_BIG5, textRgb), PLAT_OK);
            ASSERT_EQ(platDrawTextShadowed(wide, font, place.x, place.y, text, -1, CP_BIG5, textRgb, shadowRgb), PLAT_OK);
            const uint32_t text16 = platMapRGB(&f16, 255, 255, 255), shadow16 = platMapRGB(&f16, 128, 128, 128);
            EXPECT_EQ(picture(one, text16), picture(two, text16));
            EXPECT_EQ(picture(one, shadow16), picture(two, shadow16));
            EXPECT_EQ(picture(one, text16), picture(wide, 0xFFFFFF));
            EXPECT_EQ(picture(one, shadow16), picture(wide, 0x808080));
            platReleaseSurface(one);
            platReleaseSurface(two);
            platReleaseSurface(wide);
        }
    }
    platDeleteFont(font);
}

} // namespace

namespace {

// The pixels of a surface, row by row, through one lock.
std::vector<uint8_t> pixelsOf(PlatSurface* s)
{
    PlatSurfaceLock lock;
    EXPECT_EQ(platLockSurface(s, &lock), PLAT_OK);
    size_t row = (size_t)lock.width * (size_t)(lock.format.bitsPerPixel / 8);
    std::vector<uint8_t> out;
    for (int y = 0; y < lock.height; ++y) {
        const uint8_t* p = (const uint8_t*)lock.pixels + (size_t)y * (size_t)lock.pitch;
        out.insert(out.end(), p, p + row);
    }
    platUnlockSurface(s);
    return out;
}

// A Big5 text as the fonts draw it, or one code point drawn by number, at
// (1, 1) on the cleared surface s of two cells.
std::vector<uint8_t> drawnBig5(PlatSurface* s, PlatFont* font, const char* text)
{
    EXPECT_EQ(platFillRect(s, nullptr, 0), PLAT_OK);
    EXPECT_EQ(platDrawText(s, font, 1, 1, text, -1, CP_BIG5, 0xFFFFFF), PLAT_OK);
    return pixelsOf(s);
}

std::vector<uint8_t> drawnCode(PlatSurface* s, PlatFont* font, uint32_t code)
{
    EXPECT_EQ(platFillRect(s, nullptr, 0), PLAT_OK);
    fontDrawCodePoint(s, font, 1, 1, code, 0xFFFFFF);
    return pixelsOf(s);
}

} // namespace

// A Big5 pair is the same character to the fonts and to the converter, so a
// name holding one shows alike in a Big5 line and once put into a GBK or
// Korean one: over every pair, the fonts draw the character the converter
// reads (none where it reads none), and pairs only the Hong Kong table
// reads are drawn as their glyphs.
TEST(Fonts, BigFivePairsDrawAsTheConverterReadsThem)
{
    int read = 0;
    std::string differing;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const unsigned char pair[3] = {(unsigned char)lead, (unsigned char)trail, 0};
            char utf8[8];
            int n = platConvertText(CP_BIG5, CP_UTF8, (const char*)pair, 2, utf8, (int)sizeof utf8);
            std::vector<uint32_t> codes = n > 0 ? codePointsOf(utf8) : std::vector<uint32_t>();
            uint32_t code = codes.size() == 1 ? codes[0] : 0;
            read += code != 0;
            if (fontCharacterCode(CP_BIG5, pair, 2) != code || platBig5Character(pair[0], pair[1]) != code) {
                char hex[8];
                snprintf(hex, sizeof hex, " %02X%02X", lead, trail);
                differing += hex;
            }
        }
    EXPECT_EQ(differing, "") << "pairs the fonts and the converter read apart";
    // The Windows table reads about 13 900 pairs (400 of them at private
    // codes); the Hong Kong table adds about 4 600.
    EXPECT_GT(read, 18000);

    // Drawn: pairs the Windows table rejects (学 at 89 61, Ê at 88 66) or
    // holds at private codes (① at C6 A1, ア at C7 7C) show their glyphs.
    ASSERT_EQ(platSelectFontSource(PLAT_FONT_SOURCE_FILE), PLAT_FONT_SOURCE_FILE);
    PlatFont* font = platCreateFont(&SLOT12);
    ASSERT_NE(font, nullptr);
    PlatSurface* s = blackSurface(26, 14);
    const std::vector<uint8_t> unread = drawnBig5(s, font, "\xFF\xFF");
    struct {
        const char* big5;
        const char* utf8;
    } pairs[] = {{"\x89\x61", "学"}, {"\x88\x66", "Ê"}, {"\xC6\xA1", "①"}, {"\xC7\x7C", "ア"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.utf8);
        char utf8[8];
        ASSERT_GT(platConvertText(CP_BIG5, CP_UTF8, p.big5, 2, utf8, (int)sizeof utf8), 0);
        EXPECT_STREQ(utf8, p.utf8);
        std::vector<uint8_t> glyph = drawnCode(s, font, codePointsOf(p.utf8)[0]);
        EXPECT_EQ(drawnBig5(s, font, p.big5), glyph);
        EXPECT_NE(glyph, unread);
    }
    platReleaseSurface(s);
    platDeleteFont(font);
}
