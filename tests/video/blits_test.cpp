// Fills and blits, pixel for pixel, at every depth the client draws in.
#include "plat_video.h"
#include "video_art.h"

#include <gtest/gtest.h>

namespace {

// Runs each TEST_P below once for every format in allTestFormats. Pictures are written as rows of
// letters, one letter a pixel: surfaceFromArt turns them into a surface of the current format and
// artOf reads the result back as letters. One expected picture thus serves every depth, and a
// failure shows as a readable difference.
class BlitsAtEveryDepth : public ::testing::TestWithParam<NamedFormat> {};

// Every pixel starts as a dot, so a dot in a result marks a pixel the call left alone. The caller
// releases the surface.
PlatSurface* blankSurface(const PlatPixelFormat& f, int w, int h)
{
    return surfaceFromArt(f, Art((size_t)h, std::string((size_t)w, '.')));
}

enum Call { FAST, BLT };

// Rectangles leave out their right and bottom edge: {1, 1, 4, 3} covers three columns and two
// rows. A null source rectangle means the whole source.
struct BlitCase {
    const char* name;
    Art src;
    char key;              // 0: no colour key on the source
    int dstW, dstH;
    Call call;
    int x, y;              // FAST
    PlatRect dstRect;      // BLT
    const PlatRect* srcRect;
    int flags;
    Art expected;
};

const PlatRect RIGHT_TWO = {1, 0, 3, 2};
const Art ABC_DEF = {"ABC", "DEF"};

// The mapping is fixed by the whole destination rectangle and only then clipped. From -1 to 2 the
// mirrored row CBA loses its C and leaves BA; from -2, -1 to 4, 3 the doubled picture loses two
// columns and one row, leaving BBCC, EEFF, EEFF. Scaling samples at pixel centres: halving ABCD
// over EFGH reads columns 1 and 3 of row 1, which gives FH. Leaving out the key needs both the
// flag and a key on the source.
const BlitCase BLIT_CASES[] = {
    {"fast copy inside", ABC_DEF, 0, 5, 4, FAST, 1, 1, {}, nullptr, 0,
     {".....", ".ABC.", ".DEF.", "....."}},
    {"fast at a negative position loses the left column and top row", ABC_DEF, 0, 5, 4, FAST, -1, -1, {}, nullptr, 0,
     {"EF...", ".....", ".....", "....."}},
    {"fast past the right and bottom edges", ABC_DEF, 0, 5, 4, FAST, 3, 3, {}, nullptr, 0,
     {".....", ".....", ".....", "...AB"}},
    {"fast far outside draws nothing", ABC_DEF, 0, 5, 4, FAST, -2000000000, 2000000000, {}, nullptr, 0,
     {".....", ".....", ".....", "....."}},
    {"fast with a source rectangle", ABC_DEF, 0, 5, 2, FAST, 0, 0, {}, &RIGHT_TWO, 0,
     {"BC...", "EF..."}},
    {"fast keyed leaves out the key", {"AkC", "kEk"}, 'k', 5, 2, FAST, 0, 0, {}, nullptr, PLAT_BLT_SRCKEY,
     {"A.C..", ".E..."}},
    {"fast keyed without a key on the source copies all", {"AkC", "kEk"}, 0, 5, 2, FAST, 0, 0, {}, nullptr, PLAT_BLT_SRCKEY,
     {"AkC..", "kEk.."}},
    {"fast with a key on the source but unkeyed copies all", {"AkC", "kEk"}, 'k', 5, 2, FAST, 0, 0, {}, nullptr, 0,
     {"AkC..", "kEk.."}},
    {"blt at the same size is a plain copy", ABC_DEF, 0, 5, 4, BLT, 0, 0, {1, 1, 4, 3}, nullptr, 0,
     {".....", ".ABC.", ".DEF.", "....."}},
    {"blt mirrored left-right", ABC_DEF, 0, 3, 2, BLT, 0, 0, {0, 0, 3, 2}, nullptr, PLAT_BLT_MIRROR_LR,
     {"CBA", "FED"}},
    {"blt mirrored top-bottom", ABC_DEF, 0, 3, 2, BLT, 0, 0, {0, 0, 3, 2}, nullptr, PLAT_BLT_MIRROR_UD,
     {"DEF", "ABC"}},
    {"blt mirrored both ways", ABC_DEF, 0, 3, 2, BLT, 0, 0, {0, 0, 3, 2}, nullptr, PLAT_BLT_MIRROR_LR | PLAT_BLT_MIRROR_UD,
     {"FED", "CBA"}},
    {"blt mirrored at a negative x keeps the mapping", ABC_DEF, 0, 4, 2, BLT, 0, 0, {-1, 0, 2, 2}, nullptr, PLAT_BLT_MIRROR_LR,
     {"BA..", "ED.."}},
    {"blt mirrored and keyed", {"Akk", "kEF"}, 'k', 3, 2, BLT, 0, 0, {0, 0, 3, 2}, nullptr, PLAT_BLT_MIRROR_LR | PLAT_BLT_SRCKEY,
     {"..A", "FE."}},
    {"blt stretched twice", ABC_DEF, 0, 6, 4, BLT, 0, 0, {0, 0, 6, 4}, nullptr, 0,
     {"AABBCC", "AABBCC", "DDEEFF", "DDEEFF"}},
    {"blt shrunk to half takes the second of each pair", {"ABCD", "EFGH"}, 0, 3, 2, BLT, 0, 0, {0, 0, 2, 1}, nullptr, 0,
     {"FH.", "..."}},
    {"blt stretched and keyed", {"Ak"}, 'k', 4, 1, BLT, 0, 0, {0, 0, 4, 1}, nullptr, PLAT_BLT_SRCKEY,
     {"AA.."}},
    {"blt stretched past the top-left edge", ABC_DEF, 0, 4, 3, BLT, 0, 0, {-2, -1, 4, 3}, nullptr, 0,
     {"BBCC", "EEFF", "EEFF"}},
    {"blt stretched and mirrored", ABC_DEF, 0, 6, 2, BLT, 0, 0, {0, 0, 6, 2}, nullptr, PLAT_BLT_MIRROR_LR,
     {"CCBBAA", "FFEEDD"}},
};

TEST_P(BlitsAtEveryDepth, CopiesPixelForPixel)
{
    const PlatPixelFormat& f = GetParam().format;
    for (const BlitCase& c : BLIT_CASES) {
        SCOPED_TRACE(c.name);
        PlatSurface* src = surfaceFromArt(f, c.src);
        PlatSurface* dst = blankSurface(f, c.dstW, c.dstH);
        if (c.key)
            platSetColorKey(src, 1, artPixel(f, c.key));
        int rc = c.call == FAST ? platBltFast(dst, c.x, c.y, src, c.srcRect, c.flags)
                                : platBlt(dst, &c.dstRect, src, c.srcRect, c.flags);
        // Clipping is no error: the row whose position lies far outside draws nothing and still
        // has to return PLAT_OK.
        EXPECT_EQ(rc, PLAT_OK);
        EXPECT_EQ(artOf(dst), c.expected);
        platReleaseSurface(src);
        platReleaseSurface(dst);
    }
}

TEST_P(BlitsAtEveryDepth, FillsClipToTheSurface)
{
    const PlatPixelFormat& f = GetParam().format;
    PlatSurface* s = blankSurface(f, 4, 3);
    // Clipped to the surface this leaves columns 0 and 1 of row 0, so two pixels are filled.
    PlatRect partly = {-1, -1, 2, 1};
    EXPECT_EQ(platFillRect(s, &partly, artPixel(f, 'F')), PLAT_OK);
    EXPECT_EQ(artOf(s), (Art{"FF..", "....", "...."}));
    // Its left edge equals the surface's width, so it begins one column outside. The call
    // succeeds, and the picture compared after the next fill holds no trace of it.
    PlatRect outside = {4, 0, 9, 3};
    EXPECT_EQ(platFillRect(s, &outside, artPixel(f, 'G')), PLAT_OK);
    PlatRect inside = {1, 1, 3, 3};
    EXPECT_EQ(platFillRect(s, &inside, artPixel(f, 'G')), PLAT_OK);
    EXPECT_EQ(artOf(s), (Art{"FF..", ".GG.", ".GG."}));
    EXPECT_EQ(platFillRect(s, nullptr, artPixel(f, 'H')), PLAT_OK);
    EXPECT_EQ(artOf(s), (Art{"HHHH", "HHHH", "HHHH"}));
    platReleaseSurface(s);
}

TEST_P(BlitsAtEveryDepth, CopiesWithinOneSurfaceAsIfFromACopy)
{
    const PlatPixelFormat& f = GetParam().format;
    PlatSurface* s = surfaceFromArt(f, {"ABCD.", "EFGH."});
    PlatRect firstFour = {0, 0, 4, 2};
    // Source and destination overlap by three columns. Copying pixel by pixel from the left would
    // read what it had just written and smear A over the row; the expected AABCD needs the old
    // pixels.
    EXPECT_EQ(platBltFast(s, 1, 0, s, &firstFour, 0), PLAT_OK);
    EXPECT_EQ(artOf(s), (Art{"AABCD", "EEFGH"}));
    // Here the row is mirrored onto itself. Written in place from the left, AABCD would become
    // DCBCD, because the second half would read pixels already replaced; the right result is
    // DCBAA. The rectangle is one row high, so the second row stays.
    PlatRect wide = {0, 0, 5, 1};
    EXPECT_EQ(platBlt(s, &wide, s, &wide, PLAT_BLT_MIRROR_LR), PLAT_OK);
    EXPECT_EQ(artOf(s), (Art{"DCBAA", "EEFGH"}));
    platReleaseSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Formats, BlitsAtEveryDepth, ::testing::ValuesIn(allTestFormats()),
                         [](const ::testing::TestParamInfo<NamedFormat>& info) {
                             // GoogleTest accepts only letters, digits and underscores in this
                             // part of a test's name, and it must differ for each format.
                             return std::string("bpp") + info.param.name;
                         });

TEST(Blits, RefuseBadRequestsWithoutTouchingPixels)
{
    PlatPixelFormat f16, f32;
    platDefaultPixelFormat(16, &f16);
    platDefaultPixelFormat(32, &f32);
    PlatSurface* src = surfaceFromArt(f16, ABC_DEF);
    PlatSurface* dst = blankSurface(f16, 4, 4);
    PlatSurface* other = blankSurface(f32, 4, 4);
    // The source is three by two, so a right edge of 4 reaches one column too far. A source
    // rectangle outside its surface is refused, unlike a destination, which is clipped. The empty
    // one has its left edge equal to its right.
    const PlatRect pastRight = {1, 0, 4, 2}, negative = {-1, 0, 2, 2}, empty = {1, 1, 1, 2};
    // The calls run while this array is being filled, before the loop compares anything. The
    // picture check after the loop therefore covers all of them together.
    struct {
        const char* name;
        int rc;
        int expected;
    } cases[] = {
        {"source rectangle past the right edge", platBltFast(dst, 0, 0, src, &pastRight, 0), PLAT_ERR_INVALID_RECT},
        {"source rectangle at a negative x", platBlt(dst, nullptr, src, &negative, 0), PLAT_ERR_INVALID_RECT},
        {"empty source rectangle", platBltFast(dst, 0, 0, src, &empty, 0), PLAT_ERR_INVALID_RECT},
        {"empty destination rectangle", platBlt(dst, &empty, src, nullptr, 0), PLAT_ERR_INVALID_RECT},
        {"formats differ", platBltFast(other, 0, 0, src, nullptr, 0), PLAT_ERR_FORMAT},
        {"no source", platBltFast(dst, 0, 0, nullptr, nullptr, 0), PLAT_ERR_INVALID_PARAMS},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rc, c.expected) << c.name;
    EXPECT_EQ(artOf(dst), (Art{"....", "....", "....", "...."}));

    PlatSurfaceLock lock;
    // A locked surface may be neither written nor read by a blit: the three calls try it as
    // destination, as fill target and as source.
    ASSERT_EQ(platLockSurface(dst, &lock), PLAT_OK);
    EXPECT_EQ(platBltFast(dst, 0, 0, src, nullptr, 0), PLAT_ERR_BUSY);
    EXPECT_EQ(platFillRect(dst, nullptr, 1), PLAT_ERR_BUSY);
    EXPECT_EQ(platBlt(src, nullptr, dst, nullptr, 0), PLAT_ERR_BUSY);
    ASSERT_EQ(platUnlockSurface(dst), PLAT_OK);
    EXPECT_EQ(artOf(dst), (Art{"....", "....", "....", "...."}));

    // A surface marked lost refuses every copy from or onto it until restored.
    platTestSetSurfaceLost(src, 1);
    EXPECT_EQ(platIsSurfaceLost(src), 1);
    EXPECT_EQ(platBltFast(dst, 0, 0, src, nullptr, 0), PLAT_ERR_SURFACE_LOST);
    EXPECT_EQ(platBlt(dst, nullptr, src, nullptr, PLAT_BLT_MIRROR_LR), PLAT_ERR_SURFACE_LOST);
    EXPECT_EQ(platFillRect(src, nullptr, 1), PLAT_ERR_SURFACE_LOST);
    EXPECT_EQ(artOf(dst), (Art{"....", "....", "....", "...."}));
    // Only the restore ends the refusals. The copy after it checks the return value, not the
    // pixels.
    ASSERT_EQ(platRestoreSurface(src), PLAT_OK);
    EXPECT_EQ(platIsSurfaceLost(src), 0);
    EXPECT_EQ(platBltFast(dst, 0, 0, src, nullptr, 0), PLAT_OK);
    platReleaseSurface(src);
    platReleaseSurface(dst);
    platReleaseSurface(other);
}

} // namespace

