// Screen transitions drawn from a snapshot whose every row has its own
// colour (row i is the 16-bit pixel i + 1), so each back-buffer pixel tells
// which snapshot row landed there.
#include "base/main_window_state.h"
#include "base/options.h"
#include "gfx/display_device.h"
#include "gfx/screen_transition.h"
#include "gfx/surface_blit.h"
#include "plat_video.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

class Transitions : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        WindowMode = 1;
        RequestedDrawMode = 1;
        ASSERT_EQ(initDirectDraw(), 0);
        ASSERT_EQ(createWorkSurfaces(), 1);
        ASSERT_NE(battleSurface, nullptr);
        for (int y = 0; y < 480; ++y) {
            PlatRect row = {0, y, 640, y + 1};
            ASSERT_EQ(platFillRect(battleSurface, &row, (uint32_t)(y + 1)), PLAT_OK);
        }
        ClearColour = 0;
    }
    void TearDown() override
    {
        releaseDirectDraw();
        ClientTest::TearDown();
    }

    // The back buffer read once per check.
    void grab()
    {
        PlatSurfaceLock lock;
        ASSERT_EQ(platLockSurface(Display->backBuffer, &lock), PLAT_OK);
        ASSERT_EQ(lock.format.bitsPerPixel, 16);
        screen.assign(640 * 480, 0);
        for (int y = 0; y < 480; ++y)
            memcpy(&screen[(size_t)y * 640], (const uint8_t*)lock.pixels + (size_t)y * lock.pitch, 640 * 2);
        platUnlockSurface(Display->backBuffer);
    }
    // The snapshot row shown at (x, y) of the last grab, -1 where cleared.
    int rowAt(int x, int y) const { return (int)screen[(size_t)y * 640 + x] - 1; }
    // Where the whole picture lies horizontally on screen row y: its left edge.
    int pictureX(int y) const
    {
        if (rowAt(0, y) >= 0) {
            int x = 639;
            while (x > 0 && rowAt(x, y) < 0)
                --x;
            return x + 1 - 640;
        }
        int x = 0;
        while (x < 640 && rowAt(x, y) < 0)
            ++x;
        return x;
    }
    bool showsWholeSnapshot()
    {
        grab();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; x += 7)
                if (rowAt(x, y) != y)
                    return false;
        return rowAt(639, 0) == 0 && rowAt(639, 479) == 479;
    }
    bool isClear()
    {
        grab();
        for (uint16_t p : screen)
            if (p != 0)
                return false;
        return true;
    }
    // Runs a whole transition; the number of the call that returned 1, or 0
    // when it did not end within limit calls.
    int runToEnd(int type, int count, float speed, int limit = 4000)
    {
        transitionStart = 1;
        for (int call = 1; call <= limit; ++call)
            if (runScreenTransition(type, count, speed))
                return call;
        return 0;
    }

    std::vector<uint16_t> screen;
};

TEST_F(Transitions, TypesOutOfRangeEndAtOnceAndDrawNothing)
{
    ASSERT_EQ(platFillRect(Display->backBuffer, nullptr, 0x1234), PLAT_OK);
    for (int type : {-1, 36, 100, -128}) {
        transitionStart = 1;
        EXPECT_EQ(runScreenTransition(type, 0, 0.0f), 1) << type;
        EXPECT_EQ(transitionStart, 1);
    }
    grab();
    EXPECT_EQ(screen[0], 0x1234);
    EXPECT_EQ(screen[640 * 480 - 1], 0x1234);
}

TEST_F(Transitions, DownAndAwayAtSpeed06AcceleratesAndEndsOnThe41stCall)
{
    // Tops after each call: 0, 0.6, 1.8, 3.6 ... truncated; 468 after the
    // 40th, 492 after the 41st.
    const struct {
        int call, top;
    } tops[] = {{1, 0}, {2, 0}, {3, 1}, {4, 3}, {5, 6}, {40, 468}};
    transitionStart = 1;
    size_t next = 0;
    for (int call = 1; call <= 40; ++call) {
        ASSERT_EQ(runScreenTransition(2, 0, 0.6f), 0) << call;
        EXPECT_EQ(transitionStart, 0);
        if (next < sizeof tops / sizeof tops[0] && tops[next].call == call) {
            grab();
            int top = tops[next].top;
            EXPECT_EQ(rowAt(320, top), 0) << "call " << call;
            if (top > 0) {
                EXPECT_EQ(rowAt(320, top - 1), -1) << "call " << call;
            }
            EXPECT_EQ(rowAt(17, 479), 479 - top) << "call " << call;
            ++next;
        }
    }
    EXPECT_EQ(runScreenTransition(2, 0, 0.6f), 1);
    EXPECT_TRUE(isClear()) << "492 pixels down";
}

