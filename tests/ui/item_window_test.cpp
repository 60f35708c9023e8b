// The item window: use by double click, the stamp and server-choice modes
// with the busy marking, drops onto cells, the equipment panel's slide and
// reopening, the hints, the gold dialog, and an SI swap while a mode runs.
#include "display_order.h"
#include "item_window_fixture.h"

#include "base/game_state.h"
#include "field/carriers.h"
#include "field/own_character_state.h"
#include "input/mouse.h"
#include "net/payload_fields.h"
#include "payload_builder.h"
#include "ui/amount_dialog.h"
#include "ui/drag_drop.h"
#include "ui/item_drag.h"
#include "ui/item_swap_sync.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

namespace {

const int PANEL_X = (int)ITEM_WINDOW_X + (int)EQUIPMENT_PANEL_OUT + 16;
const int PANEL_Y = (int)ITEM_WINDOW_Y + 17;

int ServerType = -1;
int serverWindowType(void)
{
    return ServerType;
}
void serverWindowTarget(int* sequence, int* object)
{
    *sequence = 5;
    *object = 600;
}
void resetServerType(void)
{
    ServerType = -1;
}

class ItemWindow : public ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        ServerType = -1;
        ItemMoveHooks.serverWindowType = serverWindowType;
        ItemMoveHooks.serverWindowTarget = serverWindowTarget;
        ItemMoveHooks.resetServerWindowType = resetServerType;
    }
    void openItemWindow()
    {
        ASSERT_NE(openWindow(WINDOW_ITEM_WINDOW), nullptr);
        pass();
    }
    // Two clicks, the second one a double click.
    void doubleClick(int x, int y)
    {
        clickAndPass(x, y);
        onMouseMove(x, y);
        onLeftButtonDoubleClick(x, y);
        onLeftButtonUp(x, y);
        pass();
    }
    WindowInstance* window() { return findOpenWindow(WINDOW_ITEM_WINDOW); }
};

int equipmentX(int slot)
{
    static const int x[8] = {115, 51, 51, 180, 180, 51, 180, 180};
    return PANEL_X + x[slot];
}
int equipmentY(int slot)
{
    static const int y[8] = {30, 130, 80, 80, 130, 30, 30, 180};
    return PANEL_Y + y[slot];
}

struct UseCase {
    const char* name;
    int slot;
    int useFlags;
    int locked, flight;
    int present;
    std::string sent;
    int useSounds, refusals;
};

void PrintTo(const UseCase& c, std::ostream* os)
{
    *os << c.name;
}

const UseCase UseCases[] = {
    {"bagItem", 10, 1, 0, 0, 1, sentLine("ID", {OWN_CELL_X, OWN_CELL_Y, 10, 0}), 1, 0},
    {"equippedItemInSlotThree", 3, 1, 0, 0, 1, sentLine("ID", {OWN_CELL_X, OWN_CELL_Y, 3, 0}), 1, 0},
    {"unusableItemRefuses", 10, 0, 0, 0, 1, "", 0, 1},
    {"emptyCellRefuses", 10, 1, 0, 0, 0, "", 0, 1},
    {"lockedActionsSendNothing", 10, 1, 1, 0, 1, "", 0, 0},
    {"flightSceneSendsNothing", 10, 1, 0, 1, 1, "", 0, 0},
};

class UseByDoubleClick : public ItemWindow, public ::testing::WithParamInterface<UseCase> {};

