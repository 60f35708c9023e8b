// A trade with the demo's swordsman from end to end, headless, against the
// demo script's own rules: he stands south of the start; facing away from
// him the trade request is refused, a right click on him turns the
// character to him (the server answers with his card), the action bar's
// trade request lists him, a click on his name in the list starts the trade, the
// wooden shield is double-clicked into the offer and shown, the server
// shows his offer, the player withdraws and shows again, confirms, and the
// server settles with the deal's bag, gold and pet updates; a second trade
// is cancelled by the close button. Every trade line the server received is checked in order.
#include "client_road.h"
#include "drawn_middle.h"
#include "demo_script.h"
#include "pet_shown.h"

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

enum { SWORDSMAN = 1006, SWORDSMAN_X = 20, SWORDSMAN_Y = 16, SHIELD_SLOT = 11, HERB_SLOT = 8 };

class TradeRoad : public ClientRoad {
protected:
    static WindowInstance* trade() { return findOpenWindow(WINDOW_TRADE_WINDOW); }
    static std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }
    void clickControl(int index)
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
    // The demo's swordsman south of the start, the shield and the herbs, as
    // the demo's show sends them.
    std::string swordsman = demoRuleActions("after ", "b62(1006)");
    ASSERT_NE(swordsman.find("20, 16"), std::string::npos) << "the demo shows the swordsman south of the start";
    std::string shield = demoRuleActions("after ", "b62(1012)");
    ASSERT_FALSE(shield.empty()) << "the demo script gives the shield";
    std::string herbs = demoRuleActions("after ", "send I fields(8,");
    ASSERT_FALSE(herbs.empty()) << "the demo script gives the herbs";
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(swordsman + "; " + shield + "; " + herbs));
    ASSERT_TRUE(runUntil([] {
        return getCharacterAction(SWORDSMAN) != nullptr && ItemRecord[SHIELD_SLOT].used && ItemRecord[HERB_SLOT].used;
    }));
    ASSERT_EQ(PlayerRecord.gold, 1000);
    ASSERT_EQ(ItemRecord[HERB_SLOT].count, 3);

    // Facing away from him the trade button finds nobody; a right click
    // on him turns the character to him, and the server answers the card
    // it asks for with his.
    ASSERT_NE(PlayerRecord.direction, 4);
    requestTrade();
    runFrames(4);
    EXPECT_TRUE(receivedNamed("TRPL").empty()) << "nobody in front";
    float sx, sy;
    worldToScreen((float)(SWORDSMAN_X * 64), (float)(SWORDSMAN_Y * 64), &sx, &sy);
    script("at 600 rclick " + std::to_string((int)sx) + " " + std::to_string((int)sy) + "\n");
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PLAYER_PROFILE_WINDOW) != nullptr; }));
    EXPECT_EQ(PlayerRecord.direction, 4);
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
    requestWindowClose(WINDOW_PLAYER_PROFILE_WINDOW);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PLAYER_PROFILE_WINDOW) == nullptr; }));
    runFrames(30);

    ASSERT_NO_FATAL_FAILURE(startTrade(1));
    EXPECT_STREQ(TradeState.partnerName, BIG5("劍士"));
    // The shield (bag cell 3) double-clicked into the offer.
    int x = trade()->x + 297 + 13 + 50 * 3 + 24, y = trade()->y + 28 + 26 + 24;
    script("at 20 move " + at(x, y) + "at 60 click " + at(x, y) + "at 100 dblclick " + at(x, y));
    ASSERT_TRUE(runUntil([] { return TradeItemSlotMap[0] == SHIELD_SLOT; }));

    clickControl(TRADE_C_SHOW);
    ASSERT_TRUE(runUntil([] {
        return TradeState.partnerState == 1 && TradeState.partnerGold == 50 && TradeItems[TRADE_PARTNER][0].used &&
               TradePets[TRADE_PARTNER][0].used && TradePets[TRADE_PARTNER][0].skills[1].used &&
               TradeWindowState.slideStep == 3;
    }));
    clickControl(TRADE_C_RETRACT);
    ASSERT_TRUE(runUntil([] { return TradeWindowState.slideStep == 0; }));
    EXPECT_EQ(TradeState.ownState, 0);
    EXPECT_EQ(TradeItemSlotMap[0], SHIELD_SLOT) << "a withdrawal keeps the offer";

    clickControl(TRADE_C_SHOW);
    ASSERT_TRUE(runUntil([] { return TradeState.partnerState == 1 && TradeWindowState.slideStep == 3; }));
    // His wolf as the offer shows it: the same race and level once it is the
    // player's.
    const int wolfRace = TradePets[TRADE_PARTNER][0].race, wolfLevel = TradePets[TRADE_PARTNER][0].level;
    const PetShown wolf = tradePetShown(TRADE_PARTNER, 0);
    clickControl(TRADE_C_CONFIRM);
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
    clickControl(TRADE_C_CLOSE);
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

} // namespace
