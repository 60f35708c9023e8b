// The shop's count rules by mode: the buy cap and bag slots, the sell gold
// cap, the give counter, and the trade-in rules that weigh the wanted
// stacks paid away against the bag room the goods need.
#include "shop_texts.h"

#include "model/game_model.h"
#include "ui_npc/shop_openers.h"
#include "ui_npc/shop_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

// Values for an item's value3 field. Stacks carrying the first are what trade-in and give can take
// as payment; the second only fills bag slots.
enum { WANTED = 700, OTHER = 1 };

// The record is zeroed before its fields are set, so nothing from an earlier item in the slot
// survives into the counts.
void putBagItem(int slot, int id, int count)
{
    ItemRecordData& item = ItemRecord[slot];
    memset(&item, 0, sizeof item);
    item.used = 1;
    item.value3 = id;
    item.count = count;
    item.graphic = 27000 + slot;
}

// The bag: the wanted stacks first (slots 8, 9, ...), then `others` slots
// of other items.
void fillBag(const std::vector<int>& wantedStacks, int others)
{
    // The whole table is cleared, not just the bag, so stacks from the previous case of a loop
    // cannot be counted. Nothing bounds the slots written: stacks plus others must not exceed the
    // 20 bag slots, and exactly 20 makes the bag full.
    memset(ItemRecord, 0, sizeof ItemRecord);
    int slot = SHOP_BAG_FIRST;
    for (int count : wantedStacks)
        putBagItem(slot++, WANTED, count);
    for (int i = 0; i < others; ++i)
        putBagItem(slot++, OTHER, 1);
}

class ShopCounts : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetShopState();
        memset(ItemRecord, 0, sizeof ItemRecord);
    }
    // Item modes raise the busy count of every item, and that table is global, so a test that left
    // it raised would leak into the next one.
    void TearDown() override { releaseShopBusyCounts(); }
    // Order matters: reading the text sets the mode and the wanted id, the carried count then
    // looks for that id in the bag, and the refresh works out sums from both. The bag must
    // therefore be filled before this call.
    void open(int mode, const std::string& text)
    {
        readShopText(mode, text.c_str());
        ShopState.wantedCarried = countShopWantedCarried();
        countGiveAvailable();
        refreshShopRows();
    }
    // Presses plus (or minus) and records the count after each press and
    // the message state after the last.
    std::vector<int> press(int times, bool plus, int pos = 0)
    {
        // Both results go into one list: an accepted press adds the new count, a refused one -100
        // minus the count left standing. A refusal at 20 is thus -120, and one at 0 is -100, which
        // no accepted count can equal.
        std::vector<int> counts;
        for (int i = 0; i < times; ++i) {
            int changed = plus ? shopCountPlus(pos) : shopCountMinus(pos);
            // A row position is not a record index, so the record is looked up. Give has no rows
            // to look up and uses its single counter.
            int entry = shopEntryAt(pos);
            int count = ShopState.mode == SHOP_GIVE ? ShopState.give.giveCount
                        : entry >= 0                ? ShopItemRecord[entry].count
                                                    : 0;
            counts.push_back(changed ? count : -100 - count);   // a refusal shows as -100 - count
        }
        return counts;
    }
};

TEST_F(ShopCounts, BuyStopsAtTwentyAndCountsTheBagSlotsItNeeds)
{
    PlayerRecord.gold = 100000;
    open(SHOP_BUY, shopBuyText({{"Herb", 1, 10, 5}, {"Bread", 2, 20, 5}, {"Rope", 3, 1, 0}}));
    std::vector<int> counts = press(21, true);
    EXPECT_EQ(counts[19], 20);
    EXPECT_EQ(counts[20], -120) << "the 21st press is refused";
    // Counts written straight into the records change no sum until the refresh runs.
    ShopItemRecord[0].count = 7;
    ShopItemRecord[1].count = 3;
    refreshShopRows();
    EXPECT_EQ(ShopState.chosenSum, 3) << "7 of 5 a slot take 2, 3 take 1";
    ShopItemRecord[0].count = 0;
    ShopItemRecord[1].count = 0;
    ShopItemRecord[2].count = 3;
    refreshShopRows();
    EXPECT_EQ(ShopState.chosenSum, 2) << "a stack size of 0 counts as 2";
    // Three pieces go down to 0 and the fourth press is refused there, unlike in sell mode, where
    // the floor is 1.
    EXPECT_EQ(press(4, false, 2), (std::vector<int>{2, 1, 0, -100}));
}

