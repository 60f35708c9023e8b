// The client's display on the real SDL window (under the X server the test
// command starts, named in TOVI_TEST_DISPLAY): the display starts, the
// renderer draws, frames are presented and one is read back from the window.
#include "base/options.h"
#include "core/main_window.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "plat_core.h"
#include "plat_text.h"
#include "test_display.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(SdlDisplay, RenderedFramesReachTheWindow)
{
    if (!useTestDisplay())
        return;
    ASSERT_EQ(platInit(), PLAT_BACKEND_SDL) << "SDL could not open the display " << getenv("DISPLAY");
    WindowMode = 1;
    createMainWindow();
    ASSERT_EQ(MainWindow, 1);
    RequestedDrawMode = 2;
    ASSERT_EQ(initDirectDraw(), 0);
    ASSERT_EQ(getDrawMode(), 2);
    ASSERT_EQ(createWorkSurfaces(), 1);
    pixelTable16[9] = 0xF800;    // red
    pixelTable16[10] = 0x07E0;   // green
    platSetWindowReadBack(1);
    for (int frame = 0; frame < 3; ++frame) {
        clearDisplayQueue();
        putBox(100, 100, 300, 200, 10, 9, 1);
        putBox(320, 240, 340, 300, 10, 10, 1);
        closeDisplayQueue();
        clearBackBuffer();
        renderDisplayQueue();
        presentFrame();
        PlatMessage m;
        while (platPeekMessage(&m)) {
        }
    }
    // The window may widen 5- and 6-bit channels to the full range; nothing
    // else may differ.
    std::vector<uint8_t> presented, window;
    ASSERT_EQ(compareWindowWithPresentedFrame(presented, window), 0);
    const uint8_t* red = &window[(150 * 640 + 200) * 3];
    EXPECT_GE(red[0], 248);
    EXPECT_EQ(red[1], 0);
    const uint8_t* green = &window[(250 * 640 + 330) * 3];
    EXPECT_GE(green[1], 252);
    EXPECT_EQ(green[0], 0);
    EXPECT_EQ(window[0], 0);
    platSetWindowReadBack(0);
    releaseDirectDraw();
    platShutdown();
}

} // namespace
