// The window manager: opening by id and group, the open list's order,
// dragging by handles, closing and reopening in place, the window under the
// mouse taking it, windows opened and destroyed while the pass runs, and the
// built-in table's consistency.
#include "window_test_table.h"

#include "base/stand_in_calls.h"
#include "field/own_walk.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "sent_lines.h"
#include "ui/drag_drop.h"
#include "ui/window_requests.h"
#include "ui/work_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Log = std::vector<std::string>;

// One scenario of the window manager. The name goes into the failure trace; run receives the
// fixture because the lambdas are defined outside it and need its press, pass and openIds helpers.
struct ManagerCase {
    const char* name;
    std::function<void(WindowTest&)> run;
};

class WindowManager : public WindowTest {
protected:
    // The base set-up runs first, then the small test table replaces the window table, so the TW_
    // ids and their logging callbacks are what the manager works on.
    void SetUp() override
    {
        WindowTest::SetUp();
        installTestTable();
    }
};

// In the expected logs u is an update with its argument, d a draw with its argument and c a close,
// each followed by the window's id. An update with -1 is the set-up call made while opening.
// openIds lists the front window first. A failed ASSERT returns from its lambda only, so the later
// cases still run.
const ManagerCase ManagerCases[] = {
    {"an open id opens again as the same instance, raised",
     [](WindowTest& t) {
         WindowInstance* a = openWindow(TW_PLAYER_A);
         ASSERT_NE(openWindow(TW_PLAYER_B), nullptr);
         t.pass();
         EXPECT_EQ(t.openIds(), (std::vector<int>{TW_PLAYER_B, TW_PLAYER_A}));
         WindowLog.clear();
         EXPECT_EQ(openWindow(TW_PLAYER_A), a);
         // Opening an open window again only marks it for raising. The order changes in the next
         // pass, which is why the list is compared after one.
         EXPECT_TRUE(a->flags & WINDOW_RAISE);
         EXPECT_EQ(WindowLog, Log{}) << "no set-up call for a raised window";
         t.pass();
         EXPECT_EQ(t.openIds(), (std::vector<int>{TW_PLAYER_A, TW_PLAYER_B}));
     }},
    {"a player window destroys a server window at once and saves its place",
     [](WindowTest& t) {
         WindowInstance* server = openWindow(TW_SERVER);
         t.pass();
         server->x = 310;
         server->y = 320;
         WindowLog.clear();
         ASSERT_NE(openWindow(TW_PLAYER_A), nullptr);
         // The server window's close call comes before the new window's set-up call, and both
         // happen inside openWindow, with no pass in between.
         EXPECT_EQ(WindowLog, (Log{"c4", "u2:-1"}));
         EXPECT_EQ(findOpenWindow(TW_SERVER), nullptr);
         EXPECT_EQ(WindowSlot[TW_SERVER].x, 310);
         EXPECT_EQ(WindowSlot[TW_SERVER].y, 320);
         // The whole flags value is compared: the open bit must be gone and the saved-position bit
         // set. Together with the null instance this leaves a slot that remembers its place but
         // owns no window.
         EXPECT_EQ(WindowSlot[TW_SERVER].flags, WINDOW_SLOT_POSITIONED);
         EXPECT_EQ(WindowSlot[TW_SERVER].instance, nullptr);
         EXPECT_EQ(WindowSlot[TW_PLAYER_A].flags & WINDOW_SLOT_OPEN, WINDOW_SLOT_OPEN);
     }},
    {"a server window destroys player and server windows, its own id made anew",
     [](WindowTest& t) {
         openWindow(TW_PLAYER_A);
         openWindow(TW_COMPANION);
         t.pass();
         WindowLog.clear();
         WindowInstance* server = openWindow(TW_SERVER);
         ASSERT_NE(server, nullptr);
         // Of the two open windows only the player window is closed. The companion has no close
         // entry in the log and is still open at the end of the case.
         EXPECT_EQ(WindowLog, (Log{"c2", "u4:-1"}));
         EXPECT_EQ(findOpenWindow(TW_PLAYER_A), nullptr);
         t.pass();
         WindowLog.clear();
         ASSERT_NE(openWindow(TW_SERVER), nullptr);
         // This differs from a player window, which is merely raised when opened again: here the
         // old instance gets its close call before the new one is set up.
         EXPECT_EQ(WindowLog, (Log{"c4", "u4:-1"})) << "the open server window is closed and made anew";
         EXPECT_NE(findOpenWindow(TW_COMPANION), nullptr) << "group 4 is never closed by another opening";
     }},
    {"a close request set during update: drawn in that frame, destroyed at the next pass",
     [](WindowTest& t) {
         openWindow(TW_PLAYER_A);
         t.pass();
         OnUpdate[TW_PLAYER_A] = [](int) { CurrentWindow->flags |= WINDOW_CLOSE_REQUEST; };
         WindowLog.clear();
         t.pass();
         // The flag is set in the middle of the frame, so the draw of that frame still follows.
         // The next pass destroys the window before updating it, so its log holds c2 alone.
         EXPECT_EQ(WindowLog, (Log{"u2:1", "d2:1"}));
         OnUpdate[TW_PLAYER_A] = nullptr;
         WindowLog.clear();
         t.pass();
         EXPECT_EQ(WindowLog, (Log{"c2"}));
         EXPECT_TRUE(t.openIds().empty());
     }},
    {"a press in a window behind raises it, never in front of a smaller layer",
     [](WindowTest& t) {
         openWindow(TW_OVERLAY);
         openWindow(TW_PLAYER_A);
         openWindow(TW_PLAYER_B);
         t.pass();
         // The overlay was opened first yet leads the list, because its layer number is smaller.
         // Within one layer the window opened last is in front, so B stands before A.
         EXPECT_EQ(t.openIds(), (std::vector<int>{TW_OVERLAY, TW_PLAYER_B, TW_PLAYER_A}));
         t.press(55, 100);   // inside A only, below its handle
         t.pass();
         t.release(55, 100);
         t.pass();
         // The press swaps A and B inside their layer and leaves the overlay in front.
         EXPECT_EQ(t.openIds(), (std::vector<int>{TW_OVERLAY, TW_PLAYER_A, TW_PLAYER_B}));
         EXPECT_EQ(findOpenWindow(TW_PLAYER_A)->x, 50) << "a press off the handle does not drag";
     }},
    {"a click-through window never takes the mouse; the window behind does",
     [](WindowTest& t) {
         openWindow(TW_OVERLAY_CLICK_THROUGH);
         openWindow(TW_PLAYER_A);
         t.pass();
         WindowLog.clear();
         t.press(70, 100);
         t.pass();
         // Window 1 is in front and under the mouse but draws with 1, meaning the mouse is still
         // free. Window 2 behind it then takes the mouse and draws with 0.
         EXPECT_EQ(WindowLog, (Log{"u1:1", "d1:1", "u2:1", "d2:0"}));
         EXPECT_EQ(MouseState.hoverLayer, 212);
     }},
    {"the chaining argument: draw results feed the next update; a window under the mouse draws with 0",
     [](WindowTest& t) {
         openWindow(TW_PLAYER_A);
         openWindow(TW_COMPANION);
         t.pass();
         DrawResult[TW_COMPANION] = 7;
         t.press(420, 60);
         WindowLog.clear();
         t.pass();
         // Window 6 is in front and under the mouse, so it draws with 0. Its draw returns 7, and
         // that becomes the update argument of window 2. Window 2 is not under the mouse and draws
         // with 1.
         EXPECT_EQ(WindowLog, (Log{"u6:1", "d6:0", "u2:7", "d2:1"}));
     }},
    {"dragging by a handle moves the window; the release frame still takes the mouse",
     [](WindowTest& t) {
         WindowInstance* a = openWindow(TW_PLAYER_A);
         t.pass();
         t.press(60, 55);
         t.pass();
         EXPECT_TRUE(a->flags & WINDOW_DRAGGING);
         // The mouse goes from 60, 55 to 90, 85, so the window moves by 30 both ways and its x
         // changes from 50 to 80.
         onMouseMove(90, 85);
         t.pass();
         EXPECT_EQ(a->x, 80);
         EXPECT_EQ(a->y, 80);
         // The release frame: the window is no longer dragged but holds the
         // mouse although the mouse left its rectangle.
         MouseTakenByWindow = 0;
         t.release(400, 10);
         WindowLog.clear();
         t.pass();
         EXPECT_FALSE(a->flags & WINDOW_DRAGGING);
         // The draw argument 0 shows that the window still holds the mouse for this one frame. In
         // the next pass it is 1 again.
         EXPECT_EQ(WindowLog, (Log{"u2:1", "d2:0"}));
         WindowLog.clear();
         t.pass();
         EXPECT_EQ(WindowLog, (Log{"u2:1", "d2:1"}));
         EXPECT_EQ(a->x, 80) << "the window stays where it was put";
     }},
    {"a fixed window is not dragged by its handle",
     [](WindowTest& t) {
         WindowInstance* hud = openWindow(TW_HUD_FIXED);
         t.pass();
         // The press lies on the bar and the mouse then moves 50 right and 110 up. A window that
         // could be dragged would follow; this one must keep 0, 400.
         t.press(100, 410);
         t.pass();
         onMouseMove(150, 300);
         t.pass();
         EXPECT_EQ(hud->x, 0);
         EXPECT_EQ(hud->y, 400);
         EXPECT_FALSE(hud->flags & WINDOW_DRAGGING);
     }},
    {"a closed window reopens where it was closed",
     [](WindowTest& t) {
         WindowInstance* a = openWindow(TW_PLAYER_A);
         t.pass();
         a->x = 123;
         a->y = 45;
         // The window is closed through the request flag here, so the next pass destroys it and
         // stores its current place in the slot. The new instance then starts from the slot and
         // not from the table.
         a->flags |= WINDOW_CLOSE_REQUEST;
         t.pass();
         EXPECT_EQ(findOpenWindow(TW_PLAYER_A), nullptr);
         WindowInstance* again = openWindow(TW_PLAYER_A);
         ASSERT_NE(again, nullptr);
         EXPECT_EQ(again->x, 123);
         EXPECT_EQ(again->y, 45);
     }},
    {"row 0 and ids out of range never open",
     [](WindowTest& t) {
         EXPECT_EQ(openWindow(0), nullptr);
         EXPECT_EQ(openWindow(-1), nullptr);
         // WINDOW_ID_COUNT is the first id past the table. Id 9 below is inside the range, but the
         // test table has no row for it.
         EXPECT_EQ(openWindow(WINDOW_ID_COUNT), nullptr);
         EXPECT_EQ(openWindow(9), nullptr) << "a row the table lacks";
         EXPECT_TRUE(t.openIds().empty());
     }},
};