TEST_P(UseByDoubleClick, SendsIdOnlyWhenUsableAndFree)
{
    const UseCase& c = GetParam();
    if (c.present)
        putItem(c.slot, ICON_FIRST + 2, 0, c.useFlags, ITEM_FLAG_EQUIPPED);
    if (c.locked)
        PlayerRecord.actionBits |= OWN_ACTION_LOCKED;
    if (c.flight) {
        GameMode = GAME_MODE_FIELD;
        ScreenStep = 251;
    }
    ItemPanelState = 0;
    openItemWindow();
    int x = c.slot < 8 ? equipmentX(c.slot) : bagCellX(c.slot - 8);
    int y = c.slot < 8 ? equipmentY(c.slot) : bagCellY(c.slot - 8);
    int uses = sounds(77), refusals = sounds(55);
    doubleClick(x, y);
    if (c.sent.empty())
        EXPECT_TRUE(sent.empty()) << sent.front();
    else
        EXPECT_EQ(sent, std::vector<std::string>{c.sent});
    EXPECT_EQ(ItemUseSlot, c.sent.empty() ? -1 : c.slot);
    EXPECT_EQ(getDragKind(), 0) << "the use ends any pick-up";
    if (soundOn) {
        EXPECT_EQ(sounds(77) - uses, c.useSounds);
        EXPECT_EQ(sounds(55) - refusals, c.refusals);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UseByDoubleClick, ::testing::ValuesIn(UseCases),
                         [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.name); });

// A stamping item with a count of 3: the mode stays after the first IH, its
// slot stays busy, and ends when the item's icon changes.
TEST_F(ItemWindow, StampModeLastsUntilTheStampingItemsIconChanges)
{
    putItem(9, ITEM_STAMP_ICON, 3);
    putItem(12, ICON_FIRST + 1, 0);
    putItem(13, ICON_FIRST + 2, 4);   // a stack: not stampable
    openItemWindow();
    doubleClick(bagCellX(1), bagCellY(1));
    ASSERT_EQ(itemWindowMode, ITEM_MODE_STAMP);
    EXPECT_EQ(ItemUseSlot, 9);
    EXPECT_EQ(ItemBusyCount[9], 1);
    EXPECT_TRUE(sent.empty());
    // The stack is not offered, the single item is.
    clickAndPass(bagCellX(5), bagCellY(5));
    EXPECT_TRUE(sent.empty());
    clickAndPass(bagCellX(4), bagCellY(4));
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("IH", {12, 9})});
    pass();
    EXPECT_EQ(itemWindowMode, ITEM_MODE_STAMP) << "two uses left";
    EXPECT_GT(countOf(23040), 0) << "the stack is crossed out";
    ItemRecord[9].graphic = ICON_FIRST;
    pass();
    EXPECT_EQ(itemWindowMode, ITEM_MODE_NORMAL);
    EXPECT_EQ(ItemUseSlot, -1);
    EXPECT_EQ(ItemBusyCount[9], 0);
}

// The last use empties the slot: the server's I clears only the used flag.
TEST_F(ItemWindow, StampModeEndsWhenTheStampingItemIsUsedUp)
{
    putItem(9, ITEM_STAMP_ICON, 1);
    openItemWindow();
    doubleClick(bagCellX(1), bagCellY(1));
    ASSERT_EQ(itemWindowMode, ITEM_MODE_STAMP);
    ItemRecord[9].used = 0;
    pass();
    EXPECT_EQ(itemWindowMode, ITEM_MODE_NORMAL);
    EXPECT_EQ(ItemBusyCount[9], 0);
}

TEST_F(ItemWindow, RightPressEndsTheStampModeWithoutSending)
{
    putItem(9, ITEM_STAMP_ICON, 3);
    putItem(12, ICON_FIRST + 1, 0);
    openItemWindow();
    doubleClick(bagCellX(1), bagCellY(1));
    ASSERT_EQ(itemWindowMode, ITEM_MODE_STAMP);
    onMouseMove(bagCellX(4), bagCellY(4));
    onRightButtonDown(bagCellX(4), bagCellY(4));
    onRightButtonUp(bagCellX(4), bagCellY(4));
    pass();
    EXPECT_EQ(itemWindowMode, ITEM_MODE_NORMAL);
    EXPECT_EQ(ItemBusyCount[9], 0);
    EXPECT_TRUE(sent.empty());
}

