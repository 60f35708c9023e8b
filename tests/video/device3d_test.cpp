// The software 3D device: the device record and what each of its entries
// refuses, texture coordinates as the tile drawing computes them, and the
// blend modes on a few pixels.
#include "plat_device3d.h"
#include "plat_video.h"
#include "video_art.h"

#include <gtest/gtest.h>

namespace {

// Drives the software 3D device through its platform calls and compares the resulting pixels,
// return codes and stored states with fixed expectations. The fixture opens a display in window
// mode for each test and afterwards closes it and puts the device record and desktop format back,
// because those settings outlive a single test. The drawing tests share one path: a picture
// becomes a texture, tileQuad turns screen and source rectangles into four vertices, and the
// device draws them between begin and end scene. Devices are released before the textures and
// targets they were using, except where releasing a bound texture is itself the check.
struct DeviceTest : ::testing::Test {
    void SetUp() override
    {
        // The default record goes in before the display opens, so a test starts from the same
        // device description whichever test ran before it.
        platSetDeviceRecord(nullptr);
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown.
        ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    }
    void TearDown() override
    {
        platCloseDisplay();
        platSetDeviceRecord(nullptr);
        platTestSetDesktopFormat(nullptr);
    }
};

// A quad as the tile drawing builds it: screen rectangle, source rectangle
// in texels, the texture's size, mirror flags and the colour.
void tileQuad(PlatVertex v[4], float x, float y, float w, float h, float left, float top, float right,
              float bottom, float tw, float th, int mirrorLR, int mirrorUD, uint32_t colour)
{
    // The 0.05 moves the first sample just off the texel edge, so rounding in the division cannot
    // drop it into the texel before. With left 0, right 3 and three pixels, the samples fall at
    // 0.05, 1.03 and 2.02, which are texels 0, 1 and 2. Mirrored, they start at 2.05 and run
    // towards -1, giving 2.05, 1.03 and 0.02, so texels 2, 1 and 0.
    float tu0 = mirrorLR ? (right - 1 + 0.05f) / tw : (left + 0.05f) / tw;
    float tu1 = mirrorLR ? (left - 1) / tw : right / tw;
    // The rows follow the same rule as the columns: a mirrored source with top 0 and bottom 2 is
    // sampled at 1.05 and then 0.025, so row 1 comes before row 0.
    float tv0 = mirrorUD ? (bottom - 1 + 0.05f) / th : (top + 0.05f) / th;
    float tv1 = mirrorUD ? (top - 1) / th : bottom / th;
    // The corners run clockwise on screen from the top left. DrawingRules shows that the opposite
    // winding is culled by default, so keep this order.
    v[0] = {x, y, 0, 1, colour, tu0, tv0};
    v[1] = {x + w, y, 0, 1, colour, tu1, tv0};
    v[2] = {x + w, y + h, 0, 1, colour, tu1, tv1};
    v[3] = {x, y + h, 0, 1, colour, tu0, tv1};
}

// Copies the picture into the top left corner of a texture that may be larger than it, which lets
// a test use any texture size with a tiny picture. The caller owns the returned texture and must
// release it; the intermediate picture is released here.
PlatSurface* textureFromArt(const PlatPixelFormat& f, const Art& art, int tw, int th)
{
    PlatSurface* t = platCreateSurface(tw, th, &f, PLAT_MEM_SYSTEM, PLAT_SURF_TEXTURE);
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns one.
    EXPECT_NE(t, nullptr);
    PlatSurface* picture = surfaceFromArt(f, art);
    EXPECT_EQ(platBltFast(t, 0, 0, picture, nullptr, 0), PLAT_OK);
    platReleaseSurface(picture);
    return t;
}

TEST_F(DeviceTest, TheRecordDecidesWhichDevicesExist)
{
    PlatSurface* bb = platDisplayBackBuffer();
    struct {
        const char* name;
        int has3D, software, hardware, tnl;
        // In the same order as types[] below, so made[i] is the expected outcome for types[i].
        int made[3];   // software, hardware, tnl
    } cases[] = {
        {"default offers all three", 1, 1, 1, 1, {1, 1, 1}},
        {"no transform and lighting", 1, 1, 1, 0, {1, 1, 0}},
        {"software only", 1, 1, 0, 0, {1, 0, 0}},
        {"no 3D at all", 0, 1, 1, 1, {0, 0, 0}},
    };
    const int types[3] = {PLAT_DEVICE_SOFTWARE, PLAT_DEVICE_HARDWARE, PLAT_DEVICE_TNL_HARDWARE};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlatDeviceRecord r;
        // Each case starts again from the defaults, so a field switched off by one case does not
        // carry over to the next.
        platDefaultDeviceRecord(&r);
        r.has3D = c.has3D;
        r.offersSoftware = c.software;
        r.offersHardware = c.hardware;
        r.offersTnlHardware = c.tnl;
        platSetDeviceRecord(&r);
        EXPECT_EQ(platQuery3D(), c.has3D);
        for (int i = 0; i < 3; ++i) {
            // In the last case the three device types are all offered but has3D is 0, and that
            // alone must refuse every one of them.
            PlatDevice* d = platCreateDevice(types[i], bb);
            EXPECT_EQ(d != nullptr, c.made[i] == 1) << "type " << types[i];
            if (d) {
                PlatDeviceCaps caps;
                ASSERT_EQ(platGetDeviceCaps(d, &caps), PLAT_OK);
                EXPECT_EQ(caps.type, types[i]);
                EXPECT_EQ(caps.deviceCaps, (uint32_t)PLAT_DEVCAPS_TLVERTEX);
            }
            // This also runs for a refused type, where d is null.
            platReleaseDevice(d);
        }
    }
    EXPECT_EQ(platCreateDevice(1, bb), nullptr);

