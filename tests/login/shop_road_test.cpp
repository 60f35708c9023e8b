// The demo merchant's shop from end to end, headless, against the scripted
// server: right clicks on the merchant bring its windows in turn until the
// buy-or-sell box; "buy" opens the buy shop, where the player sets a count
// on a goods row, presses OK and confirms; "sell" opens the sell shop, where
// the player chooses a bag item, lowers its count, presses OK and confirms.
// Each deal reaches the server as one WN reply, and the server's item and
// gold updates change the bag and the gold in the client, with the
// merchant's line in the chat log. The merchant's box comes once a visit,
// so each deal has a visit of its own.
#include "drawn_middle.h"
#include "merchant_road.h"

#include "input/chat_log.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

enum {
    HERB_SLOT = 8,
    POTION_SLOT = 9,
    START_GOLD = 1000,
    BUY_SELL_SEQUENCE = 105,
    BUY_SHOP_SEQUENCE = 110,
    SELL_SHOP_SEQUENCE = 111,
    // The choice box's labels and the confirmation's yes button.
    LABEL_X = 99 + 50,
    LABEL_Y = 142 + 6,
    LABEL_STEP = 14,
    YES_X = 108,   // the confirmation's yes button, drawn by its corner
    YES_Y = 381,
};

class ShopRoad : public MerchantRoad {
protected:
    // Enters the field with the merchant and the goods the demo puts in
    // the bag, then right clicks the merchant through its first windows
    // (each ended by the server's close order) until the buy-or-sell box
    // opens, and answers it with the label at `label` (0 buy, 1 sell).
    void answerBuyOrSell(int label)
    {
        ASSERT_NO_FATAL_FAILURE(enterAndShowMerchant(untimedDemoScript()));
        std::string goods = demoTimedActions("send I fields(8,");
        ASSERT_FALSE(goods.empty()) << "the demo script puts goods in the bag";
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(goods));
        ASSERT_TRUE(runUntil([] { return ItemRecord[HERB_SLOT].used && ItemRecord[POTION_SLOT].used; }));
        ASSERT_EQ(PlayerRecord.gold, START_GOLD);
        const int before[] = {0, 2, 1, 19};   // the types of sequences 101 to 104
        for (int k = 0; k < 4; ++k) {
            ASSERT_NO_FATAL_FAILURE(rightClickMerchant());
            ASSERT_TRUE(runUntil([&] { return recorded(before[k], 101 + k); }));
            runFrames(ZOOM_GROW_FRAMES + 2);
            ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send WN " + std::to_string(before[k]) + " -1 0 1007 \"\""));
            ASSERT_TRUE(runUntil([] { return ServerWindowState.type == -1; }));
        }
        ASSERT_NO_FATAL_FAILURE(rightClickMerchant());
        ASSERT_TRUE(runUntil([] { return recorded(5, BUY_SELL_SEQUENCE) && findOpenWindow(WINDOW_CHOICE_BOX); }));
        runFrames(2);
        WindowInstance* box = findOpenWindow(WINDOW_CHOICE_BOX);
        ASSERT_NE(box, nullptr);
        ASSERT_NO_FATAL_FAILURE(clickAt(box->x + LABEL_X, box->y + LABEL_Y + LABEL_STEP * label));
        ASSERT_TRUE(runUntil([] { return shopWindow() != nullptr; }));
        runFrames(2);
        std::vector<ReceivedCall> replies = receivedNamed("WN");
        ASSERT_EQ(replies.size(), 1u);
        expectReply(replies[0], BUY_SELL_SEQUENCE, label == 0 ? "1" : "2");
    }
    static void expectReply(const ReceivedCall& reply, int sequence, const std::string& text)
    {
        ASSERT_EQ(reply.argCount(), 6u) << reply.plain;
        EXPECT_EQ(std::vector<int32_t>(reply.ints.begin(), reply.ints.begin() + 5),
                  (std::vector<int32_t>{START_X, START_Y, sequence, MERCHANT, 0}));
        EXPECT_EQ(reply.texts[5], text);
    }
    void clickControl(int index)
    {
        ControlInstance* c = shopControl(index);
        ASSERT_NE(c, nullptr);
        int x = 0, y = 0;
        controlDrawnMiddle(shopWindow(), index, &x, &y);
        ASSERT_NO_FATAL_FAILURE(clickAt(x, y));
    }
    // OK, then yes on the confirmation; returns once the reply reached
    // the server, the shop's second after the buy-or-sell answer.
    void confirm(int sequence, const std::string& text)
    {
        ASSERT_NO_FATAL_FAILURE(clickControl(SHOP_C_OK));
        ASSERT_EQ(shopControl(SHOP_C_CONFIRM)->active, 1) << "the confirmation is up";
        size_t before = receivedNamed("WN").size();
        int yesX = 0, yesY = 0;
        graphicDrawnMiddle(245323, YES_X, YES_Y, &yesX, &yesY);
        ASSERT_NO_FATAL_FAILURE(clickAt(yesX, yesY));
        ASSERT_TRUE(runUntil([&] { return receivedNamed("WN").size() > before; }));
        std::vector<ReceivedCall> replies = receivedNamed("WN");
        ASSERT_EQ(replies.size(), 2u);
        expectReply(replies[1], sequence, text);
    }
    // A double click on the middle of the sell shop's bag cell `cell`.
    void chooseBagCell(int cell)
    {
        ControlInstance* bag = shopControl(SHOP_C_BAG);
        ASSERT_NE(bag, nullptr);
        ASSERT_NO_FATAL_FAILURE(clickAt(shopWindow()->x + bag->x + 2 + 50 * cell + SHOP_CELL_SIZE / 2,
                                        shopWindow()->y + bag->y + 2 + SHOP_CELL_SIZE / 2, "dblclick"));
    }
    static bool chatLogHolds(const char* text)
    {
        for (const ChatLogLine& line : ChatLog)
            if (strcmp(line.text, text) == 0)
                return true;
        return false;
    }
    static int busySum()
    {
        int sum = 0;
        for (int slot = 0; slot < ITEM_SLOT_COUNT; ++slot)
            sum += ItemBusyCount[slot];
        return sum;
    }
};

TEST_F(ShopRoad, APurchaseOfTwoHerbs)
{
    ASSERT_NO_FATAL_FAILURE(answerBuyOrSell(0));
    EXPECT_TRUE(recorded(6, BUY_SHOP_SEQUENCE));
    EXPECT_EQ(ShopState.mode, SHOP_BUY);
    ASSERT_EQ(ShopState.recordCount, 3);
    // The first row holds the herbs: two presses of its plus button.
    ASSERT_NO_FATAL_FAILURE(clickControl(SHOP_C_PLUS));
    ASSERT_NO_FATAL_FAILURE(clickControl(SHOP_C_PLUS));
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
    ASSERT_NO_FATAL_FAILURE(clickControl(SHOP_C_MINUS));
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
    ASSERT_NO_FATAL_FAILURE(clickControl(SHOP_C_SELECT_ALL));
    ASSERT_EQ(ShopState.chosenList[0], 0);
    ASSERT_EQ(ShopState.chosenList[1], 1) << "the potions chosen second";
    EXPECT_EQ(ShopItemRecord[1].count, 2);
    ASSERT_NO_FATAL_FAILURE(clickControl(SHOP_C_MINUS + 1));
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
