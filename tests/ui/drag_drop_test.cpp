// Drag-and-drop between windows and onto the map, and the opening zoom.
#include "window_test_table.h"

#include "base/action.h"
#include "input/mouse.h"
#include "ui/drag_drop.h"
#include "ui/zoom_box.h"

#include "gfx/display_queue.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// The callback's calls: "e<event>:<value>" (bits added to event 0 as "/0x..").
Log DragLog;
// Run by the callback after it logged.
std::function<void(int event, unsigned bits)> OnDrag;

// Logs before it runs the hook, so anything the hook sets off appears after the event that caused
// it. The bits are written only for move events, and the return value is always 0.
int recordDrag(int event, unsigned bits, int value)
{
    char line[40];
    if (event == DRAG_EVENT_MOVE)
        snprintf(line, sizeof line, "e0:%d/0x%x", value, bits);
    else
        snprintf(line, sizeof line, "e%d:%d", event, value);
    DragLog.push_back(line);
    if (OnDrag)
        OnDrag(event, bits);
    return 0;
}

class DragDrop : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        DragLog.clear();
        OnDrag = nullptr;
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so a callback made while that runs can't start a hook
        // left by the test.
        OnDrag = nullptr;
        WindowTest::TearDown();
    }
};

// A drop goes from placed to delivering at one step and, if nobody ends it, to idle at the next
// with event 2. A target that calls endDrag while it is delivering gives event 3. Cancelling gives
// event 1 while dragging and event 4 while delivering, and in both cases the state stays cancelled
// until the next step makes it idle.
TEST_F(DragDrop, TransitionsAndTheirCallbacks)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        int state;
        Log expected;
    };
    const Case cases[] = {
        {"start from idle", [] { EXPECT_EQ(startDrag(2, 7, recordDrag), 1); }, DRAG_DRAGGING, {}},
        {"a second start is refused and changes nothing",
         [] {
             startDrag(2, 7, recordDrag);
             EXPECT_EQ(startDrag(3, 8, recordDrag), 0);
             // dropDragAt can begin from idle without a startDrag, but like a second start it is
             // refused while a drag is going on.
             EXPECT_EQ(dropDragAt(3, 8, 1, 1, recordDrag), 0);
             EXPECT_EQ(getDragKind(), 2);
             EXPECT_EQ(getDragValue(), 7);
         },
         DRAG_DRAGGING, {}},
        {"kind 0 is refused", [] { EXPECT_EQ(startDrag(0, 7, recordDrag), 0); }, DRAG_IDLE, {}},
        {"a step while dragging reports the mouse and keeps dragging",
         [] {
             startDrag(2, 7, recordDrag);
             onMouseMove(5, 5);
             onLeftButtonDown(5, 5);
             stepDragDrop();
             EXPECT_EQ(MouseTakenByWindow, 1);
             EXPECT_EQ(MouseState.hoverLayer, HOVER_NOTHING_LAYER);
         },
         DRAG_DRAGGING, {"e0:7/0x40a"}},
        {"cancelled while dragging: event 1, idle at the next step",
         [] {
             startDrag(2, 7, recordDrag);
             cancelDrag();
             EXPECT_EQ(DragDropState.dragState, DRAG_CANCELLED);
             // The kind reads 0 as soon as the drag is cancelled, although the state only returns
             // to idle at the next step.
             EXPECT_EQ(getDragKind(), 0);
             stepDragDrop();
         },
         DRAG_IDLE, {"e1:7"}},
        {"a placed drop is delivered at the next step, and outside at the one after",
         [] {
             dropDragAt(2, 7, 100, 120, recordDrag);
             EXPECT_EQ(DragDropState.dragState, DRAG_DROP_PLACED);
             stepDragDrop();
             EXPECT_EQ(DragDropState.dragState, DRAG_DROP_DELIVERING);
             EXPECT_EQ(getDropX(), 100);
             EXPECT_EQ(getDropY(), 120);
             stepDragDrop();
         },
         DRAG_IDLE, {"e2:7"}},
        {"a drop being delivered: cancelled is event 4, idle at the next step",
         [] {
             dropDragAt(2, 7, 100, 120, recordDrag);
             stepDragDrop();
             cancelDrag();
             EXPECT_EQ(DragDropState.dragState, DRAG_DROP_CANCELLED);
             stepDragDrop();
         },
         DRAG_IDLE, {"e4:7"}},
        {"a drop target ends it: event 3",
         [] {
             dropDragAt(2, 7, 100, 120, recordDrag);
             stepDragDrop();
             endDrag();
         },
         DRAG_IDLE, {"e3:7"}},
        {"ending is only for a drop being delivered; clearing calls nothing",
         [] {
             startDrag(2, 7, recordDrag);
             endDrag();
             EXPECT_EQ(DragDropState.dragState, DRAG_DRAGGING);
             EXPECT_EQ(retargetDrag(5, 3), 1);
             EXPECT_EQ(getDragSourceWindow(), 5);
             EXPECT_EQ(getDragSourceControl(), 3);
             clearDrag();
             EXPECT_EQ(retargetDrag(5, 3), 0);
         },
         DRAG_IDLE, {}},
        {"the callback places the drop: delivered in the same step",
         [] {
             OnDrag = [](int event, unsigned bits) {
                 if (event == DRAG_EVENT_MOVE && (bits & CONTROL_LEFT_PRESS)) {
                     // The running drag has to be cleared first, because dropDragAt is refused
                     // while one is active. The step goes on with the newly placed drop after the
                     // callback returns, so one step ends in the delivering state.
                     clearDrag();
                     dropDragAt(2, 7, MouseState.x, MouseState.y, recordDrag);
                 }
             };
             startDrag(2, 7, recordDrag);
             onMouseMove(30, 40);
             onLeftButtonDown(30, 40);
             stepDragDrop();
             OnDrag = nullptr;
         },
         DRAG_DROP_DELIVERING, {"e0:7/0x40a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drag state, the mouse and the log are shared by all cases, so each case starts by
        // clearing them.
        clearDrag();
        resetMouseState();
        DragLog.clear();
        c.run();
        EXPECT_EQ(DragDropState.dragState, c.state);
        EXPECT_EQ(DragLog, c.expected);
    }
    clearDrag();
}

// Ends the drop when it lands on this control, which calls the drag's callback with event 3. It
// returns 1 then, to take the mouse from the controls after it, and 0 in every other frame.
int endDropHandler(int index, unsigned bits)
{
    logHandler(index, bits);
    if (bits & CONTROL_DROP) {
        endDrag();
        return 1;
    }
    return 0;
}

// A bag slot that finishes drops and a background that takes the mouse.
const ControlDef DropControls[] = {
    {CONTROL_AREA, 10, 10, 40, 40, 1, nullptr, endDropHandler},
    {CONTROL_AREA, 0, 0, 200, 200, 1, nullptr, raiseOnClick},
};

// The drag step comes before the control handlers in a pass, so the click, the placing of the drop
// and its delivery to a control share one frame. (40, 40) is (20, 20) in the window and hits the
// slot, giving event 3. (150, 150) is (130, 130), on the background alone, giving event 4. On the
// map no window answers, so event 2 comes with the step of the next pass.
TEST_F(DragDrop, DropsOnTheMapOnAWindowAndOnASlot)
{
    installTestTable(DropControls, 2);
    ASSERT_NE(openWindow(TW_CONTROLS), nullptr);   // (20, 20, 200, 200)
    pass();
    struct Case {
        const char* name;
        int x, y;
        Log afterDropFrame;   // the callback's calls in the frame of the click
        Log nextFrame;
    };
    const Case cases[] = {
        {"on the map: outside, in the next frame", 400, 300, {"e0:9/0x40a"}, {"e2:9"}},
        {"on the window's background: absorbed", 150, 150, {"e0:9/0x40a", "e4:9"}, {}},
        {"on the slot: done", 40, 40, {"e0:9/0x40a", "e3:9"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetMouseState();
        DragLog.clear();
        // A thing picked up; a left press drops it where the mouse is.
        OnDrag = [](int event, unsigned bits) {
            if (event == DRAG_EVENT_MOVE && (bits & CONTROL_LEFT_PRESS)) {
                clearDrag();
                dropDragAt(2, 9, MouseState.x, MouseState.y, recordDrag);
            }
        };
        ASSERT_EQ(startDrag(2, 9, recordDrag), 1);
        press(c.x, c.y);
        pass();
        EXPECT_EQ(DragLog, c.afterDropFrame);
        DragLog.clear();
        // Taken away before the second pass, which should only show what becomes of the drop
        // already placed.
        OnDrag = nullptr;
        release(c.x, c.y);
        pass();
        EXPECT_EQ(DragLog, c.nextFrame);
        EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
    }
}

// The hover layer is 212 both for a click on the window and for a drag over the map; DragOverField
// is 0 for the first and 1 for the second.
TEST_F(DragDrop, DraggingOverTheMapKeepsTheFieldMouseAndAWindowKeepsClicksOffIt)
{
    installTestTable(DropControls, 2);
    ASSERT_NE(openWindow(TW_CONTROLS), nullptr);
    // A click on the window: the hover layer says a window holds the mouse
    // and the end-of-frame hover test leaves it so.
    press(100, 100);
    // The frame is spelled out because the hover test has to run after the windows and the closing
    // of the display queue; it is also what sets MouseTakenByWindow back to 0.
    frame([] {
        runWindowFrame();
        closeDisplayQueue();
        updateMouseHover();
    });
    EXPECT_EQ(MouseState.hoverLayer, 212);
    EXPECT_EQ(DragOverField, 0);
    EXPECT_EQ(MouseTakenByWindow, 0) << "cleared by the hover test";

    release(100, 100);
    ASSERT_EQ(startDrag(2, 9, recordDrag), 1);
    // Several frames in a row, since what the hover test leaves behind in one frame must not make
    // the next one think a window is under the mouse.
    for (int x : {300, 320, 340}) {
        onMouseMove(x, 300);
        frame([] {
            runWindowFrame();
            closeDisplayQueue();
            updateMouseHover();
        });
        EXPECT_EQ(DragOverField, 1) << x;
        EXPECT_EQ(MouseState.hoverLayer, 212);
    }
    onMouseMove(100, 100);
    pass();
    EXPECT_EQ(DragOverField, 0) << "over the window";
    clearDrag();
}

// startDrag takes no source argument: called from within a handler, it records that window and
// control. The drag begins after the first pass has made its drag step, so the first move event
// comes in the second pass, with bits 0x0 because the button is up by then. The close request in
// that same pass adds event 1.
TEST_F(DragDrop, ClosingTheSourceWindowCancelsTheDrag)
{
    static const ControlDef controls[] = {
        {CONTROL_AREA, 10, 10, 40, 40, 1, nullptr,
         [](int, unsigned bits) {
             if (bits & CONTROL_LEFT_PRESS)
                 startDrag(2, 4, recordDrag);
             return 0;
         }},
    };
    installTestTable(controls, 1);
    WindowInstance* w = openWindow(TW_CONTROLS);
    ASSERT_NE(w, nullptr);
    press(40, 40);
    pass();
    ASSERT_EQ(DragDropState.dragState, DRAG_DRAGGING);
    EXPECT_EQ(getDragSourceWindow(), TW_CONTROLS);
    EXPECT_EQ(getDragSourceControl(), 0);
    release(40, 40);
    w->flags |= WINDOW_CLOSE_REQUEST;
    pass();
    EXPECT_EQ(DragLog, (Log{"e0:4/0x0", "e1:4"}));
    EXPECT_EQ(DragDropState.dragState, DRAG_CANCELLED);
    pass();
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE) << "the step of the next pass ends it";
    EXPECT_EQ(DragLog.size(), 2u);
}

// The box grows around the window's centre (450, 100). ZOOM_VERTICAL has the full half width of 50
// from the first frame and grows only in height; ZOOM_BOTH starts as a point. In frame 11 the full
// box and the opened window are there together, and in frame 12 the box is gone.
TEST_F(DragDrop, TheZoomBoxGrowsForTenFramesAndOpensTheWindowOnTheEleventh)
{
    installTestTable();
    struct Case {
        int mode;
        std::vector<int> halfWidths;   // of frames 1 and 11
        std::vector<int> halfHeights;
    };
    // Window 6: (400, 50, 100, 100), centre (450, 100).
    const Case cases[] = {
        {ZOOM_VERTICAL, {50, 50}, {0, 50}},
        {ZOOM_BOTH, {0, 50}, {0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        releaseWindows();
        // The zoom writes to this pointer again when the window opens, so the variable has to
        // outlive all the frames.
        Action* holder = nullptr;
        ASSERT_NE(openWindowAnimated(TW_COMPANION, 0, c.mode, &holder), nullptr);
        EXPECT_NE(holder, nullptr);
        for (int f = 1; f <= 11; ++f) {
            pass();
            std::vector<QueuedBox> boxes = queuedBoxes();
            ASSERT_EQ(boxes.size(), 1u) << "frame " << f;
            EXPECT_EQ(boxes[0].layer, 212);
            if (f == 1 || f == 11) {
                int i = f == 1 ? 0 : 1;
                EXPECT_EQ(boxes[0].x1, 450 - c.halfWidths[i]);
                EXPECT_EQ(boxes[0].x2, 450 + c.halfWidths[i]);
                EXPECT_EQ(boxes[0].y1, 100 - c.halfHeights[i]);
                EXPECT_EQ(boxes[0].y2, 100 + c.halfHeights[i]);
            }
            EXPECT_EQ(findOpenWindow(TW_COMPANION) != nullptr, f == 11) << "frame " << f;
        }
        EXPECT_EQ(holder, nullptr) << "the holder is cleared when the window opens";
        pass();
        EXPECT_TRUE(queuedBoxes().empty());
    }
}

// Opening an open window with the animation closes it first and keeps its moved place, (210, 220),
// for the box and for the new window. ZOOM_VERTICAL shows the full width at once, so x1 is already
// the window's left edge in the first frame.
TEST_F(DragDrop, ReopeningAnOpenWindowAnimatedAndResettingPositions)
{
    installTestTable();
    WindowInstance* w = openWindow(TW_PLAYER_A);
    pass();
    w->x = 210;
    w->y = 220;
    openWindowAnimated(TW_PLAYER_A, 0, ZOOM_VERTICAL, nullptr);
    pass();
    EXPECT_EQ(findOpenWindow(TW_PLAYER_A), nullptr) << "gone from the next frame on";
    std::vector<QueuedBox> boxes = queuedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x1, 210) << "the box starts from the window's place";
    // Ten passes after the one above make eleven, the frame in which the window opens.
    for (int f = 0; f < 10; ++f)
        pass();
    // Looked up again, since the window that w pointed to was closed.
    w = findOpenWindow(TW_PLAYER_A);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x, 210);
    EXPECT_EQ(w->y, 220);

    // Back on the table position; a closed window keeps its saved place.
    WindowInstance* b = openWindow(TW_COMPANION);
    b->x = 10;
    b->y = 15;
    b->flags |= WINDOW_CLOSE_REQUEST;
    pass();
    // Only open windows go back: the reopened one returns to (50, 50), while the closed one's slot
    // still holds the (10, 15) it had when it was closed.
    resetWindowPositions();
    EXPECT_EQ(w->x, 50);
    EXPECT_EQ(w->y, 50);
    EXPECT_EQ(WindowSlot[TW_COMPANION].x, 10);
    EXPECT_EQ(WindowSlot[TW_COMPANION].y, 15);
}

} // namespace
