// The frame of the older windows: opening with its frame box, the results
// it answers from frame to frame, the tabs, the close box and hoverKind;
// the shared buttons and toggleWindowKind.
#include "legacy_harness.h"

#include "base/action.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "ui_legacy/legacy_frame.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The test runs the frame of kind 39 itself, with the row's own handler
// replaced by the do-nothing one for the test.
enum { TEST_KIND = 39 };

// A global because the callback takes no arguments; SetUp sets it back to 0 so that each test
// counts from the start.
int OnOpenCalls;
void countOnOpen(void)
{
    ++OnOpenCalls;
}

LegacyFrame testFrame(int firstTitle)
{
    // The empty braces zero every other field, so the frame starts with tab 0 current and, having
    // no tab markers, without tabs.
    LegacyFrame f{};
    f.x = 100;
    f.y = 50;
    f.w = 200;
    f.h = 150;
    f.kind = TEST_KIND;
    f.titles[0] = firstTitle;
    return f;
}

class LegacyFrameTest : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        OnOpenCalls = 0;
        // Without this, frame() would also run the kind's own window, and the results would no
        // longer come from the calls the test makes itself.
        WindowKindTable[findWindowKindRow(TEST_KIND)].handler = legacyKindStandIn;
    }
    // runLegacyFrame, then one frame; its results in order.
    std::vector<int> run(LegacyFrame* f, int frames, int closeFlags = LEGACY_CLOSE_ENABLED)
    {
        std::vector<int> results;
        for (int i = 0; i < frames; ++i) {
            // The open state is asked again on each turn. The answer is 0 while closed or still
            // opening, 1 while open, and 2 once for the closing.
            results.push_back(runLegacyFrame(isWindowKindOpen(f->kind), f, countOnOpen, closeFlags));
            frame();
        }
        return results;
    }
    static int count(const std::vector<int>& v, int value)
    {
        int n = 0;
        for (int x : v)
            n += x == value;
        return n;
    }
};

