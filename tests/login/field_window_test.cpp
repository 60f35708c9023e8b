// A window over the field, headless, from the title against the scripted
// server running the demo script: a test row put into the window table
// opens over the map; a click on it walks nowhere, a drag by its handle
// moves it, closing and reopening keeps its place, and a thing dragged out
// of it and dropped on the map comes back to its callback as "outside" in
// the frame after the drop. A click on the map afterwards does walk, so the
// walk messages the window kept back would have been seen.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "listed_server.h"

#include "base/game_state.h"
#include "core/main_loop.h"
#include "field/field_mode.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sample_data.h"
#include "scripted_server.h"
#include "temp_folder.h"
#include "ui/drag_drop.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

enum {
    TEST_ID = WINDOW_ITEM_WINDOW,
    WIN_X = 40, WIN_Y = 60, WIN_W = 200, WIN_H = 120,
    HANDLE_H = 20,
    // The grab spot inside the window that starts a drag of DRAG_VALUE.
    GRAB_X = 150, GRAB_Y = 80, GRAB_W = 40, GRAB_H = 30,
    DRAG_KIND = 2, DRAG_VALUE = 77,
};

int PassNumber;
// Each callback call as (event, pass number).
std::vector<std::pair<int, int>> DragCalls;

int dragCallback(int event, unsigned bits, int value)
{
    if (value != DRAG_VALUE)
        return 0;
    if (event != DRAG_EVENT_MOVE) {
        DragCalls.push_back({event, PassNumber});
        return 0;
    }
    // Let go: the thing lands where the mouse is.
    if (!(bits & CONTROL_LEFT_HELD)) {
        DragCalls.push_back({event, PassNumber});
        clearDrag();
        dropDragAt(DRAG_KIND, DRAG_VALUE, MouseState.x, MouseState.y, dragCallback);
    }
    return 0;
}

int testUpdate(int)
{
    WindowInstance* w = CurrentWindow;
    if ((MouseState.events & MOUSE_LEFT_DOWN) && isMouseInBox(w->x + GRAB_X, w->y + GRAB_Y, GRAB_W, GRAB_H))
        startDrag(DRAG_KIND, DRAG_VALUE, dragCallback);
    return 1;
}

int testDraw(int)
{
    WindowInstance* w = CurrentWindow;
    putBox(w->x, w->y, w->x + WIN_W, w->y + WIN_H, 100, 0, 1);
    putBox(w->x, w->y, w->x + WIN_W, w->y + HANDLE_H, 101, 250, 1);
    putBox(w->x + GRAB_X, w->y + GRAB_Y, w->x + GRAB_X + GRAB_W, w->y + GRAB_Y + GRAB_H, 101, 249, 1);
    return 1;
}

int testClose(void)
{
    return 1;
}

const WindowDef TestRow = {0, WINDOW_LAYER_WINDOW, WIN_X, WIN_Y, WIN_W, WIN_H, 0, nullptr,
                           testUpdate, testDraw, testClose};

class FieldWindow : public ClientRoad {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        PassNumber = 0;
        DragCalls.clear();
    }
    // One pass of the main loop, counted.
    bool pass()
    {
        ++PassNumber;
        return steadyPass();
    }
    // Passes of the main loop until cond holds (false when the loop ends, or
    // after the real-time bound against a hang).
    bool runUntil(const std::function<bool()>& cond)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > deadline || !pass())
                return false;
        }
        return true;
    }
    // n counted passes, each in step with the server (waitInStep).
    void runFrames(int n)
    {
        for (int i = 0; i < n; ++i) {
            pass();
            waitInStep();
        }
    }
    // A timed input script from now, run until it has all been played.
    void play(const std::string& text, uint32_t lastAt)
    {
        uint32_t start = platTickCount();
        script(text);
        runUntil([&] { return platTickCount() - start > lastAt; });
        runFrames(3);
    }
    size_t walksSent() const
    {
        size_t n = 0;
        for (const ReceivedCall& c : server_.received())
            n += c.name == "W";
        return n;
    }
    void enterField()
    {
        ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
        ASSERT_EQ(WalkState.playerX, 20);
        ASSERT_EQ(WalkState.playerY, 15);
    }

};