TEST_F(WindowManager, EdgeCasesOfOpeningLayeringDraggingAndClosing)
{
    for (const ManagerCase& c : ManagerCases) {
        SCOPED_TRACE(c.name);
        // The open windows go first, while the slots still hold their instance pointers. Clearing
        // the slots then drops the saved places, and the table's positions are put back, so a
        // window moved in one case does not open there in the next.
        releaseWindows();
        for (WindowSlotRecord& slot : WindowSlot)
            slot = {};
        setDefaultWindowPositions();
        resetMouseState();
        MouseTakenByWindow = 0;
        WindowLog.clear();
        // 1 is the value that leaves the mouse free for the next window. One case sets a 7, which
        // would otherwise reach later logs as an update argument.
        for (int& r : DrawResult)
            r = 1;
        // A hook left over from an earlier case would run in the passes of this one.
        for (int i = 0; i < WINDOW_ID_COUNT; ++i)
            OnUpdate[i] = nullptr;
        c.run(*this);
    }
}

TEST_F(WindowManager, WindowsOpenedOrDestroyedDuringThePass)
{
    openWindow(TW_PLAYER_A);
    openWindow(TW_PLAYER_B);
    openWindow(TW_COMPANION);
    pass();
    ASSERT_EQ(openIds(), (std::vector<int>{TW_COMPANION, TW_PLAYER_B, TW_PLAYER_A}));

    // The front window destroys the last one (not yet run: skipped) and
    // opens a window that lands in that unvisited entry (run this pass).
    OnUpdate[TW_COMPANION] = [](int) {
        destroyWindow(findOpenWindow(TW_PLAYER_A));
        openWindow(TW_OVERLAY);
    };
    WindowLog.clear();
    pass();
    // The list starts as 6, 3, 2. While 6 updates, 2 is destroyed and 7 is opened into the freed
    // last entry, which gives c2 and u7:-1 before d6:1. The pass then reaches 3 and finally the
    // new 7, which gets a normal update and draw.
    EXPECT_EQ(WindowLog, (Log{"u6:1", "c2", "u7:-1", "d6:1", "u3:1", "d3:1", "u7:1", "d7:1"}));
    // Removed before the next pass so that the destroying and opening happen once. That pass also
    // sorts the overlay to the front by its layer.
    OnUpdate[TW_COMPANION] = nullptr;
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{TW_OVERLAY, TW_COMPANION, TW_PLAYER_B}));

    // A window opened into an entry already visited waits for the next pass.
    OnUpdate[TW_PLAYER_B] = [](int) {
        destroyWindow(findOpenWindow(TW_OVERLAY));
        openWindow(TW_OVERLAY_CLICK_THROUGH);
    };
    WindowLog.clear();
    pass();
    // The list is now 7, 6, 3. Window 3 destroys 7 and opens 1 into the first entry, which this
    // pass has already gone by. So 1 gets its set-up call but no normal update or draw yet.
    EXPECT_EQ(WindowLog, (Log{"u7:1", "d7:1", "u6:1", "d6:1", "u3:1", "c7", "u1:-1", "d3:1"}));
}