TEST_F(LegacyFrameTest, OpensAfterItsBoxGrewAndReportsTheClosingOnce)
{
    LegacyFrame f = testFrame(1);
    EXPECT_EQ(run(&f, 3), (std::vector<int>{0, 0, 0})) << "closed and never opened";
    ASSERT_EQ(openWindowKind(TEST_KIND), 1);
    // Fourteen frames are enough for the whole opening: twelve answer 0 and the last two answer 1.
    std::vector<int> opening = run(&f, 14);
    EXPECT_EQ(count(opening, 0), 12) << "the box grows ten frames and shows its frame after them";
    EXPECT_EQ(opening.back(), 1);
    EXPECT_EQ(OnOpenCalls, 1);
    EXPECT_EQ(soundCount(56), soundOn ? 1 : 0);
    int row = findWindowKindRow(TEST_KIND);
    EXPECT_NE(frameBoxOf(&WindowKindTable[row].frameObject), nullptr);
    ASSERT_EQ(closeWindowKind(TEST_KIND), 1);
    // The 2 comes in the first run after the closing and does not repeat, so a window can do its
    // closing work on it exactly once.
    EXPECT_EQ(run(&f, 3), (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(frameBoxOf(&WindowKindTable[row].frameObject), nullptr) << "the box is gone";

    // Closed while still opening: the closing is still reported once.
    ASSERT_EQ(openWindowKind(TEST_KIND), 1);
    EXPECT_EQ(run(&f, 3), (std::vector<int>{0, 0, 0}));
    closeWindowKind(TEST_KIND);
    EXPECT_EQ(run(&f, 2), (std::vector<int>{2, 0}));

    // Put into its slot without the opening mark: no closing to report.
    sideKind = 0;
    // Writing the slot directly goes round openWindowKind, which is what leaves the opening mark.
    // The window still runs, but its end gives 0 and not 2.
    mainKind = TEST_KIND;
    run(&f, 14);
    mainKind = 0;
    EXPECT_EQ(run(&f, 2), (std::vector<int>{0, 0}));
}

TEST_F(LegacyFrameTest, AFailedBoxIsTriedAgainWithSoundAndOnOpen)
{
    LegacyFrame f = testFrame(1);
    ASSERT_EQ(openWindowKind(TEST_KIND), 1);
    // At 0 no further action can be created, so the frame box fails; -1 lifts the limit again.
    ActionAllocationsLeft = 0;
    EXPECT_EQ(run(&f, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(OnOpenCalls, 3) << "each frame tries again";
    if (soundOn) {
        EXPECT_GE(soundCount(56), 1);
    }
    ActionAllocationsLeft = -1;
    std::vector<int> later = run(&f, 14);
    EXPECT_EQ(later.back(), 1);
    // Three failed tries and the one that succeeded. An onOpen callback therefore has to bear
    // being called more than once for one opening.
    EXPECT_EQ(OnOpenCalls, 4);
}

TEST_F(LegacyFrameTest, AKindOutsideTheRegistryNeverOpens)
{
    LegacyFrame f = testFrame(1);
    f.kind = 13;
    // The open flag is passed as 1 by hand, so only the missing table row can keep the window
    // shut.
    EXPECT_EQ(runLegacyFrame(1, &f, countOnOpen, LEGACY_CLOSE_ENABLED), 0);
    frame();
    EXPECT_EQ(OnOpenCalls, 0);
    EXPECT_EQ(toggleWindowKind(13), -1);
}

TEST_F(LegacyFrameTest, TabsSelectByClickAndTheCurrentOneStaysInert)
{
    LegacyFrame f = testFrame(1);
    // Tabs 1 and 2 overlap at (30, 120): a click there selects tab 1 only.
    f.tabs[0] = {5000, 0, 120, 20, 20, nullptr};
    // The frame stands at (100, 50) and tab places are relative to it. Tab 1 covers x 20 to 40 and
    // tab 2 covers 25 to 45, so 30 lies in both and 43 in tab 2 alone.
    f.tabs[1] = {5001, 20, 120, 20, 20, "one"};
    f.tabs[2] = {500, 25, 120, 20, 20, "two"};
    ASSERT_EQ(openWindowKind(TEST_KIND), 1);
    ASSERT_EQ(run(&f, 14).back(), 1);
    // Over the current tab: nothing.
    mouseAt(f.x + 5, f.y + 125);
    // Called directly and not through run(), so the hover result is read before another frame can
    // change the mouse.
    EXPECT_EQ(runLegacyFrame(1, &f, nullptr, 1), 1);
    EXPECT_EQ(f.hoverTab, LEGACY_NO_TAB);
    leftPress(f.x + 5, f.y + 125);
    runLegacyFrame(1, &f, nullptr, 1);
    EXPECT_EQ(f.currentTab, 0);
    frame();
    // The click on the overlap.
    leftPress(f.x + 30, f.y + 125);
    runLegacyFrame(1, &f, nullptr, 1);
    EXPECT_EQ(f.currentTab, 1);
    EXPECT_EQ(f.hoverTab, 1) << "the scan ended at the tab clicked";
    EXPECT_STREQ(HintText, "one");
    frame();
    // This count covers the whole test so far, so it also shows that the press on the current tab
    // made no sound.
    EXPECT_EQ(soundCount(52), soundOn ? 1 : 0);
    // Hovering tab 2 (a marker below 1000): a hover box, no picture of its own.
    mouseAt(f.x + 43, f.y + 125);
    runLegacyFrame(1, &f, nullptr, 1);
    EXPECT_EQ(f.hoverTab, 2);
    clearDisplayQueue();
    drawLegacyFrame(&f, 1);
    int markers = 0, boxes = 0;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        // Layer 218 holds the tab markers and the close box, layer 214 the hover boxes. Tab 1 is
        // the current one and adds no marker.
        if (DisplayQueue.keys[i].layer == 218)
            ++markers;
        if (DisplayQueue.keys[i].layer == 214)
            ++boxes;
    }
    EXPECT_EQ(markers, 2) << "tab 0's marker and the close box; tab 2 draws nothing";
    EXPECT_EQ(boxes, 1);

    // Without a marker on the first tab the window has no tabs.
    LegacyFrame g = f;
    // Tabs 1 and 2 keep their markers, yet the zero on the first switches all of them off. The
    // copy still carries hoverTab 2 from above, so the check also shows that it is reset.
    g.tabs[0].marker = 0;
    g.currentTab = 0;
    leftPress(g.x + 30, g.y + 125);
    runLegacyFrame(1, &g, nullptr, 1);
    EXPECT_EQ(g.currentTab, 0);
    EXPECT_EQ(g.hoverTab, LEGACY_NO_TAB);
}

TEST_F(LegacyFrameTest, TheCloseBoxClosesOnlyWhenEnabledAndKeepsHoverKind)
{
    LegacyFrame f = testFrame(1);
    ASSERT_EQ(openWindowKind(TEST_KIND), 1);
    ASSERT_EQ(run(&f, 14).back(), 1);
    // A value that is not this window's kind, so that any write to hoverKind shows up.
    hoverKind = 7;
    // Over the close box at (x + w - 16, y + 16).
    int cx = f.x + f.w - 16, cy = f.y + 16;
    // The box lies at (284, 66). With flags 0 the press there does not close the window, though
    // the box still counts as hovered.
    leftPress(cx, cy);
    runLegacyFrame(1, &f, nullptr, 0);
    EXPECT_EQ(isWindowKindOpen(TEST_KIND), 1) << "not clickable without bit 0";
    EXPECT_EQ(hoverKind, 7) << "the close box's place keeps hoverKind";
    EXPECT_EQ(isLegacyCloseHovered(&f), 1);
    clearDisplayQueue();
    drawLegacyFrame(&f, 0);
    EXPECT_EQ(DisplayQueue.count, 0) << "no close box drawn, no picture for title 1";
    frame();
    mouseAt(f.x + 50, f.y + 50);
    runLegacyFrame(1, &f, nullptr, 1);
    EXPECT_EQ(hoverKind, TEST_KIND);
    EXPECT_EQ(isLegacyCloseHovered(&f), 0);
    leftPress(cx, cy);
    runLegacyFrame(1, &f, nullptr, 1);
    EXPECT_EQ(isWindowKindOpen(TEST_KIND), 0);
    frame();
    EXPECT_EQ(soundCount(57), soundOn ? 1 : 0);
}

TEST_F(LegacyFrameTest, AFirstTitleOfAPictureDrawsNoBorderButThePicture)
{
    LegacyFrame f = testFrame(22890);
    ASSERT_EQ(openWindowKind(TEST_KIND), 1);
    ASSERT_EQ(run(&f, 14).back(), 1);
    int row = findWindowKindRow(TEST_KIND);
    FrameBoxObject* box = frameBoxOf(&WindowKindTable[row].frameObject);
    ASSERT_NE(box, nullptr);
    // The opening takes its border from the first title: a picture number gives style -2, and the
    // picture itself is then the one thing drawn, on layer 212.
    EXPECT_EQ(box->style, -2);
    clearDisplayQueue();
    drawLegacyFrame(&f, 0);
    ASSERT_EQ(DisplayQueue.count, 1);
    EXPECT_EQ(DisplayQueue.keys[0].layer, 212);
}

TEST_F(LegacyFrameTest, ToggleOpensOrClosesByTheShownBox)
{
    EXPECT_EQ(toggleWindowKind(TEST_KIND), 1);
    EXPECT_EQ(isWindowKindOpen(TEST_KIND), 1);
    EXPECT_EQ(toggleWindowKind(TEST_KIND), 1) << "no box shown yet: it opens again";
    LegacyFrame f = testFrame(1);
    // Two frames are enough for the box to exist though it is still growing, and from then on the
    // toggle closes. The kind being open is not enough, as the second toggle above shows.
    run(&f, 2);
    EXPECT_EQ(toggleWindowKind(TEST_KIND), 0);
    EXPECT_EQ(isWindowKindOpen(TEST_KIND), 0);
}

int RepeatCalls;
int takeRepeat(void)
{
    ++RepeatCalls;
    return 1;
}

TEST_F(LegacyFrameTest, TextButtonsTakeTheRepeatPulseAndShowTheirHint)
{
    RepeatCalls = 0;
    LegacyTextButton buttons[2] = {
        {10, 10, 10, 10, 50, 16, "a", takeRepeat, 0, "first"},
        {10, 40, 10, 40, 50, 16, "b", takeRepeat, 0, "second"},
    };
    // The point lies in the second button, x 10 to 60 and y 40 to 56. Hovering shows the hint but
    // must not call the action, which the count of 1 after the pulse confirms.
    mouseAt(20, 45);
    EXPECT_EQ(runLegacyButtons(buttons, 2), 0);
    EXPECT_STREQ(HintText, "second");
    leftHeldRepeat(20, 45);
    EXPECT_EQ(runLegacyButtons(buttons, 2), 1);
    EXPECT_EQ(RepeatCalls, 1);
    // Image buttons: pressed while held over it, unless forced normal.
    LegacyImageButton b = {30, 30, 20, 20, 20, 20, 22891, 22892};
    // The button covers 20 to 40 on both axes, so (25, 25) is inside it and the held state applies
    // to all three draws below.
    leftHeldRepeat(25, 25);
    clearDisplayQueue();
    drawLegacyImageButton(&b, 212, 2, 250, 0);
    ASSERT_EQ(DisplayQueue.count, 2) << "the picture and its hover box";
    // The queue is not cleared before this draw, so the count goes from 2 to 3: one entry more,
    // the picture alone.
    drawLegacyImageButton(&b, 212, 2, 250, 1);
    EXPECT_EQ(DisplayQueue.count, 3) << "forced normal: no box";
    clearDisplayQueue();
    drawLegacyToggleButton(&b, 212, 0, 250, 1);
    EXPECT_EQ(DisplayQueue.count, 1);
}

} // namespace
