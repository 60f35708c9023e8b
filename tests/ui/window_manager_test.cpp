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

struct ManagerCase {
    const char* name;
    std::function<void(WindowTest&)> run;
};

class WindowManager : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installTestTable();
    }
};

const ManagerCase ManagerCases[] = {
    {"an open id opens again as the same instance, raised",
     [](WindowTest& t) {
         WindowInstance* a = openWindow(TW_PLAYER_A);
         ASSERT_NE(openWindow(TW_PLAYER_B), nullptr);
         t.pass();
         EXPECT_EQ(t.openIds(), (std::vector<int>{TW_PLAYER_B, TW_PLAYER_A}));
         WindowLog.clear();
         EXPECT_EQ(openWindow(TW_PLAYER_A), a);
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
         EXPECT_EQ(WindowLog, (Log{"c4", "u2:-1"}));
         EXPECT_EQ(findOpenWindow(TW_SERVER), nullptr);
         EXPECT_EQ(WindowSlot[TW_SERVER].x, 310);
         EXPECT_EQ(WindowSlot[TW_SERVER].y, 320);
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
         EXPECT_EQ(WindowLog, (Log{"c2", "u4:-1"}));
         EXPECT_EQ(findOpenWindow(TW_PLAYER_A), nullptr);
         t.pass();
         WindowLog.clear();
         ASSERT_NE(openWindow(TW_SERVER), nullptr);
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
         EXPECT_EQ(t.openIds(), (std::vector<int>{TW_OVERLAY, TW_PLAYER_B, TW_PLAYER_A}));
         t.press(55, 100);   // inside A only, below its handle
         t.pass();
         t.release(55, 100);
         t.pass();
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
         EXPECT_EQ(WindowLog, (Log{"u6:1", "d6:0", "u2:7", "d2:1"}));
     }},
    {"dragging by a handle moves the window; the release frame still takes the mouse",
     [](WindowTest& t) {
         WindowInstance* a = openWindow(TW_PLAYER_A);
         t.pass();
         t.press(60, 55);
         t.pass();
         EXPECT_TRUE(a->flags & WINDOW_DRAGGING);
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
         EXPECT_EQ(openWindow(WINDOW_ID_COUNT), nullptr);
         EXPECT_EQ(openWindow(9), nullptr) << "a row the table lacks";
         EXPECT_TRUE(t.openIds().empty());
     }},
};

TEST_F(WindowManager, EdgeCasesOfOpeningLayeringDraggingAndClosing)
{
    for (const ManagerCase& c : ManagerCases) {
        SCOPED_TRACE(c.name);
        releaseWindows();
        for (WindowSlotRecord& slot : WindowSlot)
            slot = {};
        setDefaultWindowPositions();
        resetMouseState();
        MouseTakenByWindow = 0;
        WindowLog.clear();
        for (int& r : DrawResult)
            r = 1;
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
    EXPECT_EQ(WindowLog, (Log{"u6:1", "c2", "u7:-1", "d6:1", "u3:1", "d3:1", "u7:1", "d7:1"}));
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
    installTestTable(controls, 2);
    struct Way {
        const char* name;
        std::function<void()> update;
        Log expected;
    };
    const Way ways[] = {
        {"destroyWindow in update", [] { destroyWindow(CurrentWindow); }, {"u8:1", "c8"}},
        {"closeAllWindows in update", [] { closeAllWindows(); }, {"u8:1", "c8"}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(openWindow(TW_CONTROLS), nullptr);
        pass();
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
             logHandler(index, bits);
             closeAllWindows();
             // The instance is still readable here.
             return CurrentWindow->controls[index].active;
         }},
        {CONTROL_AREA, 0, 0, 200, 200, 1, nullptr, logHandler},
    };
    releaseWindows();
    installTestTable(closingControls, 2);
    ASSERT_NE(openWindow(TW_CONTROLS), nullptr);
    WindowLog.clear();
    pass();
    EXPECT_EQ(WindowLog, (Log{"u8:1", "h8.0:0x0", "c8"}));
    EXPECT_EQ(closing, 0);
    EXPECT_TRUE(openIds().empty());
}

