// The demo merchant's shop from end to end, headless, against the scripted
// server: right clicks on the merchant bring its windows in turn until the
// buy-or-sell box; "buy" opens the buy shop, where the player sets a count
// on a goods row, presses OK and confirms; "sell" opens the sell shop, where
// the player chooses a bag item, lowers its count, presses OK and confirms.
// Each deal reaches the server as one WN reply, and the server's item and
// gold updates change the bag and the gold in the client, with the
// merchant's line in the chat log. The merchant's box comes once a visit,
// so each deal has a visit of its own.
#include "shop_road.h"

#include "plat_text.h"

#include <gtest/gtest.h>

namespace {

TEST_F(ShopRoad, APurchaseOfTwoHerbs)
{
    ASSERT_NO_FATAL_FAILURE(answerBuyOrSell(0));
    EXPECT_TRUE(recorded(6, BUY_SHOP_SEQUENCE));
    EXPECT_EQ(ShopState.mode, SHOP_BUY);
    ASSERT_EQ(ShopState.recordCount, 3);
    // The first row holds the herbs: two presses of its plus button.
    ASSERT_NO_FATAL_FAILURE(clickShopControl(SHOP_C_PLUS));
    ASSERT_NO_FATAL_FAILURE(clickShopControl(SHOP_C_PLUS));
    EXPECT_EQ(ShopItemRecord[0].count, 2);
    EXPECT_EQ(ShopItemRecord[1].count, 0);
    ASSERT_NO_FATAL_FAILURE(confirm(BUY_SHOP_SEQUENCE, "0\\z2"));
    ASSERT_TRUE(runUntil([] { return ItemRecord[HERB_SLOT].count == 5 && PlayerRecord.gold == 980; }));
    EXPECT_EQ(ItemRecord[POTION_SLOT].count, 2);
    ASSERT_TRUE(runUntil([] { return shopWindow() == nullptr; }));
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_EQ(busySum(), 0);
}

TEST_F(ShopRoad, ASaleOfOnePotion)
{
    ASSERT_NO_FATAL_FAILURE(answerBuyOrSell(1));
    EXPECT_TRUE(recorded(7, SELL_SHOP_SEQUENCE));
    EXPECT_EQ(ShopState.mode, SHOP_SELL);
    EXPECT_EQ(busySum(), ITEM_SLOT_COUNT) << "the own items stay put while the shop is open";
    // A double click on the potions' bag cell (the grid's second) chooses
    // them with the count of the sell limit, 2; one press of the chosen
    // row's minus leaves 1.
    ASSERT_NO_FATAL_FAILURE(chooseBagCell(POTION_SLOT - HERB_SLOT));
    ASSERT_EQ(ShopState.chosenList[0], 1) << "the potions' record is the first chosen row";
    EXPECT_EQ(ShopItemRecord[1].count, 2);
    ASSERT_NO_FATAL_FAILURE(clickShopControl(SHOP_C_MINUS));
    EXPECT_EQ(ShopItemRecord[1].count, 1);
    ASSERT_NO_FATAL_FAILURE(confirm(SELL_SHOP_SEQUENCE, "9\\z1"));
    ASSERT_TRUE(runUntil([] { return ItemRecord[POTION_SLOT].count == 1 && PlayerRecord.gold == 1025; }));
    EXPECT_EQ(ItemRecord[HERB_SLOT].count, 3);
    ASSERT_TRUE(runUntil([] { return shopWindow() == nullptr; }));
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_EQ(busySum(), 0) << "every item is free again";
}

} // namespace

namespace {

// Two rows with a count changed: the herbs chosen by a double click,
// select-all (herbs 3, potions 2), one press of the potions' minus. The
// server settles both rows against the bag it gave: the herb stack goes,
// one potion stays, the gold rises by 15 and 25, and the merchant says so.
TEST_F(ShopRoad, ASaleOfTwoRowsWithACountChanged)
{
    ASSERT_NO_FATAL_FAILURE(answerBuyOrSell(1));
    ASSERT_TRUE(recorded(7, SELL_SHOP_SEQUENCE));
    ASSERT_NO_FATAL_FAILURE(chooseBagCell(0));
    ASSERT_EQ(ShopItemRecord[0].count, 3) << "the herbs chosen whole";
    ASSERT_NO_FATAL_FAILURE(clickShopControl(SHOP_C_SELECT_ALL));
    ASSERT_EQ(ShopState.chosenList[0], 0);
    ASSERT_EQ(ShopState.chosenList[1], 1) << "the potions chosen second";
    EXPECT_EQ(ShopItemRecord[1].count, 2);
    ASSERT_NO_FATAL_FAILURE(clickShopControl(SHOP_C_MINUS + 1));
    EXPECT_EQ(ShopItemRecord[0].count, 3);
    EXPECT_EQ(ShopItemRecord[1].count, 1);
    ASSERT_NO_FATAL_FAILURE(confirm(SELL_SHOP_SEQUENCE, "8\\z3\\z9\\z1"));
    EXPECT_TRUE(runUntil([] { return chatLogHolds(BIG5("商人：收下藥草3個、藥水1個，付你40元。")); }))
        << "the merchant's line";
    EXPECT_FALSE(ItemRecord[HERB_SLOT].used) << "the herbs sold whole";
    EXPECT_EQ(ItemRecord[POTION_SLOT].count, 1);
    EXPECT_EQ(PlayerRecord.gold, START_GOLD + 15 + 25);
    ASSERT_TRUE(runUntil([] { return shopWindow() == nullptr; }));
    EXPECT_EQ(busySum(), 0);
    EXPECT_TRUE(server_.errors().empty());
}

} // namespace
