// A trade with the demo's swordsman from end to end, headless, against the
// demo script's own rules: he stands south of the start; facing away from
// him the trade request is refused, a right click on him turns the
// character to him (the server answers with his card), the action bar's
// trade request lists him, a click on his name in the list starts the trade, the
// wooden shield is double-clicked into the offer and shown, the server
// shows his offer, the player withdraws and shows again, confirms, and the
// server settles with the deal's bag, gold and pet updates; a second trade
// is cancelled by the close button. Every trade line the server received is checked in order.
// Herbs sold to the merchant first leave fewer for his herb to join.
#include "drawn_middle.h"
#include "demo_script.h"
#include "pet_shown.h"
#include "shop_road.h"

#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "gfx/text_queue.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/action_bar.h"
#include "ui/window_requests.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui_npc/name_pick_list.h"
#include "ui_npc/trade_data.h"
#include "ui_npc/trade_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum { SWORDSMAN = 1006, SWORDSMAN_X = 20, SWORDSMAN_Y = 16, SHIELD_SLOT = 11 };

// The merchant's shop comes with the trade's fixture, for a sale before a
// trade.
class TradeRoad : public ShopRoad {
protected:
    static WindowInstance* trade() { return findOpenWindow(WINDOW_TRADE_WINDOW); }
    static std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }
    // The demo's swordsman south of the start and the shield, as the demo's
    // show sends them, with any further actions.
    void showSwordsmanAndShield(const std::string& also = "")
    {
        std::string swordsman = demoRuleActions("after ", "b62(1006)");
        ASSERT_NE(swordsman.find("20, 16"), std::string::npos) << "the demo shows the swordsman south of the start";
        std::string shield = demoRuleActions("after ", "b62(1012)");
        ASSERT_FALSE(shield.empty()) << "the demo script gives the shield";
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(swordsman + "; " + shield + also));
        ASSERT_TRUE(
            runUntil([] { return getCharacterAction(SWORDSMAN) != nullptr && ItemRecord[SHIELD_SLOT].used; }));
    }
    // A right click on the swordsman turns the character to him, and the
    // server answers the card it asks for with his.
    void faceSwordsman()
    {
        float sx, sy;
        worldToScreen((float)(SWORDSMAN_X * 64), (float)(SWORDSMAN_Y * 64), &sx, &sy);
        script("at 600 rclick " + std::to_string((int)sx) + " " + std::to_string((int)sy) + "\n");
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PLAYER_PROFILE_WINDOW) != nullptr; }));
        EXPECT_EQ(PlayerRecord.direction, 4);
    }
    void closeProfile()
    {
        requestWindowClose(WINDOW_PLAYER_PROFILE_WINDOW);
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PLAYER_PROFILE_WINDOW) == nullptr; }));
        runFrames(30);
    }
    // The shield (bag cell 3) double-clicked into the offer.
    void offerShield()
    {
        int x = trade()->x + 297 + 13 + 50 * 3 + 24, y = trade()->y + 28 + 26 + 24;
        script("at 20 move " + at(x, y) + "at 60 click " + at(x, y) + "at 100 dblclick " + at(x, y));
        ASSERT_TRUE(runUntil([] { return TradeItemSlotMap[0] == SHIELD_SLOT; }));
    }
    void clickTradeControl(int index)
    {
        ControlInstance* c = windowControl(trade(), index);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->active, 1) << "control " << index;
        int x = 0, y = 0;
        controlDrawnMiddle(trade(), index, &x, &y);
        script("at 20 move " + at(x, y) + "at 60 click " + at(x, y));
        runFrames(12);
    }
    // The trade request, the pick of the only partner and the open window.
    void startTrade(size_t trades)
    {
        size_t asked = receivedNamed("TRPL").size();
        requestTrade();
        ASSERT_TRUE(runUntil([&] { return receivedNamed("TRPL").size() > asked; })) << "the trade request";
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_NAME_PICK_LIST) != nullptr; }));
        // The list's first name.
        WindowInstance* list = findOpenWindow(WINDOW_NAME_PICK_LIST);
        int x = list->x + 140, y = list->y + 55 + 6;
        script("at 20 move " + at(x, y) + "at 60 click " + at(x, y));
        ASSERT_TRUE(runUntil([&] { return trade() != nullptr && receivedNamed("TRS").size() >= trades; }));
        runFrames(2);
    }
    std::vector<std::string> tradeLines() const
    {
        std::vector<std::string> out;
        for (const ReceivedCall& c : server_.received())
            if (c.name.rfind("TR", 0) == 0)
                out.push_back(c.name == "TROP" || c.ints.empty() ? c.name : c.name + " " + std::to_string(c.ints[0]));
        return out;
    }
};

