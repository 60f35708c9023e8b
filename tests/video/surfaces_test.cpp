// Pixel formats, surface creation and its limits, locking and colour keys.
#include "plat_device3d.h"
#include "plat_video.h"
#include "video_art.h"

#include <gtest/gtest.h>

namespace {

// The tables below expect 565 from this at 16 bits: red is 0xF800.
PlatPixelFormat fmt(int bpp)
{
    PlatPixelFormat f;
    platDefaultPixelFormat(bpp, &f);
    return f;
}

// Also 16 bits deep, but with five bits for each channel. White is 0x7FFF, so the top bit stays
// clear.
PlatPixelFormat fmt555()
{
    PlatPixelFormat f;
    platPixelFormat555(&f);
    return f;
}

TEST(PixelFormats, PackAndUnpackChannels)
{
    // Packing drops a channel's low bits without rounding, and unpacking puts zeros in their
    // place. Green 0x84 becomes 0x84 >> 2 = 0x21, shifted up by 5 to 0x0420, and returns as 0x84.
    // Blue 0x0F becomes 1 and returns as 8, and white returns as 248, 252, 248 instead of 255. In
    // 555 an 8 in each channel gives one step in each field, 0x0400 + 0x0020 + 0x0001 = 0x0421.
    struct {
        const char* name;
        PlatPixelFormat format;
        int r, g, b;
        uint32_t pixel;
        int backR, backG, backB;   // what unpacking the pixel gives
    } cases[] = {
        {"565 white", fmt(16), 255, 255, 255, 0xFFFF, 248, 252, 248},
        {"565 red", fmt(16), 255, 0, 0, 0xF800, 248, 0, 0},
        {"565 green keeps six bits", fmt(16), 0, 0x84, 0, 0x0420, 0, 0x84, 0},
        {"565 blue", fmt(16), 0, 0, 0x0F, 0x0001, 0, 0, 8},
        {"555 white", fmt555(), 255, 255, 255, 0x7FFF, 248, 248, 248},
        {"555 one step of each", fmt555(), 8, 8, 8, 0x0421, 8, 8, 8},
        {"24 bits", fmt(24), 0x12, 0x34, 0x56, 0x123456, 0x12, 0x34, 0x56},
        {"32 bits", fmt(32), 0x12, 0x34, 0x56, 0x123456, 0x12, 0x34, 0x56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platMapRGB(&c.format, c.r, c.g, c.b), c.pixel);
        uint8_t r, g, b;
        platUnmapPixel(&c.format, c.pixel, &r, &g, &b);
        // The casts make a failure print numbers, where a uint8_t would be shown as a character.
        EXPECT_EQ((int)r, c.backR);
        EXPECT_EQ((int)g, c.backG);
        EXPECT_EQ((int)b, c.backB);
    }
}

TEST(PixelFormats, EightBitsMapThroughTheDisplayPalette)
{
    // Three bytes per index, in the order red, green, blue, so index 7 starts at byte 21. The
    // entries not set here stay black.
    uint8_t palette[256 * 3] = {};
    palette[3 * 7 + 0] = 200;   // index 7: orange
    palette[3 * 7 + 1] = 100;
    palette[3 * 9 + 2] = 255;   // index 9: blue
    platSetDisplayPalette(palette);
    PlatPixelFormat f = fmt(8);
    // No entry matches exactly, so the closest must win. By squared differences, (190, 110, 0) is
    // 200 away from index 7 and 48200 away from black.
    EXPECT_EQ(platMapRGB(&f, 190, 110, 0), 7u);
    EXPECT_EQ(platMapRGB(&f, 0, 0, 240), 9u);
    uint8_t r, g, b;
    platUnmapPixel(&f, 7, &r, &g, &b);
    EXPECT_EQ((int)r, 200);
    EXPECT_EQ((int)g, 100);
    EXPECT_EQ((int)b, 0);
}

TEST(PixelFormats, OnlySoundFormatsAreAccepted)
{
    // The refused formats each break one rule. Twelve bits is no accepted depth though its masks
    // are sound; 0xF800 and 0x0FE0 share bit 11; 0x1F800 reaches bit 16 of a 16-bit pixel; the
    // 24-bit case has no green; and 0xF801 has a gap between its bits, with blue cut to 0x001E so
    // that the two do not overlap as well.
    struct {
        const char* name;
        PlatPixelFormat format;
        int valid;
    } cases[] = {
        {"8", fmt(8), 1},
        {"565", fmt(16), 1},
        {"555", fmt555(), 1},
        {"24", fmt(24), 1},
        {"32", fmt(32), 1},
        {"32 with alpha", {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u, PLAT_PF_ALPHA_PIXELS}, 1},
        {"12 bits", {12, 0xF00, 0xF0, 0xF, 0, 0}, 0},
        {"overlapping masks", {16, 0xF800, 0x0FE0, 0x001F, 0, 0}, 0},
        {"mask past the depth", {16, 0x1F800, 0x07E0, 0x001F, 0, 0}, 0},
        {"missing mask", {24, 0xFF0000, 0, 0xFF, 0, 0}, 0},
        {"split mask", {16, 0xF801, 0x07E0, 0x001E, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platPixelFormatValid(&c.format), c.valid) << c.name;
        // Creation must agree with the validity check, so a format that is refused there cannot
        // slip in through a surface.
        PlatSurface* s = platCreateSurface(2, 2, &c.format, PLAT_MEM_SYSTEM, 0);
        EXPECT_EQ(s != nullptr, c.valid == 1) << c.name;
        // For a refused format s is null, and it is passed on all the same, so platReleaseSurface
        // has to go on accepting null.
        platReleaseSurface(s);
    }
}

TEST(Surfaces, StartBlackWithAPaddedPitch)
{
    for (const NamedFormat& nf : allTestFormats()) {
        SCOPED_TRACE(nf.name);
        PlatSurface* s = platCreateSurface(5, 3, &nf.format, PLAT_MEM_VIDEO, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(platSurfaceWidth(s), 5);
        EXPECT_EQ(platSurfaceHeight(s), 3);
        EXPECT_EQ(platSurfaceMemory(s), PLAT_MEM_VIDEO);
        PlatSurfaceLock lock;
        ASSERT_EQ(platLockSurface(s, &lock), PLAT_OK);
        // The pitch must be larger than the packed row, not equal to it: five 16-bit pixels take
        // 10 bytes. Code that steps rows by width alone therefore fails on these surfaces.
        EXPECT_GT(lock.pitch, 5 * nf.format.bitsPerPixel / 8);
        EXPECT_EQ(lock.width, 5);
        EXPECT_TRUE(platPixelFormatEqual(&lock.format, &nf.format));
        // The loop runs to the pitch and not to the width, so the padding bytes have to be zero
        // too.
        for (int y = 0; y < 3; ++y)
            for (int i = 0; i < lock.pitch; ++i)
                ASSERT_EQ(((const uint8_t*)lock.pixels)[y * lock.pitch + i], 0);
        // Locks do not nest: a second lock is refused while the first is held, one unlock ends it,
        // and a further unlock is an error.
        EXPECT_EQ(platLockSurface(s, &lock), PLAT_ERR_BUSY);
        EXPECT_EQ(platUnlockSurface(s), PLAT_OK);
        EXPECT_EQ(platUnlockSurface(s), PLAT_ERR_INVALID_PARAMS);
        EXPECT_EQ(platIsSurfaceLost(s), 0);
        EXPECT_EQ(platRestoreSurface(s), PLAT_OK);
        platReleaseSurface(s);
    }
    PlatPixelFormat f = fmt(16);
    // A zero width and a height of 8193 are each refused with null; the other side and the format
    // are good in both calls, so the size alone is to blame.
    EXPECT_EQ(platCreateSurface(0, 5, &f, PLAT_MEM_SYSTEM, 0), nullptr);
    EXPECT_EQ(platCreateSurface(5, 8193, &f, PLAT_MEM_SYSTEM, 0), nullptr);
}

TEST(Surfaces, PlacementLimitsRefuseFurtherSurfaces)
{
    PlatPixelFormat f = fmt(16);
    // The first limit caps video surfaces and the second caps video and system surfaces together;
    // -1 lifts a limit.
    platSetSurfaceLimits(2, 3);
    PlatSurface* v1 = platCreateSurface(4, 4, &f, PLAT_MEM_VIDEO, 0);
    PlatSurface* v2 = platCreateSurface(4, 4, &f, PLAT_MEM_VIDEO, 0);
    EXPECT_NE(v1, nullptr);
    EXPECT_NE(v2, nullptr);
    EXPECT_EQ(platCreateSurface(4, 4, &f, PLAT_MEM_VIDEO, 0), nullptr);
    // The refused third surface must not be counted.
    EXPECT_EQ(platLiveSurfaceCount(PLAT_MEM_VIDEO), 2);
    PlatSurface* s1 = platCreateSurface(4, 4, &f, PLAT_MEM_SYSTEM, 0);
    EXPECT_NE(s1, nullptr);
    // Two video surfaces and one system surface make three, so the overall limit refuses this one
    // although system memory has no limit of its own.
    EXPECT_EQ(platCreateSurface(4, 4, &f, PLAT_MEM_SYSTEM, 0), nullptr);
    platReleaseSurface(v1);
    // Releasing v1 frees a place under both limits at once, which this surface takes.
    PlatSurface* v3 = platCreateSurface(4, 4, &f, PLAT_MEM_VIDEO, 0);
    EXPECT_NE(v3, nullptr);
    platSetSurfaceLimits(-1, -1);
    PlatSurface* more = platCreateSurface(4, 4, &f, PLAT_MEM_VIDEO, 0);
    EXPECT_NE(more, nullptr);
    for (PlatSurface* s : {v2, s1, v3, more})
        platReleaseSurface(s);
    // The counts cover the whole process, so a surface that another test left alive would show up
    // here as well.
    EXPECT_EQ(platLiveSurfaceCount(PLAT_MEM_VIDEO) + platLiveSurfaceCount(PLAT_MEM_SYSTEM), 0);
}

TEST(Surfaces, ASetIsMadeWithinTheLimitsAndReleasedOneByOne)
{
    PlatPixelFormat f = fmt(16);
    PlatSurface* one = platCreateSurface(5, 3, &f, PLAT_MEM_VIDEO, 0);
    ASSERT_NE(one, nullptr);
    PlatSurfaceLock single;
    // The pitch is what is wanted from this lock. It is a plain number and outlives the surface,
    // while the pixel pointer must not be used after the release.
    ASSERT_EQ(platLockSurface(one, &single), PLAT_OK);
    platUnlockSurface(one);
    platReleaseSurface(one);

    // Room for three more video surfaces: a set of five gets three.
    platSetSurfaceLimits(3, -1);
    PlatSurface* set[5] = {};
    // The return value is the number made, filled in from the front of the array. A set that does
    // not fit is cut short, not refused as a whole.
    ASSERT_EQ(platCreateSurfaces(5, 5, 3, &f, PLAT_MEM_VIDEO, 0, set), 3);
    EXPECT_EQ(set[3], nullptr);
    EXPECT_EQ(platLiveSurfaceCount(PLAT_MEM_VIDEO), 3);
    EXPECT_EQ(platCreateSurfaces(2, 5, 3, &f, PLAT_MEM_VIDEO, 0, set + 3), 0) << "the video limit is reached";
    EXPECT_EQ(platCreateSurfaces(2, 5, 3, &f, PLAT_MEM_SYSTEM, 0, set + 3), 2) << "system memory has room";
    platSetSurfaceLimits(-1, 6);
    // Three video and two system surfaces are alive, so a limit of 6 leaves room for one of the
    // four asked for.
    EXPECT_EQ(platCreateSurfaces(4, 5, 3, &f, PLAT_MEM_SYSTEM, 0, &one), 1) << "one left under the overall limit";
    // With the limits lifted, the two zeros that follow come from the count of 0 and the width of
    // 0, not from a lack of room.
    platSetSurfaceLimits(-1, -1);
    EXPECT_EQ(platCreateSurfaces(0, 5, 3, &f, PLAT_MEM_SYSTEM, 0, set), 0);
    PlatSurface* refused = nullptr;
    EXPECT_EQ(platCreateSurfaces(1, 0, 3, &f, PLAT_MEM_SYSTEM, 0, &refused), 0);

    // Each is a surface of its own: zero-filled, laid out like a single one,
    // its pixels apart from the others', with a key of its own.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(platSurfaceWidth(set[i]), 5);
        EXPECT_EQ(platSurfaceMemory(set[i]), i < 3 ? PLAT_MEM_VIDEO : PLAT_MEM_SYSTEM);
        // Each surface gets a value of its own, and none is read back until the whole set is
        // filled, so surfaces sharing pixels would show a neighbour's number.
        ASSERT_EQ(platFillRect(set[i], nullptr, (uint32_t)(i + 1)), PLAT_OK);
    }
    platSetColorKey(set[1], 1, 2);
    uint32_t key = 0;
    EXPECT_EQ(platGetColorKey(set[1], &key), 1);
    EXPECT_EQ(key, 2u);
    // The key set on set[1] must not appear on its neighbour, which was made by the same call.
    EXPECT_EQ(platGetColorKey(set[2], &key), 0);
    for (int i = 0; i < 5; ++i) {
        PlatSurfaceLock lock;
        ASSERT_EQ(platLockSurface(set[i], &lock), PLAT_OK);
        // The surfaces of a set, in video or in system memory, have the same pitch as the one made
        // singly at the start.
        EXPECT_EQ(lock.pitch, single.pitch);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(((const uint16_t*)((const uint8_t*)lock.pixels + y * lock.pitch))[x], i + 1)
                    << "surface " << i;
        platUnlockSurface(set[i]);
    }
    PlatSurfaceLock fresh;
    ASSERT_EQ(platLockSurface(one, &fresh), PLAT_OK);
    // This surface was never filled, so the last pixel of its first row must still be the zero it
    // was created with.
    EXPECT_EQ(((const uint16_t*)fresh.pixels)[4], 0);
    platUnlockSurface(one);

    // Released in any order (the sanitizers see the memory go with the last).
    for (int i : {1, 4, 0, 3, 2})
        platReleaseSurface(set[i]);
    platReleaseSurface(one);
    EXPECT_EQ(platLiveSurfaceCount(PLAT_MEM_VIDEO) + platLiveSurfaceCount(PLAT_MEM_SYSTEM), 0);
}

TEST(Surfaces, TexturesFollowTheDeviceRecordsRules)
{
    PlatPixelFormat f = fmt(16);
    PlatDeviceRecord record;
    platDefaultDeviceRecord(&record);
    // The sizes keep the two rules apart: 128 x 64 is a power of two on both sides but not square,
    // 66 x 66 is square but no power of two, and 128 x 128 meets both. The last row has a size
    // that satisfies either rule, so textures = 0 alone refuses it.
    struct {
        const char* name;
        uint32_t textureCaps;
        int textures;
        int w, h;
        int made;
    } cases[] = {
        {"no rules", 0, 1, 66, 50, 1},
        {"power of two refuses 66 x 50", PLAT_TEXCAPS_POW2, 1, 66, 50, 0},
        {"power of two takes 128 x 64", PLAT_TEXCAPS_POW2, 1, 128, 64, 1},
        {"square refuses 128 x 64", PLAT_TEXCAPS_SQUAREONLY, 1, 128, 64, 0},
        {"square takes 66 x 66", PLAT_TEXCAPS_SQUAREONLY, 1, 66, 66, 1},
        {"both take 128 x 128", PLAT_TEXCAPS_POW2 | PLAT_TEXCAPS_SQUAREONLY, 1, 128, 128, 1},
        {"no textures at all", 0, 0, 256, 256, 0},
    };
    for (const auto& c : cases) {
        record.textureCaps = c.textureCaps;
        record.textures = c.textures;
        // The record is global and has to be set before the surface is created, as the creation
        // call takes no record of its own.
        platSetDeviceRecord(&record);
        PlatSurface* t = platCreateSurface(c.w, c.h, &f, PLAT_MEM_SYSTEM, PLAT_SURF_TEXTURE);
        EXPECT_EQ(t != nullptr, c.made == 1) << c.name;
        if (t) {
            EXPECT_EQ(platSurfaceIsTexture(t), 1);
        }
        platReleaseSurface(t);
        // Plain surfaces are not textures and know no such rules.
        PlatSurface* plain = platCreateSurface(c.w, c.h, &f, PLAT_MEM_SYSTEM, 0);
        EXPECT_NE(plain, nullptr) << c.name;
        platReleaseSurface(plain);
    }
    // Without this the last row's record, which allows no textures, would stay in force for later
    // tests.
    platSetDeviceRecord(nullptr);
}

TEST(Surfaces, ColourKeyKeepsTheDepthsBits)
{
    PlatPixelFormat f24 = fmt(24);
    PlatSurface* s = platCreateSurface(2, 2, &f24, PLAT_MEM_SYSTEM, 0);
    uint32_t key = 0;
    EXPECT_EQ(platGetColorKey(s, &key), 0);
    // The top byte lies outside a 24-bit pixel and is dropped, leaving 0x123456. Kept, it would
    // make a key that no pixel of this surface could equal.
    platSetColorKey(s, 1, 0xAB123456u);
    EXPECT_EQ(platGetColorKey(s, &key), 1);
    EXPECT_EQ(key, 0x123456u);
    platSetColorKey(s, 0, 0);
    EXPECT_EQ(platGetColorKey(s, &key), 0);
    platReleaseSurface(s);
}

} // namespace
