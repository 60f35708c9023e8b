// Presenting through the real SDL window (run under the X server the test
// command starts): frames go through the streaming texture and the renderer
// and are read back from the window.
#include "plat_core.h"
#include "plat_text.h"
#include "plat_video.h"
#include "present_window.h"
#include "test_display.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Quarters in four colours with a one-pixel white dot in the top-left one.
void drawPattern(PlatSurface* bb)
{
    PlatPixelFormat f;
    platSurfaceFormat(bb, &f);
    const PlatRect quarters[4] = {{0, 0, 320, 240}, {320, 0, 640, 240}, {0, 240, 320, 480}, {320, 240, 640, 480}};
    const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(platFillRect(bb, &quarters[i], platMapRGB(&f, colours[i][0], colours[i][1], colours[i][2])), PLAT_OK);
    PlatRect dot = {10, 20, 11, 21};
    ASSERT_EQ(platFillRect(bb, &dot, platMapRGB(&f, 255, 255, 255)), PLAT_OK);
}

// Presents like the main loop: the window's events are read between frames
// (a new window size reaches the renderer that way).
void presentFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(platPresent(i % 2), PLAT_OK);
        PlatMessage m;
        while (platPeekMessage(&m)) {
        }
        platSleep(10);
    }
}

TEST(SdlPresent, FramesReachTheWindowScaledAndUnchanged)
{
    if (!useTestDisplay())
        return;
    ASSERT_EQ(platInit(), PLAT_BACKEND_SDL) << "SDL could not open the display " << getenv("DISPLAY");
    ASSERT_EQ(platCreateMainWindow("present test", CP_BIG5, 1, 0, 0), 1);
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    platSetWindowReadBack(1);
    drawPattern(platDisplayBackBuffer());
    presentFrames(3);

    std::vector<uint8_t> presented(640 * 480 * 3);
    ASSERT_EQ(platReadPresentedFrameRGB(presented.data()), 1);
    std::vector<uint8_t> window(4096 * 4096 * 3);
    int w = 0, h = 0;
    ASSERT_EQ(platReadWindowFrame(window.data(), (int)window.size(), &w, &h), 1);
    // A 640 by 480 window shows the picture pixel for pixel.
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    // The window widens 565 channels by repeating their top bits.
    int differing = 0;
    for (size_t i = 0; i < presented.size(); ++i) {
        int bits = i % 3 == 1 ? 6 : 5;
        differing += (presented[i] | presented[i] >> bits) != window[i];
    }
    EXPECT_EQ(differing, 0);
    const uint8_t* dot = &window[(20 * 640 + 10) * 3];
    EXPECT_EQ(dot[0], 255);
    EXPECT_EQ(dot[1], 255);
    EXPECT_EQ(dot[2], 255);

    // Full screen: the picture scaled to the desktop, still 4:3, each
    // quarter keeping its colour.
    ASSERT_EQ(platCreateMainWindow("present test", CP_BIG5, 0, 0, 0), 1);
    presentFrames(10);
    ASSERT_EQ(platReadWindowFrame(window.data(), (int)window.size(), &w, &h), 1);
    EXPECT_GE(w, 640);
    EXPECT_NEAR((double)w / h, 4.0 / 3.0, 0.01);
    const int probes[4][2] = {{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    const int expected[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    for (int i = 0; i < 4; ++i) {
        const uint8_t* p = &window[((size_t)probes[i][1] * w + probes[i][0]) * 3];
        EXPECT_EQ(p[0], expected[i][0]) << "quarter " << i;
        EXPECT_EQ(p[1], expected[i][1]) << "quarter " << i;
        EXPECT_EQ(p[2], expected[i][2]) << "quarter " << i;
    }

    platSetWindowReadBack(0);
    platCloseDisplay();
    platShutdown();
}

// A frame equal to the last one is not drawn again, but every change, even
// one pixel in the bottom row, reaches the window, and each present counts.
TEST(SdlPresent, UnchangedFramesKeepTheWindowAndEveryChangeReachesIt)
{
    if (!useTestDisplay())
        return;
    ASSERT_EQ(platInit(), PLAT_BACKEND_SDL) << "SDL could not open the display " << getenv("DISPLAY");
    ASSERT_EQ(platCreateMainWindow("present test", CP_BIG5, 1, 0, 0), 1);
    ASSERT_EQ(platOpenDisplay(1), PLAT_OK);
    platSetWindowReadBack(1);
    PlatSurface* bb = platDisplayBackBuffer();
    drawPattern(bb);
    presentFrames(2);
    std::vector<uint8_t> presented, window;
    EXPECT_EQ(compareWindowWithPresentedFrame(presented, window), 0);

    // The corners, and a band of rows in the middle (only the changed rows
    // are uploaded; the rows around them must keep what they showed).
    const PlatRect corners[4] = {{639, 479, 640, 480}, {0, 0, 1, 1}, {300, 100, 301, 101}, {5, 200, 6, 300}};
    for (const PlatRect& corner : corners) {
        int before = platPresentCount();
        int shown = presentWindowShowCount();
        presentFrames(3);   // unchanged
        EXPECT_EQ(platPresentCount(), before + 3);
        EXPECT_EQ(presentWindowShowCount(), shown) << "an unchanged picture is not drawn to the window again";
        EXPECT_EQ(compareWindowWithPresentedFrame(presented, window), 0);
        PlatPixelFormat f;
        platSurfaceFormat(bb, &f);
        ASSERT_EQ(platFillRect(bb, &corner, platMapRGB(&f, 255, 255, 255)), PLAT_OK);
        presentFrames(1);
        ASSERT_EQ(compareWindowWithPresentedFrame(presented, window), 0);
        const uint8_t* p = &window[((size_t)corner.top * 640 + (size_t)corner.left) * 3];
        EXPECT_EQ(p[0], 255);
        EXPECT_EQ(p[1], 255);
        EXPECT_EQ(p[2], 255);
    }

    platSetWindowReadBack(0);
    platCloseDisplay();
    platShutdown();
}

} // namespace