TEST_F(TradeRoad, AFullTradeAWithdrawalAndACancel)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    // The herbs too, as the demo's show sends them.
    std::string herbs = demoRuleActions("after ", "send I fields(8,");
    ASSERT_FALSE(herbs.empty()) << "the demo script gives the herbs";
    ASSERT_NO_FATAL_FAILURE(showSwordsmanAndShield("; " + herbs));
    ASSERT_TRUE(runUntil([] { return ItemRecord[HERB_SLOT].used; }));
    ASSERT_EQ(PlayerRecord.gold, 1000);
    ASSERT_EQ(ItemRecord[HERB_SLOT].count, 3);

    // Facing away from him the trade button finds nobody; a right click
    // on him turns the character to him, and the server answers the card
    // it asks for with his.
    ASSERT_NE(PlayerRecord.direction, 4);
    requestTrade();
    runFrames(4);
    EXPECT_TRUE(receivedNamed("TRPL").empty()) << "nobody in front";
    ASSERT_NO_FATAL_FAILURE(faceSwordsman());
    ASSERT_EQ(receivedNamed("PRD").size(), 1u);
    // His hint shows whole in the chat log: every row of it is drawn.
    std::string card = demoRuleActions("on PRD * 1006:");
    size_t hintAt = card.find("send STK big5\"");
    ASSERT_NE(hintAt, std::string::npos) << "the demo script's card comes with a hint";
    std::string hintUtf8 = card.substr(hintAt + 14, card.find('"', hintAt + 14) - (hintAt + 14));
    char hint[256];
    int hintBytes = platConvertText(CP_UTF8, CP_BIG5, hintUtf8.data(), (int)hintUtf8.size(), hint, (int)sizeof hint);
    ASSERT_GT(hintBytes, 0);
    std::string wanted(hint, (size_t)hintBytes);
    ASSERT_TRUE(runUntil([&] {
        return wanted == ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES].text;
    })) << "the hint is the chat log's newest line";
    runFrames(1);
    // The chat log's rows stand at one x, the newest lowest; its run holds
    // the names over the characters too.
    const TextEntry* newest = nullptr;
    for (int i = 0; i < TextQueueCount; ++i) {
        const TextEntry& e = TextQueue[i];
        size_t n = strlen(e.text);
        if (e.run == 3 && n > 0 && n <= wanted.size() && wanted.compare(wanted.size() - n, n, e.text) == 0 &&
            (newest == nullptr || e.y > newest->y))
            newest = &e;
    }
    ASSERT_NE(newest, nullptr) << "the hint's last row is drawn";
    std::vector<const TextEntry*> rows;
    for (int i = 0; i < TextQueueCount; ++i)
        if (TextQueue[i].run == 3 && TextQueue[i].x == newest->x && TextQueue[i].text[0] != '\0' &&
            wanted.find(TextQueue[i].text) != std::string::npos)
            rows.push_back(&TextQueue[i]);
    std::sort(rows.begin(), rows.end(), [](const TextEntry* a, const TextEntry* b) { return a->y < b->y; });
    std::string shown;
    for (const TextEntry* row : rows)
        shown += row->text;
    EXPECT_EQ(shown, wanted) << rows.size() << " rows of the hint drawn";
    ASSERT_NO_FATAL_FAILURE(closeProfile());

    ASSERT_NO_FATAL_FAILURE(startTrade(1));
    EXPECT_STREQ(TradeState.partnerName, BIG5("劍士"));
    ASSERT_NO_FATAL_FAILURE(offerShield());

    clickTradeControl(TRADE_C_SHOW);
    ASSERT_TRUE(runUntil([] {
        return TradeState.partnerState == 1 && TradeState.partnerGold == 50 && TradeItems[TRADE_PARTNER][0].used &&
               TradePets[TRADE_PARTNER][0].used && TradePets[TRADE_PARTNER][0].skills[1].used &&
               TradeWindowState.slideStep == 3;
    }));
    clickTradeControl(TRADE_C_RETRACT);
    ASSERT_TRUE(runUntil([] { return TradeWindowState.slideStep == 0; }));
    EXPECT_EQ(TradeState.ownState, 0);
    EXPECT_EQ(TradeItemSlotMap[0], SHIELD_SLOT) << "a withdrawal keeps the offer";

    clickTradeControl(TRADE_C_SHOW);
    ASSERT_TRUE(runUntil([] { return TradeState.partnerState == 1 && TradeWindowState.slideStep == 3; }));
    // His wolf as the offer shows it: the same race and level once it is the
    // player's.
    const int wolfRace = TradePets[TRADE_PARTNER][0].race, wolfLevel = TradePets[TRADE_PARTNER][0].level;
    const PetShown wolf = tradePetShown(TRADE_PARTNER, 0);
    clickTradeControl(TRADE_C_CONFIRM);
    ASSERT_TRUE(runUntil([] { return trade() == nullptr; })) << "the server settles the trade";
    // The deal reaches the bag, the gold and the pets: the shield is gone,
    // his herb joins the three, his 50 gold and his wolf are the player's.
    ASSERT_TRUE(runUntil([] { return PlayerRecord.gold == 1050; })) << PlayerRecord.gold;
    EXPECT_FALSE(ItemRecord[SHIELD_SLOT].used);
    EXPECT_EQ(ItemRecord[HERB_SLOT].count, 4);
    EXPECT_TRUE(PetRecord[1].present);
    EXPECT_STREQ(PetRecord[1].ownName, BIG5("阿狼"));
    EXPECT_EQ(PetRecord[1].species, wolfRace) << "his wolf's race";
    EXPECT_EQ(PetRecord[1].level, wolfLevel) << "his wolf's level";
    // His wolf's values and techniques come in the lines after the gold.
    EXPECT_TRUE(runUntil([&] { return ownPetShown(1) == wolf; }));
    EXPECT_EQ(ownPetShown(1), wolf) << "his wolf's values, elements and techniques as his offer showed them";
    runFrames(4);

    ASSERT_NO_FATAL_FAILURE(startTrade(2));
    clickTradeControl(TRADE_C_CLOSE);
    ASSERT_TRUE(runUntil([] { return trade() == nullptr; }));
    ASSERT_TRUE(runUntil([&] { return receivedNamed("TROC").size() >= 2; }));

    // Names and numbers of every trade call; the offers' texts below.
    const std::vector<std::string> expected = {
        "TRPL", "TRS 0", "TROP", "TRCL", "TROP", "TROC 1", "TRPL", "TRS 0", "TROC 0",
    };
    std::vector<std::string> got = tradeLines();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    // The shown offers: the shield at position 0, no pets, no gold.
    std::vector<ReceivedCall> offers = receivedNamed("TROP");
    ASSERT_EQ(offers.size(), 2u);
    for (const ReceivedCall& c : offers) {
        ASSERT_EQ(c.texts.size(), 3u);
        EXPECT_EQ(c.texts[0], "11|0");
        EXPECT_EQ(c.texts[1], "");
        EXPECT_EQ(c.ints[2], 0);
    }
}