TEST_F(ShopCounts, BuyTotalsPast32BitsAreKeptWholeAndShownCapped)
{
    PlayerRecord.gold = 1000;
    open(SHOP_BUY, shopBuyText({{"Crown", 1, 1500000000, 5}}));
    // Two at 1,500,000,000 make 3,000,000,000, more than a signed 32-bit int holds. The whole
    // value stays in the 64-bit sum, while the int total and the text stop at 2,147,483,647.
    press(2, true);
    EXPECT_EQ(ShopState.totalSum, 3000000000LL);
    EXPECT_EQ(ShopState.total, 2147483647);
    EXPECT_STREQ(ShopTotalText, "2147483647");
    EXPECT_EQ(ShopTotalColour, 6) << "above the carried gold";
}

TEST_F(ShopCounts, SellKeepsTheGoldUnderTheCap)
{
    // Slots 8 to 11 get items, so both slots named in the sell text are occupied.
    fillBag({}, 4);
    PlayerRecord.gold = 999000;
    open(SHOP_SELL, shopSellText({{"Gem", 8, 2000, 1, 4}, {"Pebble", 9, 10, 1, 4}}));
    EXPECT_EQ(addShopChosenSlot(8), 0) << "999,000 + 2,000 passes 1,000,000";
    EXPECT_EQ(ShopState.messageState, SHOP_MESSAGE_GROUP2);
    EXPECT_EQ(ShopState.selectionMask, 0u);

    PlayerRecord.gold = 0;
    ASSERT_EQ(addShopChosenSlot(9), 1);
    EXPECT_EQ(ShopState.chosenList[0], 1);
    EXPECT_EQ(ShopItemRecord[1].count, 4) << "a chosen item starts at its limit";
    EXPECT_EQ(addShopChosenSlot(9), 0) << "chosen once";
    EXPECT_EQ(press(1, true), (std::vector<int>{-104}));
    EXPECT_EQ(press(4, false), (std::vector<int>{3, 2, 1, -101})) << "minus stops at 1";
    EXPECT_EQ(ShopState.total, 10);
    EXPECT_EQ(ShopState.chosenSum, 1);

    // Gold is read again at the press. One piece at 10 already brings 999,995 to 1,000,005, so a
    // second is refused and the count stays 1.
    PlayerRecord.gold = 999995;
    EXPECT_EQ(press(1, true), (std::vector<int>{-101})) << "10 more would pass the cap";
    EXPECT_EQ(ShopState.messageState, SHOP_MESSAGE_GROUP2);
}

