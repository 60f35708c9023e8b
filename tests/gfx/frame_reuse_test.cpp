// Frames that repeat the last one drawn: such a frame is presented without
// being drawn, and shows what drawing it would have shown; anything that
// could make the same queues draw another picture makes the frame drawn.
#include "display_fixture.h"

#include "base/frame_pacing.h"
#include "base/main_window_state.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/frame_reuse.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "plat_video.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

int WeatherPending;
int weatherPending()
{
    return WeatherPending;
}

class FrameReuse : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        ASSERT_EQ(startDisplay(1), 0);
        ASSERT_EQ(createWorkSurfaces(), 1);
        WeatherPending = 0;
        WeatherPlotPendingHook = weatherPending;
        // Colour i is a pixel of its own.
        for (int i = 0; i < 256; ++i) {
            pixelTable16[i] = (uint16_t)(i * 0x0841);
            pixelTable32[i] = (uint32_t)i * 0x010101u;
        }
    }
    // The queue of a frame: a filled box at x in colour c.
    void queue(int x, int colour)
    {
        clearDisplayQueue();
        putBox(x, 10, x + 20, 30, 1, colour, 1);
        closeDisplayQueue();
    }
    // One frame as the main loop draws it; true when it was drawn.
    bool frame(int mode = FRAME_DRAW_CLEAR)
    {
        if (frameRepeatsLastDrawn(mode)) {
            presentSameFrame();
            return false;
        }
        if (mode == FRAME_DRAW_CLEAR)
            clearBackBuffer();
        renderDisplayQueue();
        frameDrawn();
        presentFrame();
        return true;
    }
    std::vector<uint16_t> presented()
    {
        std::vector<uint16_t> out(640 * 480);
        EXPECT_EQ(platReadPresentedFrame16(out.data()), 1);
        return out;
    }
};

TEST_F(FrameReuse, RepeatedFrameIsPresentedUndrawnAndShowsTheDrawnPicture)
{
    queue(10, 5);
    ASSERT_TRUE(frame());
    std::vector<uint16_t> a = presented();
    int presents = platPresentCount();
    queue(10, 5);
    EXPECT_FALSE(frame()) << "the same queue again";
    EXPECT_EQ(platPresentCount(), presents + 1) << "still presented";
    EXPECT_EQ(presented(), a);

    // Another picture, then that one repeated: the repeat shows it, not the
    // one before.
    queue(40, 6);
    ASSERT_TRUE(frame());
    std::vector<uint16_t> b = presented();
    ASSERT_NE(a, b);
    queue(40, 6);
    EXPECT_FALSE(frame());
    EXPECT_EQ(presented(), b);
    queue(10, 5);
    EXPECT_TRUE(frame());
    EXPECT_EQ(presented(), a);
}

// Each change between two frames of the same queue that must make the
// second one drawn.
TEST_F(FrameReuse, SameQueueIsDrawnAgainWhenThePictureCouldDiffer)
{
    struct Case {
        const char* what;
        std::function<void()> between;   // after the first frame was drawn
        int mode;
    };
    uint16_t savedPixel = 0;
    const Case cases[] = {
        {"the back buffer drawn into outside the frame", [] { clearBackBuffer(); }, FRAME_DRAW_CLEAR},
        {"a palette colour changed", [&] { savedPixel = pixelTable16[5]; pixelTable16[5] ^= 0x1F; },
         FRAME_DRAW_CLEAR},
        {"the clear colour changed", [] { ClearColour ^= 1; }, FRAME_DRAW_CLEAR},
        {"weather particles to plot", [] { WeatherPending = 1; }, FRAME_DRAW_CLEAR},
        {"a frame drawn over the kept picture", [] {}, FRAME_DRAW_KEEP},
        {"the display changed", [] { forgetDrawnFrame(); }, FRAME_DRAW_CLEAR},
        {"the display lost", [] { DisplayLost = 1; }, FRAME_DRAW_CLEAR},
    };
    for (const Case& c : cases) {
        uint32_t clearColour = ClearColour;
        queue(10, 5);
        frame();
        queue(10, 5);
        ASSERT_FALSE(frame()) << c.what << ": the repeat before the change";
        c.between();
        queue(10, 5);
        EXPECT_TRUE(frame(c.mode)) << c.what;
        // Back as it was; a frame drawn in full then repeats again.
        if (savedPixel != 0) {
            pixelTable16[5] = savedPixel;
            savedPixel = 0;
        }
        ClearColour = clearColour;
        WeatherPending = 0;
        DisplayLost = 0;
    }
}

TEST_F(FrameReuse, FrameThatLeftWorkForLaterIsNotRepeated)
{
    // A drawing that deferred work (a conversion over the frame's budget)
    // showed an unfinished picture: the next frame draws again, and only a
    // frame drawn in full is repeated.
    queue(10, 5);
    if (frameRepeatsLastDrawn(FRAME_DRAW_CLEAR))
        FAIL() << "nothing drawn yet";
    renderDisplayQueue();
    FrameWorkDeferred = 1;
    frameDrawn();
    presentFrame();
    queue(10, 5);
    EXPECT_TRUE(frame());
    queue(10, 5);
    EXPECT_FALSE(frame());
}

TEST_F(FrameReuse, QueueWithTheMapOverlaysIsAlwaysDrawn)
{
    for (int overlay = 0; overlay < 2; ++overlay) {
        for (int k = 0; k < 2; ++k) {
            clearDisplayQueue();
            putBox(10, 10, 30, 30, 1, 5, 1);
            if (overlay == 0)
                putAutoMap(100, 100, 2);
            else
                waveQueued = 1;
            closeDisplayQueue();
            EXPECT_TRUE(frame()) << "overlay " << overlay << ", frame " << k;
        }
    }
}


TEST_F(FrameReuse, EntryWhoseOwnPaletteWasEmptiedIsDrawnAgain)
{
    // An entry naming own palette slot 7: drawn with it while the slot holds
    // one, without it once the slot is emptied.
    OwnPaletteSlot held{};
    OwnPaletteSlots[7] = &held;
    auto queueWithSlot = [this] {
        queue(10, 5);
        DisplayQueue.entries[0].params.ownPaletteSlot = 7;
    };
    queueWithSlot();
    ASSERT_TRUE(frame());
    queueWithSlot();
    EXPECT_FALSE(frame());
    OwnPaletteSlots[7] = nullptr;
    queueWithSlot();
    EXPECT_TRUE(frame());
}

} // namespace