TEST_F(FieldWindow, AWindowOverTheFieldKeepsTheMouseOffTheMap)
{
    ASSERT_NO_FATAL_FAILURE(enterField());
    WindowTable[TEST_ID] = &TestRow;
    WindowDragHandles[TEST_ID] = {1, {{0, 0, WIN_W, HANDLE_H}}};
    setDefaultWindowPositions();
    WindowInstance* w = openWindow(TEST_ID);
    ASSERT_NE(w, nullptr);
    runFrames(10);
    expectGolden("field_window_open.png", presentedFrame());

    const int targetX = WalkState.walkTargetX, targetY = WalkState.walkTargetY;
    // Clicks on the window's body: after the mouse rested on it, and with
    // the mouse jumping onto it from the map and pressing in the same pass
    // (the hover test has not seen the window under it yet).
    play("at 100 move 100 120\nat 300 click 100 120\n", 400);
    play("at 100 move 400 300\nat 300 click 120 150\n", 400);
    EXPECT_EQ(WalkState.playerX, 20);
    EXPECT_EQ(WalkState.playerY, 15);
    EXPECT_EQ(WalkState.walkTargetX, targetX);
    EXPECT_EQ(WalkState.walkTargetY, targetY);
    EXPECT_EQ(walksSent(), 0u);

    // Dragged by its handle 150 right and 100 down.
    play("at 100 move 60 70\nat 200 down 60 70\nat 300 move 110 120\nat 400 move 210 170\nat 500 up 210 170\n",
         700);
    ASSERT_EQ(findOpenWindow(TEST_ID), w);
    EXPECT_EQ(w->x, WIN_X + 150);
    EXPECT_EQ(w->y, WIN_Y + 100);
    EXPECT_EQ(WalkState.playerX, 20);
    EXPECT_EQ(walksSent(), 0u);
    expectGolden("field_window_moved.png", presentedFrame());

    // Closed and opened again: where it was left.
    w->flags |= WINDOW_CLOSE_REQUEST;
    runFrames(2);
    ASSERT_EQ(findOpenWindow(TEST_ID), nullptr);
    w = openWindow(TEST_ID);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x, WIN_X + 150);
    EXPECT_EQ(w->y, WIN_Y + 100);

    // A thing picked up from the grab spot, carried over the map and let go
    // there: the field leaves the map alone while it is carried, and the
    // callback hears "outside" in the pass after the one that dropped it.
    const int gx = w->x + GRAB_X + 10, gy = w->y + GRAB_Y + 10;
    play("at 100 move " + std::to_string(gx) + " " + std::to_string(gy) + "\nat 200 down " + std::to_string(gx) +
             " " + std::to_string(gy) + "\nat 300 move 500 120\nat 400 move 520 110\n",
         500);
    EXPECT_EQ(DragDropState.dragState, DRAG_DRAGGING);
    EXPECT_EQ(DragOverField, 1);
    EXPECT_EQ(MouseState.hoverLayer, 212);
    script("at 100 up 520 110\n");
    ASSERT_TRUE(runUntil([] { return !DragCalls.empty(); }));
    ASSERT_TRUE(runUntil([] { return DragCalls.size() >= 2; }));
    ASSERT_EQ(DragCalls.size(), 2u);
    EXPECT_EQ(DragCalls[0].first, DRAG_EVENT_MOVE) << "the let-go pass";
    EXPECT_EQ(DragCalls[1].first, DRAG_EVENT_OUTSIDE);
    EXPECT_EQ(DragCalls[1].second, DragCalls[0].second + 1);
    runFrames(20);
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
    EXPECT_EQ(DragCalls.size(), 2u);
    EXPECT_EQ(WalkState.playerX, 20);
    EXPECT_EQ(WalkState.playerY, 15);
    EXPECT_EQ(walksSent(), 0u);

    // The map still walks on a click of its own.
    play("at 100 move 450 330\nat 300 click 450 330\n", 400);
    EXPECT_TRUE(server_.waitForCall("W", NET_WAIT_MS));
    EXPECT_TRUE(WalkState.walkTargetX != targetX || WalkState.walkTargetY != targetY);

    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
