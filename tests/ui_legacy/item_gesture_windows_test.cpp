// The older item window and gesture window under the harness: use (ID),
// the stamp handed to kind 79, moves (MI) against the split request by
// Ctrl and the item-move setting, the crystal slot while working, dropping
// (DI), the window's picture, and a gesture button's AC.
#include "legacy_harness.h"

#include "golden_compare.h"

#include "base/key_states.h"
#include "base/options.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sent_lines.h"
#include "ui/work_state.h"
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

namespace {

class ItemWindow : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        PlayerRecord.graphic = 100002;
        PlayerRecord.gold = 1234;
        putItem(8, "Herb", 27001, 3);
        putItem(9, "Rock", 27002, 1, 0);
        putItem(2, "Sword", 27003, 0, 0);
        putItem(7, "Crystal", 27004, 0, 0);
        putItem(10, "Stamp", 26569, 1);
        mouseAt(0, 470);
    }
    // Screen centre of a slot's cell.
    static int cellX(int slot)
    {
        int x, y;
        legacyItemCellOrigin(slot, &x, &y);
        return ItemWindowFrame.x + x + 23;
    }
    static int cellY(int slot)
    {
        int x, y;
        legacyItemCellOrigin(slot, &x, &y);
        return ItemWindowFrame.y + y + 23;
    }
    void pressCell(int slot)
    {
        leftPress(cellX(slot), cellY(slot));
        frame();
        mouseAt(cellX(slot), cellY(slot));
    }
};

TEST_F(ItemWindow, UsesItemsAndHandsTheStampOver)
{
    ASSERT_TRUE(openKind(14));
    EXPECT_EQ(LegacyItemWindow.lastUsed, -1) << "no slot used yet";
    frame();
    expectGolden("legacy_item_window.png", presentedFrame());
    takeReceived();
    leftDouble(cellX(8), cellY(8));
    frame();
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("ID", {20, 30, 8, 0})});
    EXPECT_EQ(LegacyItemWindow.lastUsed, 8);
    frames(6);
    // Not usable, and an empty cell: sound 55, nothing sent.
    leftDouble(cellX(9), cellY(9));
    frame();
    frames(6);
    leftDouble(cellX(20), cellY(20));
    frame();
    EXPECT_TRUE(takeReceived().empty());
    if (soundOn) {
        EXPECT_EQ(soundCount(77), 1);
        EXPECT_EQ(soundCount(55), 2);
    }
    // The stamp opens kind 79 in the same slot with its column and row.
    leftDouble(cellX(10), cellY(10));
    frame();
    EXPECT_EQ(sideKind, 79);
    EXPECT_EQ(StampChoice.slot, 10);
    EXPECT_EQ(StampChoice.column, 2);
    EXPECT_EQ(StampChoice.row, 0);
    EXPECT_TRUE(takeReceived().empty());
}

struct MoveCase {
    const char* name;
    int ctrl, setting;
    int to;               // target slot
    bool split;           // the count entry opens instead of MI
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ItemWindowMoves : public ItemWindow, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ItemWindowMoves, SplitOrMove)
{
    const MoveCase& c = GetParam();
    ItemMoveSetting = c.setting;
    ASSERT_TRUE(openKind(14));
    takeReceived();
    pressCell(8);
    EXPECT_EQ(LegacyItemWindow.selected, 8);
    holdKey(VK_CONTROL, c.ctrl != 0);
    pressCell(c.to);
    holdKey(VK_CONTROL, false);
    EXPECT_EQ(LegacyItemWindow.selected, -1);
    if (c.split) {
        EXPECT_TRUE(takeReceived().empty());
        EXPECT_EQ(sideKind, 16);
        EXPECT_EQ(SplitRequest.source, 8);
        EXPECT_EQ(SplitRequest.destination, c.to);
        EXPECT_EQ(SplitRequest.count, 0);
    } else {
        EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("MI", {8, c.to, 0})});
        EXPECT_EQ(sideKind, 14);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ItemWindowMoves,
                         ::testing::Values(MoveCase{"plainWithSettingOff", 0, 0, 20, true},
                                           MoveCase{"ctrlWithSettingOff", 1, 0, 20, false},
                                           MoveCase{"plainWithSettingOn", 0, 1, 20, false},
                                           MoveCase{"ctrlWithSettingOn", 1, 1, 20, true},
                                           MoveCase{"ontoAUsedSlot", 0, 0, 9, false},
                                           MoveCase{"ontoEquipment", 0, 0, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemWindow, TheCrystalSlotStaysWhileWorkingAndDropsGoOutside)
{
    PlayerRecord.workFlag = 1;
    PlayerRecord.timeLeft = 5000;
    spiritTransformed = 1;
    ASSERT_TRUE(openKind(14));
    takeReceived();
    pressCell(8);
    pressCell(7);
    EXPECT_TRUE(takeReceived().empty()) << "slot 7 while working";
    EXPECT_EQ(LegacyItemWindow.selected, -1);
    // Dropped outside every control: DI.
    pressCell(9);
    MouseState.hoverLayer = HOVER_NOTHING_LAYER;
    leftPress(100, 300);
    frame();
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("DI", {20, 30, 9})});
    // A right press drops the selection without a line.
    pressCell(9);
    rightPress(100, 300);
    frame();
    EXPECT_EQ(LegacyItemWindow.selected, -1);
    EXPECT_TRUE(takeReceived().empty());
    // The work ends with the time: AC '>' once.
    PlayerRecord.timeLeft = 0;
    mouseAt(0, 470);
    frame();
    frame();
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("AC", {20, 30, '>'})});
    EXPECT_EQ(spiritTransformed, 0);
}

TEST_F(ItemWindow, TheGestureWindowSendsItsGesture)
{
    makeOwnCharacter();
    platHeadlessAdvanceClock(600);
    ASSERT_TRUE(openKind(17));
    takeReceived();
    // Button 3 (walking): row 1 of the right column.
    leftPress(448 + 102 + 30, 44 + 30 + 8);
    frame();
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("AC", {20, 30, 30})});
    EXPECT_EQ(utf8Hint(), "걸어갑니다. (Ctrl+9)");
    // Kinds 17 and 14 share their slot.
    ASSERT_EQ(openWindowKind(14), 1);
    EXPECT_EQ(isWindowKindOpen(17), 0);
}

} // namespace