TEST_F(Transitions, SlidesInEndOnThe58thCallAtHome)
{
    for (int type : {1, 3, 5, 7}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(runToEnd(type, 0, 0.0f), 58);
        EXPECT_TRUE(showsWholeSnapshot());
    }
    // Type 1 on its second call: 513.2 - 17.4 - 17.1 = 478.7.
    transitionStart = 1;
    runScreenTransition(1, 0, 0.0f);
    runScreenTransition(1, 0, 0.0f);
    grab();
    EXPECT_EQ(rowAt(100, 478), 0);
    EXPECT_EQ(rowAt(100, 477), -1);
    // Type 5 on its second call: 661 - 22.8 - 22.4 = 615.8.
    transitionStart = 1;
    runScreenTransition(5, 0, 0.0f);
    runScreenTransition(5, 0, 0.0f);
    grab();
    EXPECT_EQ(pictureX(200), 615);
}

TEST_F(Transitions, CombsMoveOddAndEvenRowsApart)
{
    // Speed 10: after 3 calls the rows are 30 pixels apart.
    transitionStart = 1;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(runScreenTransition(8, 0, 10.0f), 0);
    grab();
    EXPECT_EQ(pictureX(101), 30) << "odd rows to the right";
    EXPECT_EQ(pictureX(100), -30) << "even rows to the left";
    transitionStart = 1;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(runScreenTransition(10, 0, 10.0f), 0);
    grab();
    EXPECT_EQ(rowAt(5, 131), 101) << "odd rows down";
    EXPECT_EQ(rowAt(5, 70), 100) << "even rows up";
    for (int type : {8, 9, 10, 11}) {
        SCOPED_TRACE(type);
        EXPECT_GT(runToEnd(type, 0, 0.0f), 0);
    }
    EXPECT_TRUE(showsWholeSnapshot()) << "type 11 ends at home";
}

TEST_F(Transitions, QuartersComeHomeExactlyWithAStepThatDoesNotDivide280)
{
    EXPECT_EQ(runToEnd(19, 3, 0.0f), 94);
    EXPECT_TRUE(showsWholeSnapshot());
    EXPECT_EQ(runToEnd(18, 0, 0.0f), 80);
    EXPECT_TRUE(isClear());
    // Halfway out (40 calls of 4 pixels): the lower right quarter at (480, 400).
    transitionStart = 1;
    for (int i = 0; i < 40; ++i)
        runScreenTransition(18, 0, 0.0f);
    grab();
    EXPECT_EQ(rowAt(480, 400), 240);
    EXPECT_EQ(rowAt(479, 400), -1);
}

TEST_F(Transitions, ZoomCollapsesOver65CallsAndGrowsBackToTheWholePicture)
{
    transitionStart = 1;
    ASSERT_EQ(runScreenTransition(24, 0, 0.0f), 0);
    EXPECT_TRUE(showsWholeSnapshot()) << "the first call draws at full size";
    int calls = 1;
    while (!runScreenTransition(24, 0, 0.0f))
        ++calls;
    EXPECT_EQ(calls + 1, 65);
    // The last call drew every cell at the centre, the first cell on top.
    grab();
    EXPECT_EQ(rowAt(310, 232), 0);
    EXPECT_EQ(rowAt(329, 247), 15);
    EXPECT_EQ(rowAt(309, 232), -1);
    EXPECT_EQ(rowAt(330, 232), -1);
    EXPECT_EQ(rowAt(310, 248), -1);

    EXPECT_EQ(runToEnd(25, 0, 0.0f), 65);
    EXPECT_TRUE(showsWholeSnapshot());
}

TEST_F(Transitions, SqueezesDrawRowsOfTheSnapshotScaledToTheirHeight)
{
    const struct {
        int type, call, screenRow, snapshotRow;
    } cases[] = {
        // Top, height 240 on the 31st call: screen row i from row 2i.
        {26, 31, 100, 200}, {26, 31, 240, -1}, {27, 31, 100, 200}, {28, 31, 239, 478},
        // Bottom, height 240: screen row 480 - i from row 480 - 2i.
        {30, 31, 380, 280}, {30, 31, 479, 478}, {30, 31, 240, -1}, {29, 31, 380, 280},
        // Middle, height 120 on the 16th call.
        {34, 16, 200, 160}, {34, 16, 300, 360}, {34, 16, 240, 240}, {34, 16, 100, -1}, {35, 16, 300, 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " row " << c.screenRow);
        transitionStart = 1;
        for (int i = 0; i < c.call; ++i)
            ASSERT_EQ(runScreenTransition(c.type, 0, 0.0f), 0);
        grab();
        EXPECT_EQ(rowAt(321, c.screenRow), c.snapshotRow);
    }
    const struct {
        int type, calls;
        bool whole;
    } ends[] = {{26, 61, false}, {27, 61, true}, {33, 61, true}, {32, 61, false}, {31, 61, false}, {34, 31, false},
                {35, 31, false}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.type);
        EXPECT_EQ(runToEnd(e.type, 0, 0.0f), e.calls);
        if (e.whole) {
            EXPECT_TRUE(showsWholeSnapshot());
        }
    }
    // The middle unfold ends with every row home but the top one.
    grab();
    EXPECT_EQ(rowAt(0, 0), -1);
    EXPECT_EQ(rowAt(0, 1), 1);
    EXPECT_EQ(rowAt(0, 479), 479);
}