TEST_F(WindowManager, AWindowDestroyingItselfIsNotCalledAgainAndIsFreedAfterItsCall)
{
    // From its update: no handlers, no draw. From a handler: no further
    // handler, no draw. AddressSanitizer checks that the records stayed
    // valid until the call returned and were freed after.
    static const ControlDef controls[] = {
        {CONTROL_AREA, 0, 0, 200, 200, 1, nullptr, logHandler},
        {CONTROL_AREA, 0, 0, 200, 200, 1, nullptr, logHandler},
    };
    // Both controls cover the same area and log their handler calls, so a handler that ran after
    // the window's end would show up as an h entry.
    installTestTable(controls, 2);
    struct Way {
        const char* name;
        std::function<void()> update;
        Log expected;
    };
    // Destroying one window and closing them all must look the same from inside an update: the
    // close call is the last entry, with no handler and no draw after it.
    const Way ways[] = {
        {"destroyWindow in update", [] { destroyWindow(CurrentWindow); }, {"u8:1", "c8"}},
        {"closeAllWindows in update", [] { closeAllWindows(); }, {"u8:1", "c8"}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(openWindow(TW_CONTROLS), nullptr);
        pass();
        // The hook refers to the loop's current entry, so it is removed again before the loop
        // moves on.
        OnUpdate[TW_CONTROLS] = [&](int) { way.update(); };
        WindowLog.clear();
        pass();
        EXPECT_EQ(WindowLog, way.expected);
        EXPECT_EQ(findOpenWindow(TW_CONTROLS), nullptr);
        OnUpdate[TW_CONTROLS] = nullptr;
        pass();
    }

    // A handler closing its own window.
    ASSERT_NE(openWindow(TW_CONTROLS), nullptr);
    pass();
    OnUpdate[TW_CONTROLS] = [](int) {};
    HandlerResult[0] = 0;
    WindowLog.clear();
    // The handler of control 0 closes the window through the group mask of
    // every group and through the whole list.
    static int closing;
    closing = 1;
    OnClose[TW_CONTROLS] = [] { closing = 0; };
    static const ControlDef closingControls[] = {
        {CONTROL_AREA, 0, 0, 200, 200, 1, nullptr,
         [](int index, unsigned bits) {
             // Logged before closing, so the h entry must stand before c8 in the log.
             logHandler(index, bits);
             closeAllWindows();
             // The instance is still readable here.
             return CurrentWindow->controls[index].active;
         }},
        {CONTROL_AREA, 0, 0, 200, 200, 1, nullptr, logHandler},
    };
    // The window opened above was built on the old controls. It is released before the table is
    // replaced, so the next opening builds one with the closing handler.
    releaseWindows();
    installTestTable(closingControls, 2);
    ASSERT_NE(openWindow(TW_CONTROLS), nullptr);
    WindowLog.clear();
    pass();
    // Control 0's handler runs and closes the window. Control 1 covers the same area but gets no
    // call, and there is no draw. The log was cleared after opening, so the set-up call is not in
    // it.
    EXPECT_EQ(WindowLog, (Log{"u8:1", "h8.0:0x0", "c8"}));
    EXPECT_EQ(closing, 0);
    EXPECT_TRUE(openIds().empty());
}

TEST_F(WindowManager, OpeningAndClosingFromAnotherWindowKeepsTheCallersContext)
{
    openWindow(TW_SERVER);
    openWindow(TW_COMPANION);
    pass();
    // A snapshot of the four globals that tell callbacks where they are. Opening and closing from
    // inside a callback has to put them back, or the rest of the caller's code would work on
    // another window.
    struct Seen {
        WindowInstance* window;
        WindowSlotRecord* slot;
        int id, control;
    };
    // Static, so the hooks can write to them without capturing anything.
    static Seen before, after, duringSetUp;
    OnUpdate[TW_PLAYER_A] = [](int arg) {
        // The hook also runs for normal updates; -1 picks out the set-up call.
        if (arg == -1)
            duringSetUp = {CurrentWindow, CurrentWindowSlot, CurrentWindowId, CurrentControlIndex};
    };
    OnUpdate[TW_COMPANION] = [](int) {
        before = {CurrentWindow, CurrentWindowSlot, CurrentWindowId, CurrentControlIndex};
        openWindow(TW_PLAYER_A);   // closes the server window on the way
        closeWindowsByGroup(WINDOW_GROUP_SERVER);
        after = {CurrentWindow, CurrentWindowSlot, CurrentWindowId, CurrentControlIndex};
    };
    pass();
    EXPECT_EQ(findOpenWindow(TW_SERVER), nullptr);
    EXPECT_EQ(before.id, TW_COMPANION);
    EXPECT_EQ(after.window, before.window);
    EXPECT_EQ(after.slot, &WindowSlot[TW_COMPANION]);
    EXPECT_EQ(after.id, TW_COMPANION);
    // -1 means no control is being handled, which is the case during an update.
    EXPECT_EQ(after.control, -1);
    EXPECT_EQ(duringSetUp.window, findOpenWindow(TW_PLAYER_A)) << "the set-up call names the new window";
    // A set-up call must therefore reach its window through CurrentWindow: CurrentWindowId still
    // names the window whose code asked for the opening, here the companion.
    EXPECT_EQ(duringSetUp.id, TW_COMPANION) << "the caller's id stays during the set-up call";
    // Between passes the id rests at 0, the row that cannot be opened, and the control index at
    // -1.
    EXPECT_EQ(CurrentWindowId, 0);
    EXPECT_EQ(CurrentControlIndex, -1);
}

TEST_F(WindowManager, TheTransformationEndsOnceWhenTheTimeRunsOutAndWithClosingAll)
{
    ASSERT_EQ(captureSentLines(), 0);
    WalkState.playerX = 12;
    WalkState.playerY = 34;
    // The expected line is built by hand: the call name, then the player's x and y and a third
    // argument of 62, each in base 62 and each followed by a space.
    std::string ac = "AC ";
    ac += encodeBase62(12);
    ac += " ";
    ac += encodeBase62(34);
    ac += " ";
    ac += encodeBase62(62);
    ac += " ";

    spiritTransformed = 1;
    ItemBusyCount[7] = 1;
    PlayerRecord.timeLeft = 1000;
    pass();
    EXPECT_TRUE(sent.empty()) << "time left: the transformation goes on";
    PlayerRecord.timeLeft = 0;
    // Two passes with the time at 0 must give a single line. The first one clears
    // spiritTransformed, so the second finds nothing to end.
    pass();
    pass();
    EXPECT_EQ(sent, std::vector<std::string>{ac});
    EXPECT_EQ(spiritTransformed, 0);
    EXPECT_EQ(ItemBusyCount[7], 0);

    sent.clear();
    spiritTransformed = 1;
    ItemBusyCount[3] = 2;
    ItemBusyCount[27] = 1;
    openWindow(TW_PLAYER_A);
    // No pass runs between setting the flag and the check, so the line can only come from closing
    // the windows. The time is still 0 from the part above.
    closeAllWindows();
    EXPECT_EQ(sent, std::vector<std::string>{ac});
    EXPECT_EQ(spiritTransformed, 0);
    // Ending the transformation clears the whole array, whatever the counts were: slot 3 held 2
    // and slot 27, the last one, held 1.
    for (int slot = 0; slot < ITEM_SLOT_COUNT; ++slot)
        EXPECT_EQ(ItemBusyCount[slot], 0) << slot;
    EXPECT_TRUE(openIds().empty());
}

TEST_F(WindowManager, TheLastWorkContextEndsTheTransformationAndCountsStayAtZero)
{
    ASSERT_EQ(captureSentLines(), 0);
    WalkState.playerX = 3;
    WalkState.playerY = 4;
    spiritTransformed = 1;
    ItemBusyCount[7] = 1;
    // Entering twice brings the count to 2. The first leave lowers it to 1 and changes nothing;
    // the second reaches 0 and ends the transformation.
    enterWorkWindow();
    enterWorkWindow();
    leaveWorkWindow();
    EXPECT_TRUE(sent.empty()) << "one work context is still open";
    EXPECT_EQ(spiritTransformed, 1);
    leaveWorkWindow();
    ASSERT_EQ(sent.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks that the line begins with
    // the AC call.
    EXPECT_EQ(sent[0].rfind("AC ", 0), 0u) << sent[0];
    EXPECT_EQ(spiritTransformed, 0);
    EXPECT_EQ(ItemBusyCount[7], 0);

    // A leave without an enter stays at 0, so the next enter and leave
    // still end a transformation.
    leaveWorkWindow();
    EXPECT_EQ(workWindowCount, 0);
    spiritTransformed = 1;
    enterWorkWindow();
    leaveWorkWindow();
    EXPECT_EQ(spiritTransformed, 0);
    EXPECT_EQ(sent.size(), 2u);

    // The toggle's lock never goes below 0.
    unlockTransform();
    EXPECT_EQ(transformLockCount, 0);
    lockTransform();
    lockTransform();
    unlockTransform();
    // Two locks and one unlock leave 1. Had the earlier unlock gone down to -1, the result here
    // would be 0.
    EXPECT_EQ(transformLockCount, 1);
}

// Needs no window fixture, since the two functions work on the global array alone.
TEST(ItemBusyCounts, RaiseAndLowerStayInsideTheirRangeAndSlots)
{
    struct Step {
        int slot;
        int raise;       // 1 raise, 0 lower
        int expected;    // the slot's count after, for slots in range
    };
    // The steps run in order on the same array, so each expected count builds on the step before.
    // Slot 5 goes 0, 1, 2, 1, 0, 0.
    const Step steps[] = {
        {5, 0, 0},     // lowering at 0 leaves 0: the slot stays usable
        {5, 1, 1},
        {5, 1, 2},
        {5, 0, 1},
        {5, 0, 0},
        {5, 0, 0},
        {-1, 1, 0},    // slots outside 0..27 are ignored
        {28, 1, 0},
    };
    // Clears what earlier tests in the same process may have left in the global array.
    memset(ItemBusyCount, 0, sizeof ItemBusyCount);
    for (const Step& s : steps) {
        if (s.raise)
            raiseItemBusyCount(s.slot);
        else
            lowerItemBusyCount(s.slot);
        // Steps with slot -1 or 28 must not be used as an index here; the loop below shows that
        // they raised no count inside the array.
        if (s.slot >= 0 && s.slot < ITEM_SLOT_COUNT) {
            EXPECT_EQ(ItemBusyCount[s.slot], s.expected);
        }
    }
    for (int slot = 0; slot < ITEM_SLOT_COUNT; ++slot)
        EXPECT_EQ(ItemBusyCount[slot], 0) << slot;
}

// The built-in window table, transcribed: id,
// type, layer, x, y, width, height, group, controls, and the drag handles.
struct PartRow {
    int id, type, layer, x, y, width, height, group, controls, handleCount;
    // Rectangles relative to the window's corner; only the first handleCount are used. They may
    // reach past the window's width: row 7 is 315 wide and its second handle covers x from 315 to
    // 335.
    DragHandle handles[2];
};
// Indexed by window id, so the rows must stay in id order. The id column is there to let the test
// check that.
const PartRow PartTable[WINDOW_ID_COUNT] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}},   // (empty)
    {1, 0, 5, 0, 0, 197, 40, 0, 24, 0, {}},   // StatusPanelLarge
    {2, 0, 5, 0, 0, 197, 32, 0, 7, 0, {}},   // StatusPanelSmall
    {3, 0, 5, 0, 0, 19, 34, 0, 2, 0, {}},   // StatusPanelCollapsed
    {4, 0, 5, 456, 0, 191, 28, 0, 10, 0, {}},   // ActionBar
    {5, 0, 5, 626, 0, 14, 33, 0, 2, 0, {}},   // ActionBarCollapsed
    {6, 2, 5, 0, 452, 640, 30, 0, 13, 0, {}},   // BottomBar
    {7, 0, 4, 15, 97, 315, 261, 1, 73, 2, {{0, 0, 330, 25}, {315, 0, 20, 92}}},   // CharacterStatusWindow
    {8, 0, 4, 15, 97, 315, 261, 1, 41, 2, {{0, 0, 330, 25}, {315, 0, 20, 92}}},   // CharacterDetailWindow
    {9, 0, 4, 15, 97, 315, 261, 1, 37, 2, {{0, 0, 330, 25}, {315, 0, 20, 92}}},   // CharacterTitleWindow
    {10, 0, 4, 25, 122, 241, 258, 4, 30, 2, {{10, 0, 230, 33}, {243, 5, 18, 79}}},   // SkillWindow
    {11, 0, 4, 37, 102, 563, 239, 1, 29, 2, {{10, 0, 553, 27}, {566, 5, 18, 79}}},   // ProductionWindow
    {12, 0, 4, 383, 118, 198, 232, 1, 13, 2, {{10, 0, 288, 27}, {201, 5, 18, 79}}},   // GatheringWindow
    {13, 0, 4, 383, 118, 198, 232, 1, 12, 2, {{10, 0, 288, 27}, {201, 5, 18, 79}}},   // TargetSkillWindow
    {14, 0, 4, 340, 120, 278, 259, 1, 17, 2, {{22, 0, 256, 33}, {282, 7, 18, 78}}},   // ItemWindow
    {15, 0, 4, 3, 85, 323, 281, 1, 259, 2, {{0, 0, 343, 30}, {323, 0, 20, 122}}},   // PetListWindow
    {16, 0, 4, 365, 83, 250, 306, 1, 65, 2, {{0, 0, 272, 30}, {252, 0, 20, 100}}},   // PetAbilityWindow
    {17, 0, 4, 365, 83, 250, 306, 1, 46, 2, {{0, 0, 272, 30}, {252, 0, 20, 100}}},   // PetDetailWindow
    {18, 0, 4, 365, 83, 250, 306, 1, 51, 2, {{0, 0, 272, 30}, {252, 0, 20, 100}}},   // PetSkillWindow
    {19, 0, 4, 38, 95, 225, 220, 1, 71, 2, {{0, 0, 231, 25}, {221, 0, 30, 100}}},   // AlbumWindow
    {20, 0, 4, 357, 90, 256, 289, 1, 82, 2, {{0, 0, 279, 25}, {249, 0, 25, 120}}},   // AlbumPageWindow
    {21, 0, 4, 2, 64, 331, 381, 1, 111, 2, {{0, 0, 342, 30}, {331, 0, 20, 120}}},   // AddressBookWindow
    {22, 0, 4, 383, 81, 232, 210, 1, 8, 2, {{0, 0, 232, 30}, {207, 0, 25, 100}}},   // MailComposeWindow
    {23, 0, 4, 383, 81, 232, 259, 1, 12, 2, {{0, 0, 232, 30}, {207, 0, 25, 100}}},   // PetMailWindow
    {24, 0, 4, 409, 100, 207, 222, 1, 32, 2, {{16, 0, 184, 30}, {209, 7, 18, 78}}},   // SystemSettingsWindow
    {25, 0, 4, 15, 117, 286, 233, 1, 25, 2, {{10, 0, 275, 33}, {288, 5, 18, 79}}},   // HotkeyListWindow
    {26, 2, 5, 100, 100, 299, 69, 0, 14, 0, {}},   // BattleCommandBar
    {27, 0, 4, 100, 100, 276, 253, 0, 7, 2, {{17, 0, 300, 33}, {320, 7, 18, 78}}},   // BattleItemWindow
    {28, 0, 4, 100, 100, 356, 223, 0, 8, 2, {{17, 0, 339, 33}, {359, 7, 18, 78}}},   // BattlePetWindow
    {29, 2, 3, 492, 0, 148, 108, 0, 2, 0, {}},   // SpectateEndWindow
    {30, 1, 3, 40, 40, 490, 301, 0, 66, 2, {{9, 0, 481, 27}, {493, 7, 18, 78}}},   // BattleResultWindow
    {31, 3, 3, 245, 170, 150, 140, 0, 4, 0, {}},   // DuelRecordWindow
    {32, 2, 3, 224, 162, 192, 96, 0, 2, 0, {}},   // BattleStatusBox
    {33, 0, 4, 353, 55, 184, 21, 4, 7, 1, {{0, 0, 184, 21}}},   // MapInfoBar
    {34, 0, 4, 575, 97, 61, 260, 4, 20, 1, {{0, 0, 61, 25}}},   // GestureMenu
    {35, 0, 4, 364, 428, 640, 25, 0, 20, 1, {{0, 0, 100, 25}}},   // ChatBar
    {36, 2, 3, 0, 0, 0, 30, 1, 19, 0, {}},   // MessageWindowSpare
    {37, 2, 3, 0, 0, 0, 30, 2, 19, 0, {}},   // MessageWindow
    {38, 0, 4, 300, 82, 567, 339, 2, 6, 2, {{9, 0, 558, 27}, {571, 7, 18, 78}}},   // FeedBoxWindow
    {39, 3, 3, 196, 180, 256, 96, 0, 1, 0, {}},   // MapNameBanner
    {40, 0, 4, 383, 71, 267, 223, 1, 20, 2, {{0, 0, 267, 25}, {247, 0, 20, 100}}},   // MailHistoryWindow
    {41, 0, 4, 20, 25, 567, 339, 2, 34, 2, {{9, 0, 558, 27}, {571, 7, 18, 78}}},   // BankWindow
    {42, 0, 4, 100, 100, 126, 136, 4, 8, 2, {{12, 0, 113, 26}, {128, 7, 18, 78}}},   // AmountDialog
    {43, 0, 4, 20, 25, 567, 339, 2, 20, 2, {{9, 0, 558, 27}, {571, 7, 18, 78}}},   // TradeWindow
    {44, 0, 4, 160, 125, 320, 192, 2, 19, 0, {}},   // NamePickList
    {45, 0, 4, 160, 125, 320, 192, 2, 19, 0, {}},   // CharacterPickList
    {46, 0, 4, 60, 105, 520, 243, 2, 34, 0, {}},   // TargetDetailList
    {47, 0, 4, 209, 159, 222, 162, 2, 34, 0, {}},   // ConfirmDialog
    {48, 0, 4, 100, 60, 317, 325, 1, 76, 2, {{0, 0, 320, 25}, {317, 0, 20, 100}}},   // FamilySettingsWindow
    {49, 0, 4, 68, 84, 280, 317, 1, 37, 2, {{0, 0, 280, 20}, {260, 0, 20, 120}}},   // GroupMailWindow
    {50, 0, 4, 5, 20, 634, 424, 2, 36, 2, {{0, 0, 634, 30}, {604, 0, 30, 130}}},   // MessageBoardWindow
    {51, 0, 4, 100, 100, 231, 305, 4, 26, 2, {{10, 0, 231, 27}, {234, 5, 18, 79}}},   // FamilyPetWindow
    {52, 2, 4, 209, 117, 222, 216, 2, 3, 0, {}},   // ChoiceBox
    {53, 0, 4, 10, 30, 549, 366, 2, 66, 2, {{16, 0, 533, 27}, {552, 5, 18, 80}}},   // ShopWindow
    {54, 0, 4, 10, 30, 549, 366, 2, 107, 2, {{16, 0, 533, 27}, {552, 5, 18, 80}}},   // SkillMasterWindow
    {55, 0, 4, 100, 100, 243, 206, 1, 29, 1, {{0, 0, 243, 10}}},   // TitleSelectWindow
    {56, 0, 4, 96, 108, 448, 240, 2, 15, 0, {}},   // AppearanceWindow
    {57, 0, 4, 0, 428, 0, 0, 0, 2, 0, {}},   // ChatBarMinimal
    {58, 0, 4, 15, 97, 315, 261, 1, 34, 2, {{0, 0, 330, 25}, {315, 0, 20, 92}}},   // ProfileWindow
    {59, 0, 4, 38, 95, 225, 220, 1, 32, 2, {{0, 0, 231, 25}, {221, 0, 30, 100}}},   // CatalogEditWindow
    {60, 0, 4, 5, 20, 634, 424, 1, 162, 2, {{0, 0, 634, 35}, {600, 0, 34, 130}}},   // CatalogListWindow
    {61, 0, 4, 5, 20, 305, 398, 1, 71, 2, {{0, 0, 305, 25}, {300, 0, 30, 130}}},   // CatalogSearchWindow
    {62, 0, 4, 5, 20, 317, 250, 1, 22, 2, {{0, 0, 317, 25}, {307, 0, 30, 130}}},   // PlayerSheetWindow
    {63, 0, 4, 383, 81, 232, 210, 1, 16, 2, {{0, 0, 232, 30}, {207, 0, 25, 100}}},   // MiniMailWindow
    {64, 0, 4, 15, 97, 317, 250, 1, 21, 2, {{0, 0, 330, 25}, {315, 0, 20, 92}}},   // PlayerProfileWindow
};

