// The demo merchant's shop on the road: the fixture of the road tests that
// buy from or sell to the demo script's merchant. It right clicks the
// merchant through its first windows to the buy-or-sell box, answers it,
// and then works the shop that opens: a row's buttons, a bag cell chosen by
// a double click, OK and the confirmation's yes, each reply checked as it
// reaches the server.
#pragma once

#include "drawn_middle.h"
#include "merchant_road.h"

#include "input/chat_log.h"
#include "model/game_model.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class ShopRoad : public MerchantRoad {
protected:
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
    void clickShopControl(int index)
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
        ASSERT_NO_FATAL_FAILURE(clickShopControl(SHOP_C_OK));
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
