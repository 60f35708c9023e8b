// The mouse frame on the fake clock (events, hold times, repeat, cursor) and
// the click guard with its report to the server.
#include "base/main_window_state.h"
#include "base/settings.h"
#include "gfx/display_queue.h"
#include "input/click_guard.h"
#include "input/mouse.h"
#include "net/connection.h"
#include "net/line_codec.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Mouse : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        resetMouseState();
    }
};

TEST_F(Mouse, APressAndReleaseBetweenFramesLeaveBothEventsForOneFrame)
{
    onLeftButtonDown(10, 20);
    platHeadlessAdvanceClock(5);
    onLeftButtonUp(11, 21);
    EXPECT_EQ(MouseState.events, MOUSE_LEFT_DOWN | MOUSE_LEFT_UP);
    EXPECT_EQ(MouseState.down, 0);
    updateMouse();
    EXPECT_EQ(MouseState.events, 0);
    EXPECT_EQ(MouseState.leftHeld, 0);
    EXPECT_EQ(MouseState.repeat, 0);
}

// Held, a button repeats in the frame of its press, then after 500 ms and
// every 100 ms; its hold time counts up. Frames come every 10 ms here.
TEST_F(Mouse, AHeldButtonRepeatsAfter500MsThenEvery100Ms)
{
    struct Button {
        void (*down)(int, int);
        void (*up)(int, int);
        int bit;
        const int* held;
    } buttons[] = {
        {onLeftButtonDown, onLeftButtonUp, MOUSE_LEFT, &MouseState.leftHeld},
        {onRightButtonDown, onRightButtonUp, MOUSE_RIGHT, &MouseState.rightHeld},
    };
    for (const Button& b : buttons) {
        b.down(5, 5);
        std::vector<int> repeats;   // hold times seen by the frames that see a repeat
        for (int frame = 0; frame <= 100; ++frame) {
            if (MouseState.repeat & b.bit)
                repeats.push_back(*b.held);
            updateMouse();
            EXPECT_EQ(*b.held, frame * 10);
            platHeadlessAdvanceClock(10);
        }
        EXPECT_EQ(repeats, (std::vector<int>{0, 510, 610, 710, 810, 910})) << b.bit;
        b.up(5, 5);
        EXPECT_EQ(MouseState.repeat & b.bit, 0);
        EXPECT_EQ(*b.held, 0);
        updateMouse();
        EXPECT_EQ(*b.held, 0);
    }
}

TEST_F(Mouse, ADoubleClickIsAPressAsWell)
{
    onLeftButtonDoubleClick(1, 2);
    EXPECT_EQ(MouseState.events, MOUSE_LEFT_DOWN | MOUSE_LEFT_DOUBLE);
    EXPECT_EQ(MouseState.down, MOUSE_LEFT);
    EXPECT_EQ(MouseState.leftPressTime, platTickCount());
    onRightButtonDoubleClick(3, 4);
    EXPECT_EQ(MouseState.events & (MOUSE_RIGHT_DOWN | MOUSE_RIGHT_DOUBLE), MOUSE_RIGHT_DOWN | MOUSE_RIGHT_DOUBLE);
    EXPECT_EQ(MouseState.rightDownY, 4);
}

TEST_F(Mouse, TheCursorShapeIsAskedForPerFrame)
{
    EXPECT_EQ(requestCursor(3, 0), 3);
    EXPECT_EQ(requestCursor(5, 0), 3) << "the first request of the frame holds";
    EXPECT_EQ(requestCursor(5, 1), 5) << "unless forced";
    MouseState.wheel = 240;
    updateMouse();
    EXPECT_EQ(CurrentCursor, 5);
    EXPECT_EQ(MouseState.cursorShape, 0);
    EXPECT_EQ(MouseState.wheel, 0);
    updateMouse();
    EXPECT_EQ(CurrentCursor, 0);
}

