// Keyed blits from a source's opaque spans: what they draw equals a pixel by
// pixel keyed copy of the source as it is now, wherever the blit is clipped,
// and every way of writing into the source or changing its key drops the
// spans before the next keyed blit can use them.
#include "plat_device3d.h"
#include "plat_font.h"
#include "plat_text.h"
#include "plat_video.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The value fits in 16 bits, so a pixel left undrawn reads back as the same number from a 16-bit
// and from a 32-bit picture.
const uint32_t BACKGROUND = 0x1234;

PlatPixelFormat formatOf(int bits)
{
    PlatPixelFormat f;
    platDefaultPixelFormat(bits, &f);
    return f;
}

// Cuts a random 32-bit number to what a pixel of this depth can hold. Without it a 16-bit key
// could carry high bits that no stored pixel ever matches.
uint32_t mask(int bits)
{
    return bits == 32 ? 0xFFFFFFFFu : 0xFFFFu;
}

// Returns width entries per row, top row first, with the padding at the row ends left out, so
// pixel (x, y) is at index y * width + x. The comparisons below index the result that way.
std::vector<uint32_t> readPixels(PlatSurface* s)
{
    PlatSurfaceLock lock;
    std::vector<uint32_t> out;
    EXPECT_EQ(platLockSurface(s, &lock), PLAT_OK);
    for (int y = 0; y < lock.height; ++y)
        for (int x = 0; x < lock.width; ++x) {
            // The pitch counts bytes, not pixels, so the row is found with a byte pointer before
            // the cast to the pixel type.
            const uint8_t* p = (const uint8_t*)lock.pixels + (size_t)y * lock.pitch;
            out.push_back(lock.format.bitsPerPixel == 16 ? ((const uint16_t*)p)[x] : ((const uint32_t*)p)[x]);
        }
    platUnlockSurface(s);
    return out;
}

// The caller must hold the lock and keep x and y inside the surface, as nothing is checked here.
// At 16 bits the upper half of v is dropped.
void writePixel(const PlatSurfaceLock& lock, int x, int y, uint32_t v)
{
    uint8_t* p = (uint8_t*)lock.pixels + (size_t)y * lock.pitch;
    if (lock.format.bitsPerPixel == 16)
        ((uint16_t*)p)[x] = (uint16_t)v;
    else
        ((uint32_t*)p)[x] = v;
}

// A picture with the key at about one pixel in keyEvery, always at both
// ends of odd rows, and distinct other values.
PlatSurface* patternSurface(int bits, int w, int h, uint32_t key, std::mt19937& rng, int keyEvery)
{
    // The picture is made without a colour key. Callers that want keyed blits set one themselves,
    // and they release the surface.
    PlatPixelFormat f = formatOf(bits);
    PlatSurface* s = platCreateSurface(w, h, &f, PLAT_MEM_SYSTEM, 0);
    PlatSurfaceLock lock;
    EXPECT_EQ(platLockSurface(s, &lock), PLAT_OK);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = (uint32_t)rng() & mask(bits);
            // A random value that happens to equal the key is moved off it by flipping the lowest
            // bit (key 0: 0 becomes 1), so the pixels holding the key are exactly those chosen by
            // the next step.
            if (v == key)
                v ^= 1;
            // With keyEvery 1 the remainder is always 0 and the whole picture is key. The forced
            // ends of odd rows give rows whose opaque runs start after the left edge and stop
            // before the right one.
            bool keyed = (int)(rng() % (unsigned)keyEvery) == 0 || ((y & 1) && (x == 0 || x == w - 1));
            writePixel(lock, x, y, keyed ? key : v);
        }
    platUnlockSurface(s);
    return s;
}