// An SI that moves the stamping item: the mode follows it to its new slot
// and the busy mark moves with it.
TEST_F(ItemWindow, SwapDuringTheStampModeMovesTheUseSlotAndTheBusyMark)
{
    putItem(9, ITEM_STAMP_ICON, 3);
    putItem(15, ICON_FIRST + 1, 0);
    openItemWindow();
    doubleClick(bagCellX(1), bagCellY(1));
    ASSERT_EQ(itemWindowMode, ITEM_MODE_STAMP);
    TargetListItemSlot = 15;
    ASSERT_EQ(dispatchLine("SI", {9, 15}), 0);
    EXPECT_EQ(ItemUseSlot, 15);
    EXPECT_EQ(TargetListItemSlot, 9) << "the target list's item followed too";
    EXPECT_EQ(ItemBusyCount[15], 1);
    EXPECT_EQ(ItemBusyCount[9], 0);
    pass();
    EXPECT_EQ(itemWindowMode, ITEM_MODE_STAMP) << "the stamping item is still there";
    closeItemWindow();
    EXPECT_EQ(ItemBusyCount[15], 0);
}

// A swap of two plain items leaves the use slot alone but swaps the counts.
TEST_F(ItemWindow, SwapOfPlainItemsOnlySwapsTheirCounts)
{
    putItem(9, ICON_FIRST, 0);
    putItem(10, ICON_FIRST + 1, 0);
    ItemUseSlot = 9;
    ItemBusyCount[9] = 2;
    syncItemSwapInWindows(9, 10);
    EXPECT_EQ(ItemUseSlot, 9);
    EXPECT_EQ(ItemBusyCount[10], 2);
    EXPECT_EQ(ItemBusyCount[9], 0);
    syncItemSwapInWindows(9, 100);
    EXPECT_EQ(ItemBusyCount[10], 2) << "storage rows are no own slots";
}

struct ChoiceCase {
    const char* name;
    const char* text;
    int windowOpen;
    int started;
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

const ChoiceCase ChoiceCases[] = {
    {"bagSlotWithTheWindowOpen", "12", 1, 1},
    {"bagSlotWithTheWindowClosedOpensIt", "12", 0, 1},
    {"equipmentSlot", "0", 1, 1},
    {"slotPastTheItems", "28", 1, 0},
    {"negativeSlot", "-1", 1, 0},
    {"notANumber", "abc", 0, 0},
    {"trailingText", "12x", 1, 0},
    {"empty", "", 1, 0},
};

class ServerChoice : public ItemWindow, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ServerChoice, StartsOnlyForAnOwnSlot)
{
    const ChoiceCase& c = GetParam();
    putItem(12, ICON_FIRST, 0);
    if (c.windowOpen)
        openItemWindow();
    ServerType = SERVER_WINDOW_ITEM_CHOICE;
    uint8_t before[ITEM_SLOT_COUNT];
    memcpy(before, ItemBusyCount, sizeof before);
    beginServerItemChoice(c.text);
    pass();
    EXPECT_TRUE(sent.empty());
    if (!c.started) {
        EXPECT_EQ(ServerType, -1) << "the choice ended at once";
        EXPECT_EQ(memcmp(before, ItemBusyCount, sizeof before), 0);
        EXPECT_EQ(itemWindowMode, ITEM_MODE_NORMAL);
        return;
    }
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(itemWindowMode, ITEM_MODE_CHOICE);
    int slot = atoi(c.text);
    EXPECT_EQ(ItemUseSlot, slot);
    EXPECT_EQ(ItemBusyCount[slot], 1);
    EXPECT_EQ(getDragSourceWindow(), WINDOW_ITEM_WINDOW);
    // The server window going away ends the mode and gives the slot back.
    ServerType = -1;
    pass();
    EXPECT_EQ(itemWindowMode, ITEM_MODE_NORMAL);
    EXPECT_EQ(ItemBusyCount[slot], 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ServerChoice, ::testing::ValuesIn(ChoiceCases),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(ItemWindow, ServerChoicePickSendsTheSlotAndEndsTheMode)
{
    putItem(10, ICON_FIRST, 0);
    putItem(11, ICON_FIRST + 1, 0, 1, 0x40);   // cannot be stored: not offered
    putItem(12, ICON_FIRST + 2, 0);
    openItemWindow();
    ServerType = SERVER_WINDOW_ITEM_CHOICE;
    beginServerItemChoice("10");
    pass();
    clickAndPass(bagCellX(3), bagCellY(3));
    clickAndPass(bagCellX(2), bagCellY(2));
    EXPECT_TRUE(sent.empty()) << "the named item and an unstorable one are not offered";
    clickAndPass(bagCellX(4), bagCellY(4));
    char escaped[8];
    escapeFieldText("12", escaped, sizeof escaped);
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("WN", {OWN_CELL_X, OWN_CELL_Y, 5, 600, 0}) +
                                             formatStringArg(escaped)});
    EXPECT_EQ(itemWindowMode, ITEM_MODE_NORMAL);
    EXPECT_EQ(ServerType, -1);
    EXPECT_EQ(ItemBusyCount[10], 0);
}