// The built-in table against the transcribed numbers, row by row: geometry,
// type, layer, group and drag handles; the control count where the window
// is written (its row names controls). Every id opens with its row.
class BuiltInTable : public WindowTest {};

TEST_F(BuiltInTable, EveryRowHasThePartsNumbersAndOpensWithThem)
{
    // The two message window ids share one row, the same pointer, and differ in their group: 1 for
    // the spare and 2 for the other.
    EXPECT_EQ(WindowTable[WINDOW_MESSAGE_WINDOW_SPARE], WindowTable[WINDOW_MESSAGE_WINDOW]);
    EXPECT_NE(WindowGroup[WINDOW_MESSAGE_WINDOW_SPARE], WindowGroup[WINDOW_MESSAGE_WINDOW]);
    EXPECT_EQ(WindowTable[0]->update, nullptr);
    for (int id = 0; id < WINDOW_ID_COUNT; ++id) {
        const PartRow& part = PartTable[id];
        // Stops the test if a row was added or moved, because every comparison after it would be
        // made against the wrong window.
        ASSERT_EQ(part.id, id);
        SCOPED_TRACE(id);
        const WindowDef* row = WindowTable[id];
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type, part.type);
        EXPECT_EQ(row->layer, part.layer);
        EXPECT_EQ(row->x, part.x);
        EXPECT_EQ(row->y, part.y);
        EXPECT_EQ(row->width, part.width);
        EXPECT_EQ(row->height, part.height);
        EXPECT_EQ(WindowGroup[id], part.group);
        // A row with no controls is passed over, as are the two message windows; the other counts
        // must match the transcribed ones.
        if (row->controlCount > 0 && id != WINDOW_MESSAGE_WINDOW_SPARE && id != WINDOW_MESSAGE_WINDOW) {
            EXPECT_EQ(row->controlCount, part.controls);
        }
        // Count and pointer must agree: controls without a count would go unused, and a count
        // without controls would be read through null.
        EXPECT_EQ(row->controlCount > 0, row->controls != nullptr);
        const DragHandleList& handles = WindowDragHandles[id];
        // Fatal on a mismatch, because the loop below uses this count to index the transcribed
        // handles, which have room for two.
        ASSERT_EQ(handles.count, part.handleCount);
        for (int k = 0; k < handles.count; ++k) {
            EXPECT_EQ(handles.rects[k].x, part.handles[k].x) << k;
            EXPECT_EQ(handles.rects[k].y, part.handles[k].y) << k;
            EXPECT_EQ(handles.rects[k].w, part.handles[k].w) << k;
            EXPECT_EQ(handles.rects[k].h, part.handles[k].h) << k;
        }
        // Row 0 exists in the table but cannot be opened, so the part with a live window is left
        // out for it.
        if (id == 0)
            continue;
        WindowInstance* w = openWindow(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->x, part.x);
        EXPECT_EQ(w->y, part.y);
        EXPECT_EQ(w->width, part.width);
        EXPECT_EQ(w->height, part.height);
        EXPECT_EQ(w->layer, part.layer);
        // The low byte of an instance's flags holds the window type; the bits above it carry
        // states such as open requests and dragging, so they are masked off.
        EXPECT_EQ(w->flags & 0xFF, part.type);
        EXPECT_EQ(w->controlCount, row->controlCount);
        EXPECT_EQ(w->dragHandleCount, part.handleCount);
        // Closed before the next id, so each window is opened with no other one open.
        closeAllWindows();
    }
    // Windows not written yet draw nothing.
    for (int id : {WINDOW_CHAT_BAR})
        openWindow(id);
    pass();
    EXPECT_EQ(DisplayQueue.count, 0);
}

} // namespace