// The source's pixels as they are, read through a plain copy (which leaves
// the source and its spans alone).
std::vector<uint32_t> sourcePixels(PlatSurface* src)
{
    PlatPixelFormat f;
    platSurfaceFormat(src, &f);
    // The copy has the source's own format, so pixel values arrive unconverted and can be compared
    // with the raw key.
    PlatSurface* copy = platCreateSurface(platSurfaceWidth(src), platSurfaceHeight(src), &f, PLAT_MEM_SYSTEM, 0);
    EXPECT_EQ(platBltFast(copy, 0, 0, src, nullptr, 0), PLAT_OK);
    std::vector<uint32_t> pixels = readPixels(copy);
    platReleaseSurface(copy);
    return pixels;
}

// A keyed blit of src (or its rect) to (x, y) of a fresh dw x dh picture
// draws exactly what a pixel by pixel keyed copy of src draws.
void expectKeyedBlit(PlatSurface* src, int x, int y, const PlatRect* rect, int dw = 50, int dh = 9)
{
    PlatPixelFormat f;
    platSurfaceFormat(src, &f);
    PlatSurface* dst = platCreateSurface(dw, dh, &f, PLAT_MEM_SYSTEM, 0);
    platFillRect(dst, nullptr, BACKGROUND);
    const int sw = platSurfaceWidth(src);
    PlatRect r = rect ? *rect : PlatRect{0, 0, sw, platSurfaceHeight(src)};
    // Read before the keyed blit, so the expected picture cannot depend on what that blit does.
    std::vector<uint32_t> from = sourcePixels(src);
    uint32_t key = 0;
    // With the key switched off this is 0, and the blit is then expected to copy the whole
    // rectangle even though PLAT_BLT_SRCKEY is passed.
    int keyed = platGetColorKey(src, &key);
    ASSERT_EQ(platBltFast(dst, x, y, src, rect, PLAT_BLT_SRCKEY), PLAT_OK);
    std::vector<uint32_t> got = readPixels(dst);
    int wrong = 0;
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) {
            // Maps a picture pixel back to the source. With x = 20 and r.left = 3, picture column
            // 20 shows source column 3 and column 49 shows column 32.
            int sx = i - x + r.left, sy = j - y + r.top;
            uint32_t want = BACKGROUND;
            // Right and bottom are exclusive. Pixels that map outside the rectangle must keep the
            // background, and the test also keeps the index into from within bounds.
            if (sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom) {
                uint32_t v = from[(size_t)sy * sw + sx];
                if (!keyed || v != key)
                    want = v;
            }
            // The count goes up on mismatches alone, and no more than three are printed per blit,
            // so one bad span does not flood the log.
            if (got[(size_t)j * dw + i] != want && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << i << "," << j << ": " << got[(size_t)j * dw + i] << " instead of "
                              << want;
        }
    platReleaseSurface(dst);
}

TEST(KeySpans, DrawWhatAKeyedCopyOfEachPixelDraws)
{
    // A fixed seed makes the same sizes, keys and positions come up on each run, so a failing
    // round can be repeated.
    std::mt19937 rng(7);
    for (int bits : {16, 32}) {
        SCOPED_TRACE(bits);
        for (int round = 0; round < 150; ++round) {
            int w = 1 + (int)(rng() % 70), h = 1 + (int)(rng() % 6);
            uint32_t key = (uint32_t)rng() & mask(bits);
            PlatSurface* src = patternSurface(bits, w, h, key, rng, 1 + (int)(rng() % 9));
            platSetColorKey(src, 1, key);
            // Whole, clipped on every side, and from a source rectangle.
            PlatRect part = {(int)(rng() % (unsigned)w), (int)(rng() % (unsigned)h), 0, 0};
            // The part is never empty and never leaves the source: with w = 10 and left = 7 the
            // remainder is 0 to 2, so right is 8 to 10.
            part.right = part.left + 1 + (int)(rng() % (unsigned)(w - part.left));
            part.bottom = part.top + 1 + (int)(rng() % (unsigned)(h - part.top));
            // x runs from -35 to 54 and y from -5 to 6 against a 50 x 9 picture, so blits cross
            // each edge, and some miss the picture altogether.
            int x = (int)(rng() % 90) - 35, y = (int)(rng() % 12) - 5;
            // Repeating the same blits covers the state before spans exist, the blit that finds
            // them and the ones that draw from them.
            for (int pass = 0; pass < 3; ++pass) {
                SCOPED_TRACE(pass);
                expectKeyedBlit(src, x, y, nullptr);
                expectKeyedBlit(src, x, y, &part);
            }
            // (A blit clipped away altogether looks at nothing.)
            expectKeyedBlit(src, 0, 0, nullptr);
            // Two blits at the origin always touch the picture, so the spans must exist by now
            // even if the random position was clipped away each time.
            expectKeyedBlit(src, 0, 0, nullptr);
            // Without processor support the drawing comparisons above still count; just this check
            // is left out.
            if (platTestKeySpansAvailable()) {
                EXPECT_TRUE(platTestSurfaceHasKeySpans(src));
            }
            platReleaseSurface(src);
        }
    }
}