    // Not on an 8-bit (palette) surface, and not without an open display.
    PlatPixelFormat f8;
    platDefaultPixelFormat(8, &f8);
    PlatSurface* indexed = platCreateSurface(8, 8, &f8, PLAT_MEM_SYSTEM, 0);
    // The last case left a record without 3D in place. The defaults return here so that the
    // refusal below is due to the 8-bit surface.
    platSetDeviceRecord(nullptr);
    EXPECT_EQ(platCreateDevice(PLAT_DEVICE_SOFTWARE, indexed), nullptr);
    platReleaseSurface(indexed);
    platCloseDisplay();
    // The default record is still set, so the 0 comes from the closed display and not from the
    // record.
    EXPECT_EQ(platQuery3D(), 0);
}

TEST_F(DeviceTest, EachRecordEntryRefusesItsStep)
{
    PlatPixelFormat f;
    platDefaultPixelFormat(16, &f);
    PlatSurface* tex = platCreateSurface(256, 256, &f, PLAT_MEM_SYSTEM, PLAT_SURF_TEXTURE);
    ASSERT_NE(tex, nullptr);
    struct Step {
        const char* name;
        // A lambda without captures converts to this plain function pointer. Each row clears one
        // field of a fresh record, and the last row clears none as a control.
        void (*breakIt)(PlatDeviceRecord*);
    } steps[] = {
        {"capabilities", [](PlatDeviceRecord* r) { r->capsReadable = 0; }},
        {"colour key", [](PlatDeviceRecord* r) { r->colorKeyState = 0; }},
        {"render states", [](PlatDeviceRecord* r) { r->renderStates = 0; }},
        {"viewport", [](PlatDeviceRecord* r) { r->viewport = 0; }},
        {"texture stage", [](PlatDeviceRecord* r) { r->textureStage = 0; }},
        {"nothing", [](PlatDeviceRecord*) {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        PlatDeviceRecord r;
        platDefaultDeviceRecord(&r);
        s.breakIt(&r);
        platSetDeviceRecord(&r);
        // Creation must succeed even with an entry switched off; the refusal shows only when the
        // matching step is called.
        PlatDevice* d = platCreateDevice(PLAT_DEVICE_HARDWARE, platDisplayBackBuffer());
        ASSERT_NE(d, nullptr);
        PlatDeviceCaps caps;
        PlatSurface* back = nullptr;
        int capsOk = platGetDeviceCaps(d, &caps) == PLAT_OK;
        // The colour key switch is a render state by its call but is governed by its own entry, so
        // it is tested apart from the other render states.
        int keyOk = platSetRenderState(d, PLAT_RS_COLORKEY_ENABLE, 1) == PLAT_OK;
        // The texture stage operation is counted with the render states, while binding a texture
        // below belongs to the texture stage entry.
        int statesOk = platSetRenderState(d, PLAT_RS_ALPHABLEND_ENABLE, 1) == PLAT_OK &&
                       platSetRenderState(d, PLAT_RS_CULLMODE, PLAT_CULL_NONE) == PLAT_OK &&
                       platSetTextureStageState(d, 0, PLAT_TSS_ALPHAOP, PLAT_TOP_MODULATE) == PLAT_OK;
        int viewportOk = platSetViewport(d, 0, 0, 640, 480, 0.0f, 1.0f) == PLAT_OK;
        // The chain stops at the first failure, so back is compared only after the texture has
        // been both set and read back.
        int stageOk = platSetTexture(d, 0, tex) == PLAT_OK && platGetTexture(d, 0, &back) == PLAT_OK && back == tex;
        // The record's own fields serve as the expected values, so each round checks that the
        // cleared entry refuses its step and that the other steps still follow their entries. The
        // comparison is between integers, so the fields must hold exactly 0 or 1.
        EXPECT_EQ(capsOk, r.capsReadable);
        EXPECT_EQ(keyOk, r.colorKeyState);
        EXPECT_EQ(statesOk, r.renderStates);
        EXPECT_EQ(viewportOk, r.viewport);
        EXPECT_EQ(stageOk, r.textureStage);
        platReleaseDevice(d);
    }
    platReleaseSurface(tex);
}

TEST_F(DeviceTest, ReportsTheTextureRulesAndRefusesUnknownStates)
{
    PlatDeviceRecord r;
    platDefaultDeviceRecord(&r);
    // Values that differ from the defaults show that the capabilities are reported from the
    // record.
    r.textureCaps = PLAT_TEXCAPS_POW2 | PLAT_TEXCAPS_SQUAREONLY;
    r.deviceCaps = 0;
    platSetDeviceRecord(&r);
    PlatDevice* d = platCreateDevice(PLAT_DEVICE_SOFTWARE, platDisplayBackBuffer());
    ASSERT_NE(d, nullptr);
    PlatDeviceCaps caps;
    ASSERT_EQ(platGetDeviceCaps(d, &caps), PLAT_OK);
    EXPECT_EQ(caps.textureCaps, (uint32_t)(PLAT_TEXCAPS_POW2 | PLAT_TEXCAPS_SQUAREONLY));
    EXPECT_EQ(caps.deviceCaps, 0u);
    // Four refusals follow: an unknown state, an unknown blend value, a stage other than 0 and an
    // unknown colour argument.
    EXPECT_EQ(platSetRenderState(d, 0, 1), PLAT_ERR_INVALID_PARAMS);
    EXPECT_EQ(platSetRenderState(d, PLAT_RS_SRCBLEND, 99), PLAT_ERR_INVALID_PARAMS);
    EXPECT_EQ(platSetTextureStageState(d, 1, PLAT_TSS_COLOROP, PLAT_TOP_MODULATE), PLAT_ERR_INVALID_PARAMS);
    EXPECT_EQ(platSetTextureStageState(d, 0, PLAT_TSS_COLORARG1, 7), PLAT_ERR_INVALID_PARAMS);
    uint32_t value = 0;
    // The destination blend has not been set on this device, so this reads its initial value.
    ASSERT_EQ(platGetRenderState(d, PLAT_RS_DESTBLEND, &value), PLAT_OK);
    EXPECT_EQ(value, (uint32_t)PLAT_BLEND_ZERO);
    platReleaseDevice(d);
}

TEST_F(DeviceTest, TileCoordinatesPickTexelsOneToOneMirroredAndScaled)
{
    PlatPixelFormat f;
    platDefaultPixelFormat(16, &f);
    PlatSurface* target = surfaceFromArt(f, {"........", "........", "........"});
    // The texture is much larger than the 3 by 2 picture, and neither 66 nor 50 is a power of two,
    // so the coordinates are fractions that a float cannot hold exactly.
    PlatSurface* tex = textureFromArt(f, {"ABC", "DEF"}, 66, 50);
    PlatDevice* d = platCreateDevice(PLAT_DEVICE_SOFTWARE, target);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(platSetTexture(d, 0, tex), PLAT_OK);
    ASSERT_EQ(platBeginScene(d), PLAT_OK);
    PlatVertex v[4];
    tileQuad(v, 0, 0, 3, 2, 0, 0, 3, 2, 66, 50, 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(platDrawQuad(d, v), PLAT_OK);
    // Mirrored left to right into columns 4 to 6, so ABC must come out as CBA.
    tileQuad(v, 4, 0, 3, 1, 0, 0, 3, 1, 66, 50, 1, 0, 0xFFFFFFFF);
    EXPECT_EQ(platDrawQuad(d, v), PLAT_OK);
    // Takes only source column 1, which holds B above E, and mirrors it top to bottom, so column 7
    // shows E above B.
    tileQuad(v, 7, 0, 1, 2, 1, 0, 2, 2, 66, 50, 0, 1, 0xFFFFFFFF);
    EXPECT_EQ(platDrawQuad(d, v), PLAT_OK);
    // Magnified: six columns from three texels.
    tileQuad(v, 0, 2, 6, 1, 0, 0, 3, 1, 66, 50, 0, 0, 0xFFFFFFFF);
    // The step is 2.95 / 6, about 0.49 texels, so the samples 0.05, 0.54, 1.03, 1.53, 2.02 and
    // 2.51 show each texel twice.
    EXPECT_EQ(platDrawQuad(d, v), PLAT_OK);
    ASSERT_EQ(platEndScene(d), PLAT_OK);
    EXPECT_EQ(artOf(target), (Art{"ABC.CBAE", "DEF....B", "AABBCC.."}));
    platReleaseDevice(d);
    platReleaseSurface(tex);
    platReleaseSurface(target);
}

TEST_F(DeviceTest, BlendModesOnAFewPixels)
{
    PlatPixelFormat f;
    platDefaultPixelFormat(32, &f);
    PlatSurface* target = platCreateSurface(2, 1, &f, PLAT_MEM_SYSTEM, 0);
    PlatSurface* tex = platCreateSurface(2, 1, &f, PLAT_MEM_SYSTEM, PLAT_SURF_TEXTURE);
    setPixel(tex, 0, 0, 0x00C08040);
    setPixel(tex, 1, 0, 0x00000000);   // the colour key
    platSetColorKey(tex, 1, 0);
    PlatDevice* d = platCreateDevice(PLAT_DEVICE_SOFTWARE, target);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(platSetTexture(d, 0, tex), PLAT_OK);
    ASSERT_EQ(platSetRenderState(d, PLAT_RS_COLORKEY_ENABLE, 1), PLAT_OK);
    ASSERT_EQ(platSetRenderState(d, PLAT_RS_ALPHABLEND_ENABLE, 1), PLAT_OK);
    // The texel's top byte is 0, yet the opaque rows must show it in full, so the source alpha has
    // to come from the vertex colour.
    ASSERT_EQ(platSetTextureStageState(d, 0, PLAT_TSS_ALPHAOP, PLAT_TOP_MODULATE), PLAT_OK);
    ASSERT_EQ(platSetTextureStageState(d, 0, PLAT_TSS_ALPHAARG2, PLAT_TA_DIFFUSE), PLAT_OK);
    struct {
        const char* name;
        uint32_t colour;
        uint32_t srcBlend, dstBlend;
        // For half alpha, red is 0xC0 * 128/255 + 0x40 * 127/255, about 128, which is 0x80. Added
        // instead, 0xC0 + 0x40 passes 255 and stops at 0xFF. A tint of 0x80 alone turns 0xC0 into
        // 0x60.
        uint32_t expected;
    } cases[] = {
        {"opaque replaces", 0xFFFFFFFF, PLAT_BLEND_ONE, PLAT_BLEND_ZERO, 0x00C08040},
        {"opaque through source alpha replaces too", 0xFFFFFFFF, PLAT_BLEND_SRCALPHA, PLAT_BLEND_INVSRCALPHA, 0x00C08040},
        {"half alpha blends half", 0x80FFFFFF, PLAT_BLEND_SRCALPHA, PLAT_BLEND_INVSRCALPHA, 0x00806040},
        {"additive adds and saturates", 0xFFFFFFFF, PLAT_BLEND_ONE, PLAT_BLEND_ONE, 0x00FFC080},
        {"tint modulates", 0xFF808080, PLAT_BLEND_ONE, PLAT_BLEND_ZERO, 0x00604020},
        {"tinted additive", 0xFF808080, PLAT_BLEND_ONE, PLAT_BLEND_ONE, 0x00A08060},
        {"zero alpha leaves the target", 0x00FFFFFF, PLAT_BLEND_SRCALPHA, PLAT_BLEND_INVSRCALPHA, 0x00404040},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Blending reads the target, so both pixels go back to the same grey before each case.
        setPixel(target, 0, 0, 0x00404040);
        setPixel(target, 1, 0, 0x00404040);
        ASSERT_EQ(platSetRenderState(d, PLAT_RS_SRCBLEND, c.srcBlend), PLAT_OK);
        ASSERT_EQ(platSetRenderState(d, PLAT_RS_DESTBLEND, c.dstBlend), PLAT_OK);
        PlatVertex v[4];
        // The two samples fall at 0.05 and 1.025, so pixel 0 gets the coloured texel and pixel 1
        // the keyed one.
        tileQuad(v, 0, 0, 2, 1, 0, 0, 2, 1, 2, 1, 0, 0, c.colour);
        ASSERT_EQ(platBeginScene(d), PLAT_OK);
        EXPECT_EQ(platDrawQuad(d, v), PLAT_OK);
        ASSERT_EQ(platEndScene(d), PLAT_OK);
        EXPECT_EQ(pixelAt(target, 0, 0), c.expected);
        EXPECT_EQ(pixelAt(target, 1, 0), 0x00404040u) << "the keyed texel is left out";
    }
    platReleaseDevice(d);
    platReleaseSurface(tex);
    platReleaseSurface(target);
}

TEST_F(DeviceTest, BlendsOnSixteenBitsKeepTheChannelsApart)
{
    PlatPixelFormat f;
    platDefaultPixelFormat(16, &f);
    PlatSurface* target = platCreateSurface(1, 1, &f, PLAT_MEM_SYSTEM, 0);
    PlatSurface* tex = platCreateSurface(1, 1, &f, PLAT_MEM_SYSTEM, PLAT_SURF_TEXTURE);
    PlatDevice* d = platCreateDevice(PLAT_DEVICE_SOFTWARE, target);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(platSetTexture(d, 0, tex), PLAT_OK);
    ASSERT_EQ(platSetRenderState(d, PLAT_RS_ALPHABLEND_ENABLE, 1), PLAT_OK);
    // The alpha arguments keep their initial values here, and the half alpha rows still need the
    // vertex alpha to take effect.
    ASSERT_EQ(platSetTextureStageState(d, 0, PLAT_TSS_ALPHAOP, PLAT_TOP_MODULATE), PLAT_OK);
    struct {
        const char* name;
        // Channels are 5, 6 and 5 bits wide and fractions are dropped: half of white is 31 *
        // 128/255 = 15.6, kept as 15, and 63 * 128/255 = 31.6, kept as 31, giving 0x7BEF. In the
        // additive row red is 31 + 15, held at 31, and must not spill into another channel, while
        // green is 0 + 31.
        uint32_t texel, under, colour, srcBlend, dstBlend, expected;
    } cases[] = {
        {"half white over black", 0xFFFF, 0x0000, 0x80FFFFFF, PLAT_BLEND_SRCALPHA, PLAT_BLEND_INVSRCALPHA, 0x7BEF},
        {"half red over blue", 0xF800, 0x001F, 0x80FFFFFF, PLAT_BLEND_SRCALPHA, PLAT_BLEND_INVSRCALPHA, 0x780F},
        {"additive saturates each channel", 0xF81F, 0x7BEF, 0xFFFFFFFF, PLAT_BLEND_ONE, PLAT_BLEND_ONE, 0xFBFF},
        {"half tint replaces", 0xFFFF, 0x1234, 0xFF808080, PLAT_BLEND_ONE, PLAT_BLEND_ZERO, 0x7BEF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setPixel(tex, 0, 0, c.texel);
        // The pixel underneath differs per case; the half tint row uses one that must vanish
        // completely under a zero destination blend.
        setPixel(target, 0, 0, c.under);
        ASSERT_EQ(platSetRenderState(d, PLAT_RS_SRCBLEND, c.srcBlend), PLAT_OK);
        ASSERT_EQ(platSetRenderState(d, PLAT_RS_DESTBLEND, c.dstBlend), PLAT_OK);
        PlatVertex v[4];
        tileQuad(v, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, c.colour);
        ASSERT_EQ(platBeginScene(d), PLAT_OK);
        EXPECT_EQ(platDrawQuad(d, v), PLAT_OK);
        ASSERT_EQ(platEndScene(d), PLAT_OK);
        EXPECT_EQ(pixelAt(target, 0, 0), c.expected);
    }
    platReleaseDevice(d);
    platReleaseSurface(tex);
    platReleaseSurface(target);
}

TEST_F(DeviceTest, DrawingRules)
{
    PlatPixelFormat f;
    platDefaultPixelFormat(16, &f);
    PlatSurface* target = surfaceFromArt(f, {"....", "...."});
    PlatSurface* tex = textureFromArt(f, {"AB"}, 2, 1);
    PlatDevice* d = platCreateDevice(PLAT_DEVICE_SOFTWARE, target);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(platSetTexture(d, 0, tex), PLAT_OK);
    PlatVertex v[4];
    tileQuad(v, 0, 0, 2, 1, 0, 0, 2, 1, 2, 1, 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(platDrawQuad(d, v), PLAT_ERR_GENERIC) << "outside a scene";
    ASSERT_EQ(platBeginScene(d), PLAT_OK);
    // The second begin is refused but leaves the first scene open, since the draws below still
    // work.
    EXPECT_EQ(platBeginScene(d), PLAT_ERR_GENERIC);

    PlatVertex skewed[4];
    memcpy(skewed, v, sizeof v);
    // Moving one corner sideways means the quad is no longer an upright rectangle, which the
    // device refuses to draw.
    skewed[2].x += 1;
    EXPECT_EQ(platDrawQuad(d, skewed), PLAT_ERR_UNSUPPORTED);

    // Positions running right to left wind the other way: culled by
    // default, drawn without culling.
    const uint32_t white = 0xFFFFFFFF;
    // All corners share one texture coordinate, 0.25 of two texels, so every pixel is an A and the
    // result does not depend on the direction of sampling.
    PlatVertex reversed[4] = {{4, 0, 0, 1, white, 0.25f, 0.5f}, {2, 0, 0, 1, white, 0.25f, 0.5f},
                              {2, 1, 0, 1, white, 0.25f, 0.5f}, {4, 1, 0, 1, white, 0.25f, 0.5f}};
    // Culling is not an error: the call succeeds and the target stays untouched.
    EXPECT_EQ(platDrawQuad(d, reversed), PLAT_OK);
    EXPECT_EQ(artOf(target), (Art{"....", "...."}));
    ASSERT_EQ(platSetRenderState(d, PLAT_RS_CULLMODE, PLAT_CULL_NONE), PLAT_OK);
    EXPECT_EQ(platDrawQuad(d, reversed), PLAT_OK);
    EXPECT_EQ(artOf(target), (Art{"..AA", "...."}));

    // The viewport clips; so does the target's edge.
    ASSERT_EQ(platSetViewport(d, 1, 0, 1, 2, 0, 1), PLAT_OK);
    // The quad covers columns 0 and 1, but the viewport admits only column 1. It must show B, so
    // clipping cuts pixels without shifting the texture.
    tileQuad(v, 0, 1, 2, 1, 0, 0, 2, 1, 2, 1, 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(platDrawQuad(d, v), PLAT_OK);
    // A viewport larger than the 4 by 2 target is accepted, which leaves the target's own edge to
    // do the clipping below.
    ASSERT_EQ(platSetViewport(d, 0, 0, 640, 480, 0, 1), PLAT_OK);
    // This quad spans columns 3 to 4 and rows -5 to 1, so only column 3 lands on the target. Its
    // upper pixel was already A; the A in the lower row is the new one.
    tileQuad(v, 3, -5, 2, 7, 0, 0, 2, 1, 2, 1, 0, 0, 0xFFFFFFFF);
    EXPECT_EQ(platDrawQuad(d, v), PLAT_OK);
    EXPECT_EQ(artOf(target), (Art{"..AA", ".B.A"}));

    // A locked target refuses; a released texture is unbound.
    PlatSurfaceLock lock;
    ASSERT_EQ(platLockSurface(target, &lock), PLAT_OK);
    EXPECT_EQ(platDrawQuad(d, v), PLAT_ERR_BUSY);
    platUnlockSurface(target);
    platReleaseSurface(tex);
    // Starts as a non-null pointer, so the null below proves that the call wrote it.
    PlatSurface* bound = target;
    ASSERT_EQ(platGetTexture(d, 0, &bound), PLAT_OK);
    EXPECT_EQ(bound, nullptr);
    ASSERT_EQ(platEndScene(d), PLAT_OK);
    platReleaseDevice(d);
    platReleaseSurface(target);
}

} // namespace