TEST_F(ShopCounts, GiveCounterFollowsItsLimits)
{
    const struct {
        const char* what;
        ShopGiveText give;
        int gold;
        int plusPresses;
        std::vector<int> plus;
        int stateAfterPlus;
        int minusAtZero;
    } cases[] = {
        {"variant 0: the own count runs out", {0, 0, 0, "Letter", 3, 1, 10, 0}, 0, 4, {1, 2, 3, -100},
         SHOP_MESSAGE_GROUP2, 3},
        {"variant 0: the second limit above the first", {0, 0, 0, "Letter", 3, 1, 2, 5}, 0, 1, {-100},
         SHOP_MESSAGE_GROUP3, 0},
        {"variant 1: the gold runs out", {1, 100, WANTED, "Letter", 9, 1, 50, 9}, 150, 3, {1, 2, -100},
         SHOP_MESSAGE_GROUP4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fillBag({1, 1}, 0);
        PlayerRecord.gold = c.gold;
        open(SHOP_GIVE, shopGiveTextOf(c.give));
        EXPECT_EQ(press(c.plusPresses, true), c.plus);
        EXPECT_EQ(ShopState.messageState, c.stateAfterPlus);
        EXPECT_EQ(ShopState.give.giveCount, 0) << "a refused press starts again at 0";
        // Minus at 0 moves the counter to the highest count allowed but still returns 0, so press
        // records it as a refusal: a wrap to 3 appears as -103.
        EXPECT_EQ(press(1, false), std::vector<int>{-100 - c.minusAtZero}) << "minus at 0 wraps";
        releaseShopBusyCounts();
    }
}

// A piece costs `price` wanted items and `limit` pieces share a slot. With stacks {1, 3}, price 1
// and limit 2 in a full bag, two pieces free one slot and need one. Three still free one but need
// two, so plus jumps to four, which frees both stacks. Minus skips three for the same reason.
TEST_F(ShopCounts, TradeInPlusAndMinusWeighStacksPaidAwayAgainstBagRoom)
{
    const struct {
        const char* what;
        std::vector<int> stacks;
        int others;
        int price, limit;
        int plusPresses;
        std::vector<int> plus;
        int stateAfterPlus;
        std::vector<int> minus;
    } cases[] = {
        {"an empty bag: room for all, until the wanted run out", {5, 5}, 0, 2, 10, 6, {1, 2, 3, 4, 5, -105},
         SHOP_MESSAGE_GROUP2, {4, 3, 2, 1, 0, -100}},
        {"a full bag: each piece needs the slot its payment frees", {2, 2}, 18, 2, 10, 3, {1, 2, -102},
         SHOP_MESSAGE_GROUP2, {1, 0, -100}},
        {"a full bag: a further stack paid away makes room for two", {1, 3}, 18, 1, 2, 4, {1, 2, 4, -104},
         SHOP_MESSAGE_GROUP2, {2, 1, 0, -100}},
        {"a full bag and too few wanted for the stack that would make room", {5}, 19, 2, 1, 1, {-100}, SHOP_MESSAGE_GROUP3, {-100}},
        {"a price of 0 frees no room", {}, 20, 0, 1, 1, {-100}, SHOP_MESSAGE_GROUP3, {-100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fillBag(c.stacks, c.others);
        open(SHOP_TRADE_IN, shopTradeInText(WANTED, "Log", {{"Plank", 27010, c.price, c.limit}}));
        EXPECT_EQ(press(c.plusPresses, true), c.plus);
        EXPECT_EQ(ShopState.messageState, c.stateAfterPlus);
        int n = ShopItemRecord[0].count;
        // In this mode held is the number of slots the goods need, the count divided by the limit
        // and rounded up: 4 pieces at 2 a slot give (4 + 1) / 2 = 2.
        EXPECT_EQ(ShopItemRecord[0].held, (n + c.limit - 1) / c.limit);
        EXPECT_EQ(press((int)c.minus.size(), false), c.minus);
        EXPECT_EQ(ShopItemRecord[0].held, 0);
        // The refused minus at 0 raises no message, and the group left by the refused plus is gone
        // as well.
        EXPECT_EQ(ShopState.messageState, SHOP_MESSAGE_NORMAL);
        releaseShopBusyCounts();
    }
}

// The count a trade-in plus would reach past what a row shows is refused
// (sound 55 by the caller, the third message group), not kept silently as a
// success. Totals are set by hand: a consistent shop stops far earlier.
TEST_F(ShopCounts, TradeInPlusPastTheShownCapIsRefused)
{
    fillBag({5}, 19);
    open(SHOP_TRADE_IN, shopTradeInText(WANTED, "Log", {{"Plank", 27010, 1, 1}}));
    // At price 1 the stack of 5 is paid off only after five pieces, while the count has a single
    // step left before INT_MAX.
    ShopItemRecord[0].count = INT_MAX - 1;
    ShopItemRecord[0].held = INT_MAX - 1;
    ShopState.totalSum = 0;
    EXPECT_EQ(shopCountPlus(0), 0);
    EXPECT_EQ(ShopItemRecord[0].count, INT_MAX - 1);
    EXPECT_EQ(ShopState.messageState, SHOP_MESSAGE_GROUP3);
}

TEST_F(ShopCounts, UsedUpCountsTheStacksPaidOffWhole)
{
    fillBag({3, 5, 2}, 0);
    // No text is read here, so the wanted id has to be set by hand for the stacks to match.
    ShopState.wantedId = WANTED;
    int64_t rest = -1;
    int stop = -1;
    // Stacks are paid in bag order, 3, 5, 2, and rest is what remains after the whole ones. An
    // amount of 2 finishes none; 8 finishes 3 and 5 exactly; 9 finishes the same two and leaves 1
    // towards the third. A negative amount finishes none.
    EXPECT_EQ(shopUsedUp(2, &rest, &stop), 0);
    EXPECT_EQ(rest, 2);
    EXPECT_EQ(shopUsedUp(8, &rest, &stop), 2);
    EXPECT_EQ(rest, 0);
    EXPECT_EQ(stop, 2);
    EXPECT_EQ(shopUsedUp(9, &rest, &stop), 2);
    EXPECT_EQ(rest, 1);
    EXPECT_EQ(shopUsedUp(-1, &rest, &stop), 0);
}

} // namespace