TEST_F(Transitions, AMiddleSqueezeGoingOnFromAnUnfoldStaysOnTheScreen)
{
    // The unfold ends with its height past 240; a squeeze called without a
    // start flag carries on from there.
    ASSERT_EQ(runToEnd(35, 0, 0.0f), 31);
    int calls = 1;
    while (!runScreenTransition(34, 0, 0.0f) && calls < 100)
        ++calls;
    EXPECT_EQ(calls, 32);
}

TEST_F(Transitions, TheRowTransitionsOfTheBattleAndTheFieldEndAndTheInTypesEndAtHome)
{
    const struct {
        int type, count;
        bool home;
    } cases[] = {
        {12, 8, false}, {13, 8, true}, {14, 8, false}, {15, 8, true}, {16, 8, false},
        {16, 32, false}, {17, 8, true}, {17, 32, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " count " << c.count);
        int calls = runToEnd(c.type, c.count, 2.0f);
        EXPECT_GT(calls, 1);
        EXPECT_LT(calls, 400);
        if (c.home) {
            EXPECT_TRUE(showsWholeSnapshot());
        }
    }
    // Sideways rows: on the second call rows 0-7 and their partners move,
    // even ones left, odd ones right.
    transitionStart = 1;
    runScreenTransition(12, 8, 2.0f);
    runScreenTransition(12, 8, 2.0f);
    grab();
    EXPECT_EQ(pictureX(0), -2);
    EXPECT_EQ(pictureX(478), -2);
    EXPECT_EQ(pictureX(1), 2);
    EXPECT_EQ(pictureX(479), 2);
    EXPECT_EQ(pictureX(8), 0);
}

TEST_F(Transitions, TilesGoAndComeCountByCountAndEndWhenNoneIsLeft)
{
    auto visibleTiles = [this]() {
        grab();
        int n = 0;
        for (int t = 0; t < 64; ++t)
            n += rowAt((t % 8) * 80 + 40, (t / 8) * 60 + 30) >= 0;
        return n;
    };
    transitionStart = 1;
    for (int call = 1; call <= 12; ++call) {
        ASSERT_EQ(runScreenTransition(20, 5, 0.0f), 0) << call;
        EXPECT_EQ(visibleTiles(), 64 - 5 * call);
    }
    EXPECT_EQ(runScreenTransition(20, 5, 0.0f), 1) << "the last four go on the 13th call";
    EXPECT_EQ(visibleTiles(), 0);

    transitionStart = 1;
    for (int call = 1; call <= 63; ++call)
        ASSERT_EQ(runScreenTransition(21, 0, 0.0f), 0);
    EXPECT_EQ(visibleTiles(), 63);
    EXPECT_EQ(runScreenTransition(21, 0, 0.0f), 1);
    EXPECT_TRUE(showsWholeSnapshot());

    EXPECT_EQ(runToEnd(20, 100, 0.0f), 1) << "more than there are: all at once";
    EXPECT_GT(runToEnd(23, 0, 0.0f), 64);
    EXPECT_TRUE(showsWholeSnapshot()) << "every tile dropped into place";
    EXPECT_GT(runToEnd(22, 3, 4.0f), 21);
    EXPECT_TRUE(isClear());
}

TEST_F(Transitions, EveryTypeEndsWithItsDefaults)
{
    for (int type = 0; type < TRANSITION_TYPES; ++type)
        EXPECT_GT(runToEnd(type, 0, 0.0f), 0) << type;
}

TEST_F(Transitions, RowsReplayedWithANegativeCountReturnInsteadOfHanging)
{
    for (int type : {13, 15, 17}) {
        auto start = std::chrono::steady_clock::now();
        transitionStart = 1;
        runScreenTransition(type, -4, 2.0f);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 20.0) << type;
    }
}

} // namespace
