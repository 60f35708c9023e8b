// The display: desktop depth, back buffer and primary picture, presenting
// and reading the presented frame back.
#include "plat_video.h"
#include "video_art.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Opens the display in both modes, draws into its back buffer, presents, and reads the shown frame
// back as 16-bit or RGB pixels. The back buffer is where drawing goes, and a present copies it to
// the primary picture, so later drawing stays unseen until the next present. The desktop format
// and surface limits are settings that outlast a test, so the teardown closes the display and
// restores both.
struct DisplayTest : ::testing::Test {
    void TearDown() override
    {
        platCloseDisplay();
        platTestSetDesktopFormat(nullptr);
        platSetSurfaceLimits(-1, -1);
    }
};

TEST_F(DisplayTest, IsSixteenBitsInWindowAndFullScreen)
{
    EXPECT_EQ(platDesktopDepth(), 16);
    PlatPixelFormat f565;
    platDefaultPixelFormat(16, &f565);
    for (int windowMode : {1, 0}) {
        // The second round reopens the display in the other mode without closing it first.
        ASSERT_EQ(platOpenDisplay(windowMode), PLAT_OK);
        PlatPixelFormat f;
        platSurfaceFormat(platDisplayBackBuffer(), &f);
        EXPECT_TRUE(platPixelFormatEqual(&f, &f565)) << "window mode " << windowMode;
        EXPECT_EQ(platSurfaceWidth(platDisplayBackBuffer()), 640);
        EXPECT_EQ(platSurfaceHeight(platDisplayPrimary()), 480);
    }
    // A test desktop of another depth reaches window mode only.
    PlatPixelFormat f32;
    platDefaultPixelFormat(32, &f32);
    platTestSetDesktopFormat(&f32);
    EXPECT_EQ(platDesktopDepth(), 32);
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    PlatPixelFormat f;
    platSurfaceFormat(platDisplayBackBuffer(), &f);
    EXPECT_EQ(f.bitsPerPixel, 32);
    // Full screen keeps its 16 bits although the test desktop is still set to 32.
    ASSERT_EQ(platOpenDisplay(0), PLAT_OK);
    platSurfaceFormat(platDisplayBackBuffer(), &f);
    EXPECT_EQ(f.bitsPerPixel, 16);
}

TEST_F(DisplayTest, PresentShowsTheBackBufferWhichKeepsItsPicture)
{
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    PlatSurface* bb = platDisplayBackBuffer();
    PlatPixelFormat f;
    platSurfaceFormat(bb, &f);
    std::vector<uint16_t> frame(640 * 480);
    std::vector<uint8_t> rgb(640 * 480 * 3);
    // The count may already include presents from earlier tests, so only the difference is
    // checked.
    int before = platPresentCount();
    EXPECT_EQ(platReadPresentedFrame16(frame.data()), 0) << "nothing presented yet";

    // The right and bottom edges are exclusive: 640 and 480 end exactly at the picture's edge, and
    // row 469, just above the box, stays blue.
    PlatRect box = {630, 470, 640, 480};
    ASSERT_EQ(platFillRect(bb, nullptr, platMapRGB(&f, 0, 0, 255)), PLAT_OK);
    ASSERT_EQ(platFillRect(bb, &box, platMapRGB(&f, 255, 255, 255)), PLAT_OK);
    ASSERT_EQ(platPresent(1), PLAT_OK);
    EXPECT_EQ(platPresentCount(), before + 1);
    ASSERT_EQ(platReadPresentedFrame16(frame.data()), 1);
    EXPECT_EQ(frame[0], 0x001F);
    EXPECT_EQ(frame[479 * 640 + 639], 0xFFFF);
    EXPECT_EQ(frame[469 * 640 + 639], 0x001F);
    ASSERT_EQ(platReadPresentedFrameRGB(rgb.data()), 1);
    EXPECT_EQ(rgb[0], 0);
    // Full blue is 31 in five bits and reads back as 31 * 8 = 248; full green is 63 in six bits
    // and reads back as 63 * 4 = 252.
    EXPECT_EQ(rgb[2], 248);
    size_t last = (size_t)(479 * 640 + 639) * 3;
    EXPECT_EQ(rgb[last], 248);
    EXPECT_EQ(rgb[last + 1], 252);

    // Drawing after the present changes the back buffer only; the back
    // buffer still holds the frame before.
    PlatRect corner = {0, 0, 1, 1};
    ASSERT_EQ(platFillRect(bb, &corner, platMapRGB(&f, 255, 0, 0)), PLAT_OK);
    // The white box is still in the back buffer, so a caller may redraw only what changed.
    EXPECT_EQ(pixelAt(bb, 639, 479), 0xFFFFu);
    ASSERT_EQ(platReadPresentedFrame16(frame.data()), 1);
    EXPECT_EQ(frame[0], 0x001F);
    ASSERT_EQ(platPresent(0), PLAT_OK);
    ASSERT_EQ(platReadPresentedFrame16(frame.data()), 1);
    EXPECT_EQ(frame[0], 0xF800);
    EXPECT_EQ(frame[1], 0x001F);
    EXPECT_EQ(pixelAt(platDisplayPrimary(), 0, 0), 0xF800u);
    EXPECT_EQ(platPresentCount(), before + 2);

    // The display's own surfaces are not released by the client.
    platReleaseSurface(bb);
    // The release has no effect here: the same pointer comes back and its pixels can still be
    // read.
    EXPECT_EQ(platDisplayBackBuffer(), bb);
    EXPECT_EQ(pixelAt(bb, 0, 0), 0xF800u);
}