// Herbs sold to the merchant before the trade: his herb joins what the bag
// still holds, two of the three sold leaving one and so two after the
// trade, all three sold leaving none and so his one in the herbs' free
// cell; his 50 gold join what the sale paid, and he says what he settled.
struct SaleBeforeTrade {
    int sold;            // herbs sold of the three
    int herbsAfter;      // the herb cell's count after the trade
};

class TradeAfterSale : public TradeRoad, public ::testing::WithParamInterface<SaleBeforeTrade> {};

TEST_P(TradeAfterSale, HisHerbJoinsWhatTheBagHolds)
{
    const SaleBeforeTrade sale = GetParam();
    ASSERT_NO_FATAL_FAILURE(answerBuyOrSell(1));
    ASSERT_NO_FATAL_FAILURE(chooseBagCell(0));
    ASSERT_EQ(ShopItemRecord[0].count, 3) << "the herbs chosen whole";
    for (int k = sale.sold; k < 3; ++k)
        ASSERT_NO_FATAL_FAILURE(clickShopControl(SHOP_C_MINUS));
    ASSERT_NO_FATAL_FAILURE(confirm(SELL_SHOP_SEQUENCE, "8\\z" + std::to_string(sale.sold)));
    const int afterSale = START_GOLD + 5 * sale.sold;
    // The herbs the bag holds (an emptied cell keeps no count that counts).
    auto herbsHeld = [] { return ItemRecord[HERB_SLOT].used ? ItemRecord[HERB_SLOT].count : 0; };
    ASSERT_TRUE(runUntil([&] {
        return herbsHeld() == 3 - sale.sold && PlayerRecord.gold == afterSale && shopWindow() == nullptr;
    })) << PlayerRecord.gold << " " << herbsHeld();

    ASSERT_NO_FATAL_FAILURE(showSwordsmanAndShield());
    ASSERT_NO_FATAL_FAILURE(faceSwordsman());
    ASSERT_NO_FATAL_FAILURE(closeProfile());
    ASSERT_NO_FATAL_FAILURE(startTrade(1));
    ASSERT_NO_FATAL_FAILURE(offerShield());
    clickTradeControl(TRADE_C_SHOW);
    ASSERT_TRUE(runUntil([] { return TradeState.partnerState == 1 && TradeWindowState.slideStep == 3; }));
    clickTradeControl(TRADE_C_CONFIRM);
    ASSERT_TRUE(runUntil([] { return trade() == nullptr; })) << "the server settles the trade";
    ASSERT_TRUE(runUntil([&] { return PlayerRecord.gold == afterSale + 50; })) << PlayerRecord.gold;
    EXPECT_TRUE(runUntil([] { return chatLogHolds(BIG5("劍士：收下木盾1個，換你藥草1個、50元。")); }))
        << "the swordsman's line";
    EXPECT_EQ(herbsHeld(), sale.herbsAfter);
    EXPECT_STREQ(ItemRecord[HERB_SLOT].name, BIG5("藥草"));
    EXPECT_FALSE(ItemRecord[SHIELD_SLOT].used);
    EXPECT_EQ(ItemRecord[POTION_SLOT].count, 2) << "the potions stay";
    EXPECT_TRUE(server_.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Sales, TradeAfterSale,
                         ::testing::Values(SaleBeforeTrade{2, 2}, SaleBeforeTrade{3, 1}),
                         [](const ::testing::TestParamInfo<SaleBeforeTrade>& info) {
                             return "Sold" + std::to_string(info.param.sold);
                         });

} // namespace
