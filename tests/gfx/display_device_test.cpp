// The display start: the drawing-mode fallbacks on the test device record,
// the desktop depths window mode takes, the tile texture sizes, the work
// surfaces and presenting.
#include "display_fixture.h"

#include "base/main_window_state.h"
#include "base/options.h"
#include "base/settings.h"
#include "gfx/display_device.h"
#include "gfx/surface_tiles.h"
#include "plat_device3d.h"
#include "plat_headless.h"

#include <filesystem>

namespace {

const char MODE1_TEXT[] = "설정한 묘화 기능으로 기동할 수 없었습니다. \n묘화 기능　1으로 기동합니다. ";
const char MODE2_TEXT[] = "설정한 묘화 기능으로 기동할 수 없었습니다. \n묘화 기능　2로 기동합니다. ";
const char MODE3_TEXT[] = "설정한 묘화 기능으로 기동할 수 없었습니다. \n묘화 기능　3으로 기동합니다. ";
const char NO_3D_TEXT[] = "Direct3D 오브젝트의 작성에 실패. ";

// One way in which the machine departs from the default record; applyChange turns it into device
// record fields or, for AlphaDesktop, into a desktop format.
enum Change { None, No3D, NoTnl, NoTnlNoHal, NoDevices, NoTlVertex, NoColourKey, NoRenderStates, NoViewport,
              NoTextureStage, NoCaps, AlphaDesktop };

// The mode asked for on a changed machine, and what the start must leave behind: the mode reached,
// whether primitives are enabled, the boxes in order and the text of the update file.
struct FallbackCase {
    const char* name;
    int requested;
    Change change;
    int actual;
    int primitives;
    std::vector<std::string> boxes;
    const char* updateFile;   // nullptr: not written
};

// Starts from the default record each time, so a case differs from a normal machine by its own
// change only. It has to run before startDisplay, which reads the record.
void applyChange(Change c)
{
    PlatDeviceRecord r;
    platDefaultDeviceRecord(&r);
    switch (c) {
    case None: break;
    case No3D: r.has3D = 0; break;
    case NoTnl: r.offersTnlHardware = 0; break;
    case NoTnlNoHal: r.offersTnlHardware = 0; r.offersHardware = 0; break;
    case NoDevices: r.offersTnlHardware = r.offersHardware = r.offersSoftware = 0; break;
    case NoTlVertex: r.deviceCaps = 0; break;
    case NoColourKey: r.colorKeyState = 0; break;
    case NoRenderStates: r.renderStates = 0; break;
    case NoViewport: r.viewport = 0; break;
    case NoTextureStage: r.textureStage = 0; break;
    case NoCaps: r.capsReadable = 0; break;
    // Here the device stays whole and the desktop gets 32-bit pixels with an alpha mask in the top
    // byte, so the back buffer is no longer plain RGB.
    case AlphaDesktop: {
        PlatPixelFormat f;
        platDefaultPixelFormat(32, &f);
        f.alphaMask = 0xFF000000u;
        f.flags |= PLAT_PF_ALPHA_PIXELS;
        platTestSetDesktopFormat(&f);
        break;
    }
    }
    platSetDeviceRecord(&r);
}

class DrawModeFallback : public DisplayTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(DrawModeFallback, ReachesItsModeWithItsBoxesAndFile)
{
    const FallbackCase& c = GetParam();
    // The start does not create this folder; without it no update file could be written and the
    // file expectations would fail.
    std::filesystem::create_directory("data");
    applyChange(c.change);
    // Falling back is not an error: the start returns 0 in every case of the table.
    ASSERT_EQ(startDisplay(c.requested), 0);
    EXPECT_EQ(getDrawMode(), c.actual);
    EXPECT_EQ(RequestedDrawMode, c.actual) << "the start writes the mode reached back";
    EXPECT_EQ(isDirect3D(), c.actual > 1 ? 1 : 0);
    // This is separate from having a device: without transformed vertices the device and mode 4
    // remain, but primitives are off.
    EXPECT_EQ(Display->primitivesEnabled, c.primitives);
    EXPECT_EQ(Display->device != nullptr, c.actual > 1);
    EXPECT_EQ(boxTexts(), c.boxes);
    // A fallback does not always write the file. The requests 0 and -3 and the alpha desktop show
    // a box and leave no file, while request 7 writes 4 without showing a box.
    if (c.updateFile == nullptr)
        EXPECT_FALSE(std::filesystem::exists("data/update.dat"));
    else
        EXPECT_EQ(readWholeFile("data/update.dat"), c.updateFile);
}

// The modes step down with the hardware: 4 needs the TnL device, 3 the hardware device, 2 the
// software device, and 1 works without Direct3D. Without TnL a request for 4 ends at 3, and
// without both hardware devices at 2. A device that is found but refuses a setup step leads
// straight to mode 1, not to the next lower device. Where the file is written, it holds just the
// digit of the mode reached.
INSTANTIATE_TEST_SUITE_P(Table, DrawModeFallback,
    ::testing::Values(
        FallbackCase{"Mode1", 1, None, 1, 0, {}, nullptr},
        FallbackCase{"Mode2", 2, None, 2, 1, {}, nullptr},
        FallbackCase{"Mode4", 4, None, 4, 1, {}, nullptr},
        FallbackCase{"Mode7TakesTnlWithoutBox", 7, None, 4, 1, {}, "4"},
        FallbackCase{"ZeroIsMode1", 0, None, 1, 0, {MODE1_TEXT}, nullptr},
        FallbackCase{"NegativeIsMode1", -3, None, 1, 0, {MODE1_TEXT}, nullptr},
        FallbackCase{"Mode4WithoutTnlIsMode3", 4, NoTnl, 3, 1, {MODE3_TEXT}, "3"},
        FallbackCase{"Mode4WithSoftwareOnlyIsMode2", 4, NoTnlNoHal, 2, 1, {MODE2_TEXT}, "2"},
        FallbackCase{"No3DFallsToMode1", 3, No3D, 1, 0, {NO_3D_TEXT, MODE1_TEXT}, "1"},
        FallbackCase{"NoDeviceFallsToMode1", 2, NoDevices, 1, 0, {MODE1_TEXT}, "1"},
        FallbackCase{"NoTransformedVerticesKeepsTheDevice", 4, NoTlVertex, 4, 0, {}, nullptr},
        FallbackCase{"ColourKeyRefused", 4, NoColourKey, 1, 0, {MODE1_TEXT}, "1"},
        FallbackCase{"RenderStatesRefused", 3, NoRenderStates, 1, 0, {MODE1_TEXT}, "1"},
        FallbackCase{"ViewportRefused", 2, NoViewport, 1, 0, {MODE1_TEXT}, "1"},
        FallbackCase{"TextureStageRefused", 4, NoTextureStage, 1, 0, {MODE1_TEXT}, "1"},
        FallbackCase{"CapabilitiesUnreadable", 4, NoCaps, 1, 0, {MODE1_TEXT}, "1"},
        FallbackCase{"BackBufferNotPlainRgb", 4, AlphaDesktop, 1, 0, {MODE1_TEXT}, nullptr}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, AnUnwritableUpdateFileIsSkipped)
{
    // No "data" folder: the file cannot be made, and the start goes on.
    PlatDeviceRecord r;
    platDefaultDeviceRecord(&r);
    r.has3D = 0;
    platSetDeviceRecord(&r);
    // The missing 3D support forces the fallback from 2 to 1, the case in which the file would be
    // written.
    ASSERT_EQ(startDisplay(2), 0);
    EXPECT_EQ(getDrawMode(), 1);
    EXPECT_FALSE(std::filesystem::exists("data"));
}

struct TextureCase {
    uint32_t caps;
    int width, height;
};

TEST_F(DisplayTest, TileTexturesFollowTheTextureRules)
{
    // A tile needs 66 by 50 pixels. Powers of two round each side up, to 128 and 64; square
    // textures take the larger side, 66; with both rules 64 is raised to 128 as well.
    const TextureCase cases[] = {
        {0, 66, 50},
        {PLAT_TEXCAPS_POW2, 128, 64},
        {PLAT_TEXCAPS_SQUAREONLY, 66, 66},
        {PLAT_TEXCAPS_POW2 | PLAT_TEXCAPS_SQUAREONLY, 128, 128},
    };
    // The record is read when the display starts, so every pass needs its own start and release.
    for (const TextureCase& c : cases) {
        PlatDeviceRecord r;
        platDefaultDeviceRecord(&r);
        r.textureCaps = c.caps;
        platSetDeviceRecord(&r);
        ASSERT_EQ(startDisplay(3), 0);
        // Only a Direct3D mode makes the tiles textures, so a silent fallback to mode 1 would make
        // the size checks below meaningless.
        ASSERT_EQ(getDrawMode(), 3) << "caps " << c.caps;
        EXPECT_EQ(Display->tileTextureWidth, c.width) << "caps " << c.caps;
        EXPECT_EQ(Display->tileTextureHeight, c.height) << "caps " << c.caps;
        ASSERT_EQ(createWorkSurfaces(), 1);
        PlatSurface* tile = SurfaceTiles[0].surface;
        EXPECT_EQ(platSurfaceWidth(tile), c.width);
        EXPECT_EQ(platSurfaceHeight(tile), c.height);
        EXPECT_TRUE(platSurfaceIsTexture(tile));
        releaseDirectDraw();
    }
}

TEST_F(DisplayTest, WindowModeTakesTrueColourDesktopsOnly)
{
    PlatPixelFormat f;
    platDefaultPixelFormat(8, &f);
    platTestSetDesktopFormat(&f);
    // Result 2 stands apart from 0, the successful start: in window mode an 8-bit desktop is
    // refused with a box and no display is left open.
    EXPECT_EQ(startDisplay(1, 1), 2);
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "因屏幕顏色不是16Bit,顯示畫面將改為全屏幕顯示.   ");
    EXPECT_FALSE(isDisplayCreated());
    // Full screen is 16 bits whatever the desktop.
    ASSERT_EQ(startDisplay(1, 0), 0);
    EXPECT_EQ(ScreenDepth, 16);
    EXPECT_NE(Display->channelTable, nullptr);
    releaseDirectDraw();

    for (int depth : {24, 32}) {
        platDefaultPixelFormat(depth, &f);
        platTestSetDesktopFormat(&f);
        ASSERT_EQ(startDisplay(2, 1), 0);
        EXPECT_EQ(ScreenDepth, depth);
        EXPECT_EQ(getDrawMode(), 2);
        EXPECT_EQ(Display->channelTable, nullptr) << "the channel table is for 16 bits only";
        releaseDirectDraw();
    }
}

TEST_F(DisplayTest, ChannelsOfThe16BitFormats)
{
    // A channel's shift is the position of its lowest bit in the pixel, and its loss is the number
    // of low bits dropped from an 8-bit value. In 5-6-5 green keeps six bits, so its loss is 2,
    // while red and blue lose 3.
    ASSERT_EQ(startDisplay(1), 0);
    EXPECT_EQ(RedShift, 11);
    EXPECT_EQ(GreenShift, 5);
    EXPECT_EQ(BlueShift, 0);
    EXPECT_EQ(RedLoss, 3);
    EXPECT_EQ(GreenLoss, 2);
    EXPECT_EQ(BlueLoss, 3);
    EXPECT_EQ(Display->channelTable[255].red | Display->channelTable[255].green | Display->channelTable[255].blue,
              0xFFFF);
    // 8 is the smallest value that survives the loss of three bits: 8 >> 3 = 1, moved to red's
    // place at bit 11.
    EXPECT_EQ(Display->channelTable[8].red, 1 << 11);
    releaseDirectDraw();

    PlatPixelFormat f;
    platPixelFormat555(&f);
    platTestSetDesktopFormat(&f);
    ASSERT_EQ(startDisplay(1), 0);
    // In 5-5-5 green has only five bits, so red starts one bit lower and the top bit stays unused;
    // white is 0x7FFF.
    EXPECT_EQ(RedShift, 10);
    EXPECT_EQ(GreenLoss, 3);
    EXPECT_EQ(Display->channelTable[255].red | Display->channelTable[255].green | Display->channelTable[255].blue,
              0x7FFF);
}

TEST_F(DisplayTest, WorkSurfacesFallBackToSystemMemory)
{
    ASSERT_EQ(startDisplay(1), 0);
    // The battle surface and 100 tiles fit in video memory.
    platSetSurfaceLimits(101 + platLiveSurfaceCount(PLAT_MEM_VIDEO), -1);
    ASSERT_EQ(createWorkSurfaces(), 1);
    EXPECT_EQ(platSurfaceMemory(battleSurface), PLAT_MEM_VIDEO);
    // The automap surface is created before the battle surface and would have fitted in video
    // memory, so its place in system memory is not a result of the limit.
    EXPECT_EQ(platSurfaceMemory(autoMapSurface), PLAT_MEM_SYSTEM);
    EXPECT_EQ(VideoTileCount, 100);
    EXPECT_EQ(SystemTileCount, SURFACE_TILE_COUNT - 100);
    EXPECT_EQ(SurfaceTilePoolSize, SURFACE_TILE_COUNT);
    for (const SurfaceTile& t : SurfaceTiles) {
        ASSERT_NE(t.surface, nullptr);
        EXPECT_EQ(t.owner, -1);
    }
    // The video tiles come first in the pool, so the change of memory falls exactly between index
    // 99 and index 100.
    EXPECT_EQ(platSurfaceMemory(SurfaceTiles[99].surface), PLAT_MEM_VIDEO);
    EXPECT_EQ(platSurfaceMemory(SurfaceTiles[100].surface), PLAT_MEM_SYSTEM);
    // Starts at 1 so that the 0 expected below must have come from the surface.
    uint32_t key = 1;
    ASSERT_EQ(platGetColorKey(SurfaceTiles[5].surface, &key), 1);
    EXPECT_EQ(key, 0u);
}

TEST_F(DisplayTest, WorkSurfaceFailuresShowTheirBox)
{
    struct Case {
        int extra;   // surfaces allowed beyond the display's own
        // The boxes reveal the order of creation: automap, battle, then tiles. With no extra
        // surface the first fails, with one the second, and with 500 the pool runs out part way.
        const char* box;
    } cases[] = {
        {0, "오토 맵 작업용 표면의 작성에 실패했습니다. "},
        {1, "배틀 표면의 작성에 실패했습니다. "},
        {500, "SYSRAM 표면의 작성에 실패했습니다. "},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(startDisplay(1), 0);
        int before = platHeadlessBoxCount();
        // The second limit is set from the surfaces in both memories together. Limiting video
        // memory alone would not cause a failure, since the tiles would move to system memory.
        platSetSurfaceLimits(-1, platLiveSurfaceCount(PLAT_MEM_VIDEO) + platLiveSurfaceCount(PLAT_MEM_SYSTEM) + c.extra);
        EXPECT_EQ(createWorkSurfaces(), 0);
        ASSERT_EQ(platHeadlessBoxCount(), before + 1);
        EXPECT_STREQ(platHeadlessBox(before)->text, c.box);
        // The limit must be lifted before the next pass, whose display start creates surfaces of
        // its own.
        platSetSurfaceLimits(-1, -1);
        releaseDirectDraw();
        EXPECT_EQ(platLiveSurfaceCount(PLAT_MEM_VIDEO) + platLiveSurfaceCount(PLAT_MEM_SYSTEM), 0)
            << "the release frees what was made";
    }
}

TEST_F(DisplayTest, PresentingShowsTheBackBufferAndFlipsTheParity)
{
    ASSERT_EQ(startDisplay(1), 0);
    PlatRect r = {10, 10, 20, 20};
    // 0xF800 is full red in 5-6-5. Of the points read back below, (15, 15) lies inside the
    // rectangle and (5, 5) outside it.
    platFillRect(Display->backBuffer, &r, 0xF800);
    int presents = platPresentCount();
    EXPECT_EQ(FrameParity, 0);
    presentFrame();
    EXPECT_EQ(FrameParity, 1);
    presentFrame();
    EXPECT_EQ(FrameParity, 0);
    EXPECT_EQ(platPresentCount(), presents + 2);
    // The frame is read back as one row after another, so the pixel at (x, y) is at y * 640 + x.
    std::vector<uint16_t> frame(640 * 480);
    ASSERT_EQ(platReadPresentedFrame16(frame.data()), 1);
    EXPECT_EQ(frame[15 * 640 + 15], 0xF800);
    EXPECT_EQ(frame[5 * 640 + 5], 0);
}

TEST_F(DisplayTest, ReleaseAndRestartLeaveNothingBehind)
{
    ASSERT_EQ(startDisplay(4), 0);
    ASSERT_EQ(createWorkSurfaces(), 1);
    EXPECT_EQ(restoreSurfaces(), 0) << "surfaces are never lost here";
    releaseDirectDraw();
    EXPECT_FALSE(isDisplayCreated());
    EXPECT_EQ(isDirect3D(), 0);
    EXPECT_EQ(platLiveSurfaceCount(PLAT_MEM_VIDEO) + platLiveSurfaceCount(PLAT_MEM_SYSTEM), 0);
    EXPECT_EQ(SurfaceTiles[0].surface, nullptr);
    // Starting again in a different mode shows that no state of the Direct3D start, such as old
    // tile pointers, gets in the way.
    ASSERT_EQ(startDisplay(1), 0);
    ASSERT_EQ(createWorkSurfaces(), 1);
}

} // namespace
