// Moving an item between two slots: which message goes out, when the amount
// dialog asks first, and which requests do nothing at all.
#include "item_window_fixture.h"

#include "base/options.h"
#include "net/payload_fields.h"
#include "ui/amount_dialog.h"
#include "ui/window_manager.h"

namespace {

// The two windows carry different numbers, so a line addressed to the wrong one cannot match the
// expected text.
enum { BANK_SEQUENCE = 7, BANK_OBJECT = 3001, FEED_SEQUENCE = 9, FEED_OBJECT = 4002 };

// The hooks below are plain functions that take no case, so the test body hands them the case
// through these. It assigns all three every time, and nothing carries over between cases.
int BankOpen, FeedBoxOpen, StorageUsed;

// The sequence and object are filled in even when the window is closed; only the return value
// tells the two states apart.
int bankWindow(int* sequence, int* object)
{
    *sequence = BANK_SEQUENCE;
    *object = BANK_OBJECT;
    return BankOpen;
}

int feedBoxWindow(int* sequence, int* object)
{
    *sequence = FEED_SEQUENCE;
    *object = FEED_OBJECT;
    return FeedBoxOpen;
}

// Storage row 0 holds a stack of 4 when StorageUsed is set.
int storageRow(int row, int* count)
{
    *count = row == 0 && StorageUsed ? 4 : 0;
    return row == 0 && StorageUsed;
}

// An amount of -1 stands for the whole stack. Moving all of slot 9 to storage slot 100 starts from
// the text "I|9|100|-1".
std::string storageLine(int sequence, int object, int from, int to, int amount)
{
    char text[64], escaped[64];
    snprintf(text, sizeof text, "I|%d|%d|%d", from, to, amount);
    escapeFieldText(text, escaped, sizeof escaped);
    // The text escaped for its payload field, then as a line argument.
    return sentLine("WN", {OWN_CELL_X, OWN_CELL_Y, sequence, object, 0}) + formatStringArg(escaped);
}

// For a source of 100 or more fromCount has no effect: the count then comes from storageRow, which
// is why those rows expect a maximum of 4.
struct MoveCase {
    const char* name;
    int from, to;
    int fromCount;       // the count of the item in from (own slots)
    int toOccupied;
    int busy;            // slot made busy, -1 none
    int setting;         // ItemMoveSetting
    int ctrl;
    int bank, feedBox, storageUsed;
    std::string sent;    // "" nothing; "bank" or "feed": the storage WN of the whole stack
    int dialogMaximum;   // -1: no dialog
    int clicks;          // sound 51
};

// GoogleTest finds this by argument type and shows the case's name in failures instead of its raw
// bytes.
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

// Ctrl and the setting work against each other: with setting 0 Ctrl moves the whole stack at once,
// with setting 1 Ctrl brings up the dialog. Slots 0-27 are the player's own, and 100 is storage
// row 0.
const MoveCase MoveCases[] = {
    {"stackToEmptyBagCellAsks", 9, 12, 5, 0, -1, 0, 0, 0, 0, 0, "", 5, 0},
    {"stackToEmptyBagCellWithCtrlMovesAll", 9, 12, 5, 0, -1, 0, 1, 0, 0, 0, sentLine("MI", {9, 12, -1}), -1, 1},
    {"settingOneMovesAllWithoutCtrl", 9, 12, 5, 0, -1, 1, 0, 0, 0, 0, sentLine("MI", {9, 12, -1}), -1, 1},
    {"settingOneAsksWithCtrl", 9, 12, 5, 0, -1, 1, 1, 0, 0, 0, "", 5, 0},
    {"ontoAnOccupiedCellNeverAsks", 9, 12, 5, 1, -1, 0, 0, 0, 0, 0, sentLine("MI", {9, 12, -1}), -1, 1},
    {"fromEquipmentNeverAsks", 3, 12, 5, 0, -1, 0, 0, 0, 0, 0, sentLine("MI", {3, 12, -1}), -1, 1},
    {"toEquipmentNeverAsks", 9, 2, 5, 0, -1, 0, 0, 0, 0, 0, sentLine("MI", {9, 2, -1}), -1, 1},
    {"anItemWithoutCountMovesAtOnce", 9, 12, 0, 0, -1, 0, 0, 0, 0, 0, sentLine("MI", {9, 12, -1}), -1, 1},
    {"busySourceDoesNothing", 9, 12, 5, 0, 9, 0, 1, 0, 0, 0, "", -1, 0},
    {"busyTargetDoesNothing", 9, 12, 5, 0, 12, 0, 1, 0, 0, 0, "", -1, 0},
    {"sameSlotDoesNothing", 9, 9, 5, 0, -1, 0, 1, 0, 0, 0, "", -1, 0},
    {"negativeSlotDoesNothing", -1, 9, 5, 0, -1, 0, 1, 0, 0, 0, "", -1, 0},
    {"slotPastTheItemsDoesNothing", 9, 28, 5, 0, -1, 0, 1, 0, 0, 0, "", -1, 0},
    {"slotPastTheStorageDoesNothing", 120, 9, 5, 0, -1, 0, 1, 1, 0, 1, "", -1, 0},
    {"bagToEmptyStorageAsks", 9, 100, 5, 0, -1, 0, 0, 1, 0, 0, "", 5, 0},
    {"bagToStorageWithCtrl", 9, 100, 5, 0, -1, 0, 1, 1, 0, 0, "bank", -1,
     1},
    {"storageStackToEmptyBagAsks", 100, 12, 0, 0, -1, 0, 0, 1, 0, 1, "", 4, 0},
    {"storageToOccupiedBag", 100, 12, 0, 1, -1, 0, 0, 1, 0, 1, "bank",
     -1, 1},
    {"storageToTheFeedBox", 100, 12, 0, 1, -1, 0, 0, 0, 1, 1, "feed",
     -1, 1},
    {"storageWithNeitherWindowOpenOnlyClicks", 100, 12, 0, 1, -1, 0, 0, 0, 0, 1, "", -1, 1},
    {"equipmentToStorageOnlyClicks", 3, 100, 5, 0, -1, 0, 0, 1, 0, 0, "", -1, 1},
};

class MoveDecision : public ItemWindowTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveDecision, MessageDialogAndSound)
{
    const MoveCase& c = GetParam();
    BankOpen = c.bank;
    FeedBoxOpen = c.feedBox;
    StorageUsed = c.storageUsed;
    ItemMoveHooks.bankWindow = bankWindow;
    ItemMoveHooks.feedBoxWindow = feedBoxWindow;
    ItemMoveHooks.storageRow = storageRow;
    ItemMoveSetting = c.setting;
    holdCtrl(c.ctrl);
    // The range check keeps the refused slots -1 and 120 from indexing ItemRecord out of bounds.
    if (c.from >= 0 && c.from < 28)
        putItem(c.from, ICON_FIRST, c.fromCount);
    if (c.toOccupied && c.to >= 0 && c.to < 28)
        putItem(c.to, ICON_FIRST + 1, 2);
    if (c.busy >= 0)
        ItemBusyCount[c.busy] = 1;
    // Taken before the request, so that only the clicks this move causes are counted.
    int clicks = sounds(51);
    requestItemMove(WINDOW_ITEM_WINDOW, 3, c.from, c.to);
    // The passes let a dialog open before it is looked up, and would also expose a late line or
    // dialog in the cases that expect none.
    for (int k = 0; k < 12; ++k)
        pass();
    std::string expected = c.sent;
    if (expected == "bank")
        expected = storageLine(BANK_SEQUENCE, BANK_OBJECT, c.from, c.to, -1);
    else if (expected == "feed")
        expected = storageLine(FEED_SEQUENCE, FEED_OBJECT, c.from, c.to, -1);
    // Dialog cases have an empty expectation too, so nothing may go out before OK. sent.front() is
    // evaluated only on failure, when the list has an element.
    if (expected.empty())
        EXPECT_TRUE(sent.empty()) << sent.front();
    else
        EXPECT_EQ(sent, std::vector<std::string>{expected});
    if (soundOn) {
        EXPECT_EQ(sounds(51) - clicks, c.clicks);
    }
    if (c.dialogMaximum < 0) {
        EXPECT_EQ(findOpenWindow(WINDOW_AMOUNT_DIALOG), nullptr);
        return;
    }
    // An assertion that stops the test here, since the checks below read the dialog's state.
    ASSERT_NE(findOpenWindow(WINDOW_AMOUNT_DIALOG), nullptr);
    EXPECT_EQ(amountDialogState()->maximum, c.dialogMaximum);
    EXPECT_EQ(amountDialogState()->padLimit, c.dialogMaximum);
    EXPECT_EQ(amountDialogValue(), 0);
    EXPECT_TRUE(isAmountDialogOwnedBy(WINDOW_ITEM_WINDOW, 3));
    // The callback receives just an amount, so the pair of slots has to be remembered from the
    // request until OK.
    EXPECT_EQ(itemMoveFrom, c.from);
    EXPECT_EQ(itemMoveTo, c.to);
    // The dialog's OK sends the chosen part of the stack.
    amountDialogCallback(3);
    // Both storage cases that ask have the bank open, so the bank's numbers fit either direction.
    // From 9 to 100 the text is "I|9|100|3".
    if (c.to >= 100 || c.from >= 100)
        EXPECT_EQ(sent.back(), storageLine(BANK_SEQUENCE, BANK_OBJECT, c.from, c.to, 3));
    else
        EXPECT_EQ(sent.back(), sentLine("MI", {c.from, c.to, 3}));
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, MoveDecision, ::testing::ValuesIn(MoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

} // namespace