namespace {

// The bytes past each row's last pixel, up to the pitch, stay 0 whatever
// the blits do; the sanitizer watches the rest of the memory.
TEST(Blits, RandomRequestsNeverWriteOutsideTheSurface)
{
    for (const NamedFormat& nf : allTestFormats()) {
        SCOPED_TRACE(nf.name);
        PlatSurface* src = platCreateSurface(7, 5, &nf.format, PLAT_MEM_SYSTEM, 0);
        PlatSurface* dst = platCreateSurface(9, 6, &nf.format, PLAT_MEM_SYSTEM, 0);
        // Every source pixel is all ones while the padding is 0, so a stray write shows up. The
        // key of 0 set next matches none of these pixels, so keyed copies write as much as unkeyed
        // ones.
        ASSERT_EQ(platFillRect(src, nullptr, 0xFFFFFFFFu), PLAT_OK);
        platSetColorKey(src, 1, 0);
        // The fixed seed gives each format and each run the same requests, so a failure can be
        // repeated. The result is taken from bit 16 up because the low bits of such a generator
        // repeat after short cycles.
        uint32_t seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return (int)((seed >> 16) % (uint32_t)range);
        };
        for (int i = 0; i < 3000; ++i) {
            // Lefts run from -1 to 7 and widths from -1 to 7, so valid, empty, inverted and
            // overhanging rectangles all occur. Many requests are refused for that reason, and the
            // return codes are not checked.
            PlatRect s = {next(9) - 1, next(7) - 1, 0, 0};
            s.right = s.left + next(9) - 1;
            s.bottom = s.top + next(7) - 1;
            PlatRect d = {next(30) - 12, next(24) - 10, 0, 0};
            d.right = d.left + next(30) - 2;
            d.bottom = d.top + next(24) - 2;
            int flags = next(8);
            if (next(2))
                platBltFast(dst, d.left, d.top, src, &s, flags & PLAT_BLT_SRCKEY);
            else
                platBlt(dst, &d, src, &s, flags);
            // One round in four also copies the destination onto itself, where the two areas may
            // overlap.
            if (next(4) == 0)
                platBlt(dst, &d, dst, &s, flags);
            if (next(4) == 0)
                platFillRect(dst, &d, 0xFFFFFFFFu);
        }
        PlatSurfaceLock lock;
        ASSERT_EQ(platLockSurface(dst, &lock), PLAT_OK);
        // The bytes that hold pixels in a row of nine: 18 at 16 bits, 36 at 32. The bytes from
        // there to the pitch are checked for 0.
        int rowBytes = 9 * nf.format.bitsPerPixel / 8;
        for (int y = 0; y < 6; ++y)
            for (int b = rowBytes; b < lock.pitch; ++b)
                ASSERT_EQ(((const uint8_t*)lock.pixels)[y * lock.pitch + b], 0) << "row " << y << " byte " << b;
        platUnlockSurface(dst);
        platReleaseSurface(src);
        platReleaseSurface(dst);
    }
}

} // namespace