// A drop on a cell asks for the move; a drop on a busy cell does nothing
// but ends the drop.
TEST_F(ItemWindow, DropsOnFreeAndBusyCells)
{
    putItem(9, ICON_FIRST, 0);
    putItem(14, ICON_FIRST + 1, 0);
    openItemWindow();
    // Pick up cell 1 (slot 9), put it down on cell 6 (slot 14).
    clickAndPass(bagCellX(1), bagCellY(1));
    ASSERT_EQ(getDragKind(), DRAG_KIND_ITEM);
    ASSERT_EQ(getDragValue(), 9);
    clickAndPass(bagCellX(6), bagCellY(6));
    for (int k = 0; k < 3; ++k)
        pass();
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("MI", {9, 14, -1})});
    sent.clear();
    ItemBusyCount[14] = 1;
    clickAndPass(bagCellX(1), bagCellY(1));
    ASSERT_EQ(getDragKind(), DRAG_KIND_ITEM);
    clickAndPass(bagCellX(6), bagCellY(6));
    for (int k = 0; k < 3; ++k)
        pass();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(getDragKind(), 0);
}

TEST_F(ItemWindow, HintsNameTheItemWithItsMarker)
{
    putItem(9, ICON_FIRST, 0, 1, ITEM_SECOND_NAME_SHOWN, "Sword");
    snprintf(ItemRecord[9].secondName, sizeof ItemRecord[9].secondName, "Edge");
    putItem(10, ICON_FIRST, 0, 1, ITEM_NAME_COLOURED, "Ring");
    snprintf(ItemRecord[10].secondName, sizeof ItemRecord[10].secondName, "Band");
    putItem(11, ICON_FIRST, 0, 1, 0, "Herb");
    // Both flags: "[kok]" comes first.
    putItem(12, ICON_FIRST, 0, 1, ITEM_SECOND_NAME_SHOWN | ITEM_NAME_COLOURED, "Axe");
    snprintf(ItemRecord[12].secondName, sizeof ItemRecord[12].secondName, "Bite");
    ItemPanelState = 0;
    openItemWindow();
    const struct {
        int x, y;
        const char* hint;
    } cases[] = {
        {bagCellX(1), bagCellY(1), "Sword[kok]"},
        {bagCellX(2), bagCellY(2), "Band[han]"},
        {bagCellX(3), bagCellY(3), "Herb"},
        {bagCellX(4), bagCellY(4), "Axe[kok]"},
        {equipmentX(5), equipmentY(5), "裝備裝飾品的位置。"},
    };
    for (const auto& c : cases) {
        HintText[0] = '\0';
        moveTo(c.x, c.y);
        pass();
        EXPECT_EQ(utf8Of(HintText, HintCodePage), c.hint);
    }
}