TEST(KeySpans, AreFoundOnTheSecondKeyedBlitFromTheSamePixels)
{
    if (!platTestKeySpansAvailable())
        GTEST_SKIP() << "the processor has no masked stores: keyed blits compare pixels";
    std::mt19937 rng(3);
    PlatSurface* src = patternSurface(16, 40, 5, 0, rng, 4);
    platSetColorKey(src, 1, 0);
    // The same kind of picture, but it is never given a colour key.
    PlatSurface* plain = patternSurface(16, 40, 5, 0, rng, 4);
    expectKeyedBlit(src, 0, 0, nullptr);
    // The helper also makes an unkeyed copy of the source, so this shows as well that such a copy
    // does not count towards the second blit.
    EXPECT_FALSE(platTestSurfaceHasKeySpans(src)) << "one blit after a change is not worth the search";
    expectKeyedBlit(src, 0, 0, nullptr);
    EXPECT_TRUE(platTestSurfaceHasKeySpans(src));
    // Unkeyed blits and sources without a key never find any.
    for (int i = 0; i < 3; ++i)
        expectKeyedBlit(plain, 0, 0, nullptr);
    EXPECT_FALSE(platTestSurfaceHasKeySpans(plain));
    platReleaseSurface(plain);
    platReleaseSurface(src);
}

// One way of touching a surface that already has spans. The functions return void so that they can
// use ASSERT_EQ, which then leaves the function but not the test that called it.
struct Writer {
    const char* name;
    bool changesPixels;   // the pixels differ afterwards (else only the key or nothing)
    std::function<void(PlatSurface* tile, PlatSurface* other, uint32_t key)> write;
};

// The device record is cleared on both sides of each test, so none is carried in or left behind.
// If the display does not open, the fatal failure in SetUp keeps the test body from running.
struct WritersTest : ::testing::Test {
    void SetUp() override
    {
        platSetDeviceRecord(nullptr);
        ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    }
    void TearDown() override
    {
        platCloseDisplay();
        platSetDeviceRecord(nullptr);
    }
};

