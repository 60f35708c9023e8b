/*
 * Sets up a known device for the display tests, starts the display and reads back what it shows,
 * and makes patterned tiles and small graphic files to draw from. Device record, desktop format
 * and surface limits are global, so they are reset before each test, and a test changes them
 * before it calls startDisplay. The patterns avoid index 0, and loadGraphics makes the pixel
 * tables follow the index, so a pixel read from the back buffer can be traced to its place in the
 * image.
 */
#include "display_fixture.h"

#include "base/main_window_state.h"
#include "base/options.h"
#include "datagen/dg_bytes.h"
#include "gfx/display_device.h"
#include "gfx/graphic_data.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"
#include "plat_device3d.h"
#include "plat_headless.h"

#include <fstream>

void DisplayTest::SetUp()
{
    ClientTest::SetUp();
    platSetDeviceRecord(nullptr);
    platTestSetDesktopFormat(nullptr);
    platSetSurfaceLimits(-1, -1);
}

void DisplayTest::TearDown()
{
    // Also runs after tests that released the display themselves or never got one open, so
    // releasing twice must do no harm.
    releaseDirectDraw();
    platSetSurfaceLimits(-1, -1);
    ClientTest::TearDown();
}

// The start takes its mode and window setting from globals, not arguments. It may overwrite
// RequestedDrawMode with the mode it reached, so the value is set anew for every start.
int DisplayTest::startDisplay(int mode, int windowMode)
{
    WindowMode = windowMode;
    RequestedDrawMode = (int8_t)mode;
    return initDirectDraw();
}

// Puts the pixel together from its bytes, lowest first, at any whole-byte depth: the bytes 00 F8
// give 0xF800. A failed lock returns 0xDEADBEEF, which no 16-bit or 24-bit pixel can equal.
uint32_t DisplayTest::pixel(int x, int y)
{
    PlatSurfaceLock lock;
    if (platLockSurface(Display->backBuffer, &lock) != PLAT_OK)
        return 0xDEADBEEF;
    int bytes = lock.format.bitsPerPixel / 8;
    const uint8_t* p = (const uint8_t*)lock.pixels + (size_t)y * lock.pitch + (size_t)x * bytes;
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= (uint32_t)p[i] << (8 * i);
    platUnlockSurface(Display->backBuffer);
    return v;
}

std::vector<std::string> DisplayTest::boxTexts()
{
    std::vector<std::string> out;
    for (int i = 0; i < platHeadlessBoxCount(); ++i)
        out.push_back(platHeadlessBox(i)->text);
    return out;
}

// Fills the top left width by height pixels from value and the rest with 0. It returns null if the
// surface cannot be created, and an unfilled surface if it cannot be locked.
PlatSurface* makeTile(int width, int height, uint32_t (*value)(int x, int y))
{
    // A pool tile's size, so the device path finds its texture coordinates.
    PlatSurface* s = createOffscreenSurface((int16_t)TileWidth, (int16_t)TileHeight, 0, SURFACE_SYSTEM_MEMORY);
    if (s == nullptr)
        return nullptr;
    PlatSurfaceLock lock;
    if (platLockSurface(s, &lock) != PLAT_OK)
        return s;
    int bytes = lock.format.bitsPerPixel / 8;
    for (int y = 0; y < lock.height; ++y)
        for (int x = 0; x < lock.width; ++x) {
            uint32_t v = x < width && y < height ? value(x, y) : 0;
            uint8_t* p = (uint8_t*)lock.pixels + (size_t)y * lock.pitch + (size_t)x * bytes;
            for (int i = 0; i < bytes; ++i)
                p[i] = (uint8_t)(v >> (8 * i));
        }
    platUnlockSurface(s);
    return s;
}

uint8_t patternIndex(int x, int y)
{
    // The result runs from 1 to 250 and never is 0: (0, 0) gives 1, (249, 0) gives 250 and (250,
    // 0) gives 1 again. Each row is shifted by three, so an image drawn one line off is noticed.
    return (uint8_t)(1 + (x + 3 * y) % 250);
}

DgImage patternImage(int width, int height)
{
    DgImage image = dgMakeImage(width, height, 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[(size_t)y * width + x] = patternIndex(x, y);
    return image;
}

namespace {

void writeFile(const std::string& path, const DgBytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

} // namespace

// Slot 0 gets the given graphics, slot 3 valid files without graphics, and the other slots names
// of files not written here. A failed ASSERT only leaves this function, so the caller carries on.
void loadGraphics(const std::vector<DgGraphic>& graphics)
{
    DgSlotFiles slot0 = dgBuildSlotFiles(graphics);
    DgSlotFiles slot3 = dgBuildSlotFiles({});
    writeFile("g0.bin", slot0.graphic);
    writeFile("i0.bin", slot0.info);
    writeFile("g3.bin", slot3.graphic);
    writeFile("i3.bin", slot3.info);
    // Static, so the path arrays stay valid after this function returns.
    static BinPath graphicPaths[BIN_SLOT_COUNT], infoPaths[BIN_SLOT_COUNT];
    for (int s = 0; s < BIN_SLOT_COUNT; ++s) {
        snprintf(graphicPaths[s], BIN_PATH_SIZE, "missing_g%d.bin", s);
        snprintf(infoPaths[s], BIN_PATH_SIZE, "missing_i%d.bin", s);
    }
    snprintf(graphicPaths[0], BIN_PATH_SIZE, "g0.bin");
    snprintf(infoPaths[0], BIN_PATH_SIZE, "i0.bin");
    snprintf(graphicPaths[3], BIN_PATH_SIZE, "g3.bin");
    snprintf(infoPaths[3], BIN_PATH_SIZE, "i3.bin");
    ASSERT_EQ(allocSpriteTables(), 1);
    ASSERT_EQ(initSprMgr(graphicPaths, infoPaths), 0);
    for (int i = 0; i < 256; ++i) {
        pixelTable16[i] = (uint16_t)i;
        // At 32 bits index 5 becomes 0x0505. The 24-bit entry holds the bytes 5, 5, 0, the same
        // number, so one expected value serves both depths.
        pixelTable32[i] = 0x0101u * (uint32_t)i;
        pixelTable24[i * 3] = (uint8_t)i;
        pixelTable24[i * 3 + 1] = (uint8_t)i;
        pixelTable24[i * 3 + 2] = 0;
    }
}