// The sprite cursor is queued while the mouse is over the client area;
// with the system cursor option the desktop's cursor takes the shape.
TEST_F(Mouse, SpriteCursorOrSystemCursor)
{
    SettingsRecord[SETTINGS_CURSOR_OPTION] = 0;
    onMouseMove(100, 100);
    clearDisplayQueue();
    updateMouse();
    ASSERT_EQ(DisplayQueue.count, 1);
    EXPECT_EQ(DisplayQueue.keys[0].layer, CURSOR_LAYER);
    EXPECT_EQ(DisplayQueue.entries[0].params.flags, DRAW_NO_FADE) << "the palette fade leaves it alone";
    EXPECT_EQ(DisplayQueue.entries[0].params.colour, -1);
    MouseState.systemCursorShown = 1;   // over the frame
    updateMouse();
    EXPECT_EQ(DisplayQueue.count, 1) << "no sprite cursor over the frame";

    SettingsRecord[SETTINGS_CURSOR_OPTION] = 1;
    MouseState.systemCursorShown = 0;
    requestCursor(4, 0);
    updateMouse();
    EXPECT_EQ(platCursorShape(), 4);
    EXPECT_EQ(DisplayQueue.count, 1);
    MouseState.systemCursorShown = 1;
    requestCursor(6, 0);
    updateMouse();
    EXPECT_EQ(platCursorShape(), 4) << "over the frame the desktop keeps its own";
}

// What the click guard sends, decoded.
std::vector<std::string> Sent;

int captureLine(int, const char* bytes, int length)
{
    std::vector<char> text(bytes, bytes + length);
    text.push_back('\0');
    std::vector<char> plain(3 * RPC_WORK_LENGTH + 1);
    decodeLine(text.data(), plain.data(), (int)plain.size());
    Sent.push_back(plain.data());
    return 0;
}

class ClickGuard : public Mouse {
protected:
    void SetUp() override
    {
        Mouse::SetUp();
        Sent.clear();
        ASSERT_EQ(initLineCodec(captureLine, RPC_WORK_LENGTH), 0);
        Connection.open = 1;
        Connection.connected = 1;
        initClickGuard();
    }
    void TearDown() override
    {
        freeCodecBuffers();
        freeClickGuard();
        Mouse::TearDown();
    }
};

TEST_F(ClickGuard, LeftClicksOnOneSpotNeverReport)
{
    for (int i = 0; i < 200; ++i) {
        onLeftButtonDown(50, 60);
        onLeftButtonUp(50, 60);
    }
    EXPECT_TRUE(Sent.empty());
    EXPECT_EQ(countClick(50, 60, 0), 1);
}

TEST_F(ClickGuard, AlternatingSpotsReportAtTheThreshold)
{
    for (int i = 0; i < 49; ++i) {
        onLeftButtonDown(10, 10);
        onLeftButtonDown(20, 20);
    }
    EXPECT_TRUE(Sent.empty());
    onLeftButtonDown(10, 10);   // the 50th click there
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0], "CH 1 ");
    EXPECT_EQ(countClick(20, 20, 0), 1) << "the report forgets every count";
}

TEST_F(ClickGuard, RightClicksOnOneSpotCountEveryTime)
{
    for (int i = 0; i < 49; ++i)
        onRightButtonDown(7, 8);
    EXPECT_TRUE(Sent.empty());
    onRightButtonDown(7, 8);
    EXPECT_EQ(Sent, (std::vector<std::string>{"CH 1 "}));
    // The buttons count apart; double clicks do not count.
    for (int i = 0; i < 60; ++i) {
        onLeftButtonDoubleClick(7, 8);
        onRightButtonDoubleClick(7, 8);
    }
    EXPECT_EQ(Sent.size(), 1u);
}

// The server's sizes: 100 or outside 10..4999 keep the static table, a
// threshold below 5 becomes 50; the least recently used spot makes room.
TEST_F(ClickGuard, TheServerSetsTheTable)
{
    struct Case {
        int nodes, threshold;
        int usedNodes, usedThreshold;
    } cases[] = {
        {100, 50, 100, 50}, {9, 3, 100, 50}, {5000, 5, 100, 5}, {10, 50, 10, 50}, {4999, 60, 4999, 60},
    };
    for (const Case& c : cases) {
        ClickGuardNodeCount = c.nodes;
        ClickGuardThreshold = c.threshold;
        initClickGuard();
        EXPECT_EQ(ClickGuardNodeCount, c.usedNodes) << c.nodes;
        EXPECT_EQ(ClickGuardThreshold, c.usedThreshold) << c.threshold;
        // Fill the table, then one spot more: the oldest spot is forgotten,
        // the others keep their counts.
        for (int i = 0; i < c.usedNodes; ++i)
            countClick(i, 0, 1);
        countClick(-1, 0, 1);
        EXPECT_EQ(countClick(0, 0, 1), 1) << c.nodes;
        EXPECT_EQ(countClick(c.usedNodes - 1, 0, 1), 2) << c.nodes;
    }
}

} // namespace