TEST_F(WritersTest, EveryWriteDropsTheSpansAndTheNextBlitDrawsTheNewPixels)
{
    const PlatFontRequest font = {12, 6, 400, 6, 12, 12};
    const Writer writers[] = {
        {"a locked write", true,
         [](PlatSurface* t, PlatSurface*, uint32_t key) {
             PlatSurfaceLock lock;
             ASSERT_EQ(platLockSurface(t, &lock), PLAT_OK);
             writePixel(lock, 0, 1, 0x4321);         // a keyed pixel made opaque
             writePixel(lock, 5, 0, key);            // an opaque one made keyed
             // Row 3 is odd, so its last pixel was key. Making it opaque stretches a run to the
             // right edge.
             writePixel(lock, lock.width - 1, 3, 0x777);
             platUnlockSurface(t);
         }},
        {"a fill with the key", true,
         [](PlatSurface* t, PlatSurface*, uint32_t key) {
             PlatRect r = {3, 0, 29, 2};
             ASSERT_EQ(platFillRect(t, &r, key), PLAT_OK);
         }},
        {"a fill with a colour", true,
         [](PlatSurface* t, PlatSurface*, uint32_t) {
             // Rows 2 and 3 become opaque over the full width of 40, including the keyed ends of
             // row 3.
             PlatRect r = {0, 2, 40, 4};
             ASSERT_EQ(platFillRect(t, &r, 0x5555), PLAT_OK);
         }},
        {"a blit into it", true,
         [](PlatSurface* t, PlatSurface* o, uint32_t) { ASSERT_EQ(platBltFast(t, 7, 1, o, nullptr, 0), PLAT_OK); }},
        {"a keyed blit into it", true,
         [](PlatSurface* t, PlatSurface* o, uint32_t) {
             // At x = -9 columns 9 to 39 of the other picture land on columns 0 to 30, and the
             // tile keeps its own pixels wherever the other one has the key.
             ASSERT_EQ(platBltFast(t, -9, 0, o, nullptr, PLAT_BLT_SRCKEY), PLAT_OK);
         }},
        {"a mirrored, stretched blit into it", true,
         [](PlatSurface* t, PlatSurface* o, uint32_t) {
             PlatRect to = {0, 0, 40, 5}, from = {0, 0, 20, 3};
             ASSERT_EQ(platBlt(t, &to, o, &from, PLAT_BLT_MIRROR_LR), PLAT_OK);
         }},
        {"a blit within itself", true,
         [](PlatSurface* t, PlatSurface*, uint32_t) {
             // Source and target overlap, and at y = 1 the fifth row falls off the bottom. The
             // test asks for no particular result, just that later keyed blits match whatever the
             // pixels became.
             PlatRect from = {0, 0, 30, 5};
             ASSERT_EQ(platBltFast(t, 3, 1, t, &from, 0), PLAT_OK);
         }},
        {"text drawn into it", true,
         [font](PlatSurface* t, PlatSurface*, uint32_t) {
             PlatFont* f = platCreateFont(&font);
             // The text starts above the tile's top edge; the changesPixels check below proves
             // that some of it still lands inside.
             ASSERT_EQ(platDrawTextShadowed(t, f, 1, -4, "WM#", -1, CP_BIG5, 0xFFFFFF, 0x000000), PLAT_OK);
             platDeleteFont(f);
         }},
        {"a quad of the 3D device onto it", true,
         [](PlatSurface* t, PlatSurface*, uint32_t) {
             // The tile itself is the device's render target, so these pixels arrive by way of the
             // 3D device and not through a blit, fill or lock made here.
             PlatDevice* device = platCreateDevice(PLAT_DEVICE_SOFTWARE, t);
             ASSERT_NE(device, nullptr);
             PlatVertex v[4] = {{2, 1, 0, 1, 0xFF00FF00u, 0, 0},
                                {30, 1, 0, 1, 0xFF00FF00u, 1, 0},
                                {30, 4, 0, 1, 0xFF00FF00u, 1, 1},
                                {2, 4, 0, 1, 0xFF00FF00u, 0, 1}};
             platBeginScene(device);
             EXPECT_EQ(platDrawQuad(device, v), PLAT_OK);
             platEndScene(device);
             platReleaseDevice(device);
         }},
        {"another key", false,
         [](PlatSurface* t, PlatSurface*, uint32_t key) { platSetColorKey(t, 1, key ^ 0x55); }},
        {"the key switched off", false, [](PlatSurface* t, PlatSurface*, uint32_t) { platSetColorKey(t, 0, 0); }},
        {"restored after being lost", false,
         [](PlatSurface* t, PlatSurface*, uint32_t) {
             // What the pixels hold after the restore is left open: the case is marked as not
             // changing them, and the comparisons read them afresh.
             platTestSetSurfaceLost(t, 1);
             ASSERT_EQ(platRestoreSurface(t), PLAT_OK);
         }},
    };
    for (int bits : {16, 32}) {
        for (const Writer& w : writers) {
            SCOPED_TRACE(std::string(w.name) + ", " + std::to_string(bits) + " bits");
            // Reseeding gives each writer the same two starting pictures for a depth, so no case
            // depends on the ones before it.
            std::mt19937 rng(11);
            // The key fits both depths and differs from the values the writers above put in as
            // opaque, 0x4321, 0x777 and 0x5555.
            const uint32_t key = 0x0F0F & mask(bits);
            PlatSurface* tile = patternSurface(bits, 40, 5, key, rng, 5);
            PlatSurface* other = patternSurface(bits, 40, 5, key, rng, 3);
            platSetColorKey(tile, 1, key);
            platSetColorKey(other, 1, key);
            // Two blits are needed, since the first one after a change does not build spans.
            for (int i = 0; i < 2; ++i)
                expectKeyedBlit(tile, 4, 2, nullptr);
            // Comparing the two answers also covers a processor without masked stores, where the
            // tile must have no spans.
            EXPECT_EQ(platTestSurfaceHasKeySpans(tile), platTestKeySpansAvailable());
            std::vector<uint32_t> before = sourcePixels(tile);
            w.write(tile, other, key);
            // Asked before further keyed blits, because two of those would build new spans and
            // hide that the old ones had survived.
            EXPECT_FALSE(platTestSurfaceHasKeySpans(tile)) << "the write leaves the old spans in use";
            if (w.changesPixels) {
                EXPECT_NE(sourcePixels(tile), before) << "the write changed nothing, so it shows nothing";
            }
            // The first blit after the write, the one that finds the spans
            // again, and ones that use them, whole and clipped.
            for (int i = 0; i < 3; ++i)
                expectKeyedBlit(tile, 4, 2, nullptr);
            expectKeyedBlit(tile, -5, -1, nullptr);
            // At x = 20 this 34 pixel wide part would end at column 54, so the 50 pixel wide
            // picture cuts it on the right.
            PlatRect part = {3, 1, 37, 5};
            expectKeyedBlit(tile, 20, 0, &part);
            platReleaseSurface(other);
            platReleaseSurface(tile);
        }
    }
}