TEST_F(ItemWindow, EquipmentPanelSlidesOutInSixteenFramesAndReopensOut)
{
    openItemWindow();
    WindowInstance* w = window();
    EXPECT_EQ(w->controls[9].active, 0);
    clickAndPass(ITEM_WINDOW_X + 2 + 9, ITEM_WINDOW_Y + 17 + 20);
    EXPECT_EQ((int8_t)ItemPanelState, 0);
    int frames = 1;
    while (equipmentPanelOffset > EQUIPMENT_PANEL_OUT && frames < 40) {
        pass();
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(w->controls[9].x, EQUIPMENT_PANEL_OUT + 16);
    EXPECT_EQ(w->controls[8].active, 1) << "the figure shows once the panel is out";
    // Closed and opened again: out at once.
    w->flags |= WINDOW_CLOSE_REQUEST;
    pass();
    openItemWindow();
    EXPECT_EQ(equipmentPanelOffset, EQUIPMENT_PANEL_OUT);
    EXPECT_EQ(window()->controls[9].active, 1);
    // The tab on the panel closes it at once.
    clickAndPass(PANEL_X + 9, PANEL_Y + 20);
    EXPECT_EQ((int8_t)ItemPanelState, -1);
    EXPECT_EQ(window()->controls[9].active, 0);
    EXPECT_EQ(equipmentPanelOffset, 0);
}

TEST_F(ItemWindow, FurtherTabsRefuse)
{
    openItemWindow();
    int refusals = sounds(55);
    clickAndPass(ITEM_WINDOW_X + 2 + 9, ITEM_WINDOW_Y + 63 + 20);
    EXPECT_EQ(window()->controls[9].active, 0);
    if (soundOn) {
        EXPECT_EQ(sounds(55) - refusals, 1);
    }
}

// Every stack's count lies over its own icon, on its own cell, the first
// counted one's too: the counts' text list is queued before the icons of
// the same layer, and the entry queued first is drawn on top. In the normal
// mode and the server's item choice alike, in both rows.
TEST_F(ItemWindow, EveryStackCountIsDrawnOverItsIcon)
{
    putItem(8, ICON_FIRST, 5);
    putItem(9, ICON_FIRST + 1, 0);
    putItem(12, ICON_FIRST + 2, 17);
    putItem(14, ICON_FIRST + 3, 3);
    openItemWindow();
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode == 0 ? "normal" : "item choice");
        if (mode == 1) {
            ServerType = SERVER_WINDOW_ITEM_CHOICE;
            beginServerItemChoice("9");
            pass();
        }
        const struct {
            const char* count;
            int icon;
        } stacks[] = {{"  5", ICON_FIRST}, {" 17", ICON_FIRST + 2}, {"  3", ICON_FIRST + 3}};
        for (const auto& s : stacks)
            EXPECT_EQ(textOverSprite(s.count, s.icon), "");
        EXPECT_EQ(textRunEntryOf("  0"), -1);
    }
}

// The gold dialog follows the carried gold and drops the chosen amount;
// a locked player drops nothing.
TEST_F(ItemWindow, DropGoldFollowsTheCarriedGold)
{
    PlayerRecord.gold = 500;
    openItemWindow();
    clickAndPass(ITEM_WINDOW_X + 23 + 10, ITEM_WINDOW_Y + 28 + 5);
    for (int k = 0; k < 11; ++k)
        pass();
    ASSERT_TRUE(isAmountDialogOwnedBy(WINDOW_ITEM_WINDOW, 1));
    EXPECT_EQ(amountDialogState()->maximum, 500);
    PlayerRecord.gold = 120;
    pass();
    EXPECT_EQ(amountDialogState()->maximum, 120);
    EXPECT_EQ(amountDialogState()->padLimit, 120);
    // A second press while it is open is refused.
    int refusals = sounds(55);
    clickAndPass(ITEM_WINDOW_X + 23 + 10, ITEM_WINDOW_Y + 28 + 5);
    if (soundOn) {
        EXPECT_EQ(sounds(55) - refusals, 1);
    }
    amountDialogCallback(80);
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("DG", {OWN_CELL_X, OWN_CELL_Y, 80})});
    sent.clear();
    PlayerRecord.actionBits |= OWN_ACTION_LOCKED;
    amountDialogCallback(80);
    EXPECT_TRUE(sent.empty());
    // Closing the item window closes the dialog it owns.
    window()->flags |= WINDOW_CLOSE_REQUEST;
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_AMOUNT_DIALOG), nullptr);
}

} // namespace