TEST_F(DisplayTest, EightBitPicturesAreShownThroughThePalette)
{
    PlatPixelFormat f8;
    platDefaultPixelFormat(8, &f8);
    platTestSetDesktopFormat(&f8);
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    uint8_t palette[256 * 3] = {};
    // Three bytes per entry, so colour 5 starts at byte 15.
    palette[3 * 5 + 0] = 10;
    palette[3 * 5 + 1] = 20;
    palette[3 * 5 + 2] = 30;
    platSetDisplayPalette(palette);
    // On an 8-bit surface the fill value is the palette index itself.
    ASSERT_EQ(platFillRect(platDisplayBackBuffer(), nullptr, 5), PLAT_OK);
    ASSERT_EQ(platPresent(1), PLAT_OK);
    std::vector<uint8_t> rgb(640 * 480 * 3);
    ASSERT_EQ(platReadPresentedFrameRGB(rgb.data()), 1);
    // Pixel 1000 is column 360 of row 1. Its colours come back exactly as entered in the palette.
    EXPECT_EQ(rgb[3 * 1000 + 0], 10);
    EXPECT_EQ(rgb[3 * 1000 + 1], 20);
    EXPECT_EQ(rgb[3 * 1000 + 2], 30);
}

TEST_F(DisplayTest, FailuresLeaveNoDisplay)
{
    EXPECT_EQ(platPresent(1), PLAT_ERR_NO_DISPLAY);
    // With this limit the open fails, and the live count of 0 below shows that no video surface is
    // left behind.
    platSetSurfaceLimits(-1, 1);
    EXPECT_EQ(platOpenDisplay(1), PLAT_ERR_OUT_OF_MEMORY);
    EXPECT_EQ(platDisplayIsOpen(), 0);
    EXPECT_EQ(platDisplayBackBuffer(), nullptr);
    EXPECT_EQ(platLiveSurfaceCount(PLAT_MEM_VIDEO), 0);
    platSetSurfaceLimits(-1, -1);
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    PlatSurfaceLock lock;
    ASSERT_EQ(platLockSurface(platDisplayBackBuffer(), &lock), PLAT_OK);
    // Presenting is refused while the back buffer is locked and works again once it is unlocked.
    EXPECT_EQ(platPresent(1), PLAT_ERR_BUSY);
    platUnlockSurface(platDisplayBackBuffer());
    EXPECT_EQ(platPresent(1), PLAT_OK);
}

} // namespace