// The display's primary picture is written by every present.
TEST_F(WritersTest, APresentDropsThePrimaryPicturesSpans)
{
    // Both surfaces belong to the display and are not released here. The same primary pointer is
    // used before and after the second present.
    PlatSurface* back = platDisplayBackBuffer();
    PlatSurface* primary = platDisplayPrimary();
    PlatRect band = {0, 0, 40, 3};
    platFillRect(back, nullptr, 0);
    platFillRect(back, &band, 0x2222);
    ASSERT_EQ(platPresent(0), PLAT_OK);
    platSetColorKey(primary, 1, 0);
    // The corner reaches 8 columns and 3 rows past the band, so it holds opaque runs, keyed row
    // ends and rows that are key throughout.
    PlatRect corner = {0, 0, 48, 6};
    for (int i = 0; i < 2; ++i)
        expectKeyedBlit(primary, 1, 1, &corner);
    EXPECT_EQ(platTestSurfaceHasKeySpans(primary), platTestKeySpansAvailable());
    // Rows 3 and 4 were all key before, so spans left over from the first picture would miss the
    // new pixels there.
    PlatRect other = {10, 2, 30, 5};
    platFillRect(back, &other, 0x3333);
    ASSERT_EQ(platPresent(0), PLAT_OK);
    EXPECT_FALSE(platTestSurfaceHasKeySpans(primary));
    for (int i = 0; i < 3; ++i)
        expectKeyedBlit(primary, 1, 1, &corner);
}

} // namespace