TEST_F(WindowManager, OpeningAndClosingFromAnotherWindowKeepsTheCallersContext)
{
    openWindow(TW_SERVER);
    openWindow(TW_COMPANION);
    pass();
    struct Seen {
        WindowInstance* window;
        WindowSlotRecord* slot;
        int id, control;
    };
    static Seen before, after, duringSetUp;
    OnUpdate[TW_PLAYER_A] = [](int arg) {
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
    EXPECT_EQ(after.control, -1);
    EXPECT_EQ(duringSetUp.window, findOpenWindow(TW_PLAYER_A)) << "the set-up call names the new window";
    EXPECT_EQ(duringSetUp.id, TW_COMPANION) << "the caller's id stays during the set-up call";
    EXPECT_EQ(CurrentWindowId, 0);
    EXPECT_EQ(CurrentControlIndex, -1);
}

TEST_F(WindowManager, TheTransformationEndsOnceWhenTheTimeRunsOutAndWithClosingAll)
{
    ASSERT_EQ(captureSentLines(), 0);
    WalkState.playerX = 12;
    WalkState.playerY = 34;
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
    closeAllWindows();
    EXPECT_EQ(sent, std::vector<std::string>{ac});
    EXPECT_EQ(spiritTransformed, 0);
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
    enterWorkWindow();
    enterWorkWindow();
    leaveWorkWindow();
    EXPECT_TRUE(sent.empty()) << "one work context is still open";
    EXPECT_EQ(spiritTransformed, 1);
    leaveWorkWindow();
    ASSERT_EQ(sent.size(), 1u);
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
    EXPECT_EQ(transformLockCount, 1);
}

TEST(ItemBusyCounts, RaiseAndLowerStayInsideTheirRangeAndSlots)
{
    struct Step {
        int slot;
        int raise;       // 1 raise, 0 lower
        int expected;    // the slot's count after, for slots in range
    };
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
    memset(ItemBusyCount, 0, sizeof ItemBusyCount);
    for (const Step& s : steps) {
        if (s.raise)
            raiseItemBusyCount(s.slot);
        else
            lowerItemBusyCount(s.slot);
        if (s.slot >= 0 && s.slot < ITEM_SLOT_COUNT) {
            EXPECT_EQ(ItemBusyCount[s.slot], s.expected);
        }
    }
    for (int slot = 0; slot < ITEM_SLOT_COUNT; ++slot)
        EXPECT_EQ(ItemBusyCount[slot], 0) << slot;
}

// The built-in table: every id opens with its row's geometry, layer, group
// and handles; rows with controls name them.
class BuiltInTable : public WindowTest {};

TEST_F(BuiltInTable, EveryRowIsConsistentAndOpensWithItsGeometry)
{
    EXPECT_EQ(WindowTable[WINDOW_MESSAGE_WINDOW_SPARE], WindowTable[WINDOW_MESSAGE_WINDOW]);
    EXPECT_NE(WindowGroup[WINDOW_MESSAGE_WINDOW_SPARE], WindowGroup[WINDOW_MESSAGE_WINDOW]);
    EXPECT_EQ(WindowTable[0]->update, nullptr);
    for (int id = 1; id < WINDOW_ID_COUNT; ++id) {
        SCOPED_TRACE(id);
        const WindowDef* row = WindowTable[id];
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->layer >= 3 && row->layer <= 5);
        int group = WindowGroup[id];
        EXPECT_TRUE(group == 0 || group == 1 || group == 2 || group == 4);
        EXPECT_EQ(row->controlCount > 0, row->controls != nullptr);
        for (int c = 0; c < row->controlCount; ++c)
            EXPECT_TRUE(row->controls[c].kind >= 0 && row->controls[c].kind < CONTROL_KIND_COUNT);
        EXPECT_TRUE(WindowDragHandles[id].count >= 0 && WindowDragHandles[id].count <= WINDOW_DRAG_HANDLE_MAX);
        if (id <= WINDOW_BOTTOM_BAR) {
            EXPECT_EQ(WindowDragHandles[id].count, 0) << "the HUD cannot be moved";
        }

        WindowInstance* w = openWindow(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->x, row->x);
        EXPECT_EQ(w->y, row->y);
        EXPECT_EQ(w->width, row->width);
        EXPECT_EQ(w->height, row->height);
        EXPECT_EQ(w->layer, row->layer);
        EXPECT_EQ(w->flags & 0xFF, row->type);
        EXPECT_EQ(w->controlCount, row->controlCount);
        EXPECT_EQ(w->dragHandleCount, WindowDragHandles[id].count);
        closeAllWindows();
    }
    // Windows not written yet draw nothing.
    for (int id : {WINDOW_MAIL_COMPOSE_WINDOW, WINDOW_ADDRESS_BOOK_WINDOW, WINDOW_CHAT_BAR})
        openWindow(id);
    pass();
    EXPECT_EQ(DisplayQueue.count, 0);
}

} // namespace
