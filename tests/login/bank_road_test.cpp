// The demo's banker from end to end, headless, against the demo script's
// own rules: the player on the start cell right-clicks the banker, the bank
// opens after its effect, and by double clicks, the pet tab and the gold
// pads stores and withdraws an item, a pet and gold; the server answers each
// reply with the updates and partial bank texts. The player then walks
// away (the bank's "C"), and a second bank is replaced by a forced-close
// shop while its effect still runs: no bank opens and nothing is answered.
#include "bank_texts.h"
#include "client_road.h"
#include "demo_script.h"
#include "pet_shown.h"

#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/map_banner.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/bank_text.h"
#include "ui_npc/bank_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

enum {
    BANKER = 1012,
    BANKER_X = 19,
    BANKER_Y = 15,
    START_X = 20,
    START_Y = 15,
    BANK_SEQUENCE = 230,
};

class BankRoad : public ClientRoad {
protected:
    void enterAndShowBanker()
    {
        ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
        std::string show = demoRuleActions("after ", "b62(1012)");
        ASSERT_FALSE(show.empty()) << "the demo script shows the banker";
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(show));
        // The herbs and potions the demo puts in bag slots 8 and 9 with it.
        std::string goods = demoRuleActions("after ", "send I fields(8, ");
        ASSERT_FALSE(goods.empty());
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(goods));
        ASSERT_TRUE(runUntil([] {
            return getCharacterAction(BANKER) != nullptr && ItemRecord[8].used && ItemRecord[9].used &&
                   ItemRecord[11].used;
        }));
        ASSERT_EQ(WalkState.playerX, START_X);
        ASSERT_EQ(WalkState.playerY, START_Y);
    }
    void rightClickBanker()
    {
        size_t before = receivedNamed("PI").size();
        float sx, sy;
        worldToScreen((float)(BANKER_X * 64), (float)(BANKER_Y * 64), &sx, &sy);
        script("at 600 rclick " + std::to_string((int)sx) + " " + std::to_string((int)sy) + "\n");
        ASSERT_TRUE(runUntil([&] { return receivedNamed("PI").size() > before; }));
        EXPECT_EQ(receivedNamed("PI").back().ints,
                  (std::vector<int32_t>{START_X, START_Y, directionBetween(START_X, START_Y, BANKER_X, BANKER_Y)}));
    }
    static WindowInstance* bank() { return findOpenWindow(WINDOW_BANK_WINDOW); }
    static std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }
    // A click, then a double click on the screen point; waits for the
    // reply count to reach `replies` and then for `done`.
    void doubleClick(int x, int y, size_t replies, const std::function<bool()>& done)
    {
        script("at 20 move " + at(x, y) + "at 60 click " + at(x, y) + "at 100 dblclick " + at(x, y));
        ASSERT_TRUE(runUntil([&] { return receivedNamed("WN").size() >= replies; })) << "no reply " << replies;
        ASSERT_TRUE(runUntil([&] { return done() || receivedNamed("WN").size() > replies; }))
            << "the server's answer to reply " << replies;
        ASSERT_TRUE(done()) << "reply " << replies << ": " << receivedNamed("WN").back().texts[5];
    }
    void click(int x, int y)
    {
        script("at 20 move " + at(x, y) + "at 60 click " + at(x, y));
        runFrames(12);
    }
    // The records the demo's bank text filled are the ones the same bank
    // written by the payload builder gives.
    void expectDemoBankRecords()
    {
        BankColumn column = BankColumns[BANK_STORED_COLUMN];
        StoredPetRecord pets[BANK_PET_ROWS];
        memcpy(pets, StoredPets, sizeof pets);
        int gold = storedGold;
        BankItemGroup ring;
        ring.graphic = 27004;
        ring.count = 0;
        ring.name = BIG5("銅戒指");
        ring.description = BIG5("一枚刻著花紋的銅戒指。");
        BankPetGroup dog;
        dog.name = BIG5("老狗");
        dog.level = 8;
        dog.race = 1;
        dog.maxLp = 80;
        dog.maxFp = 30;
        const int stats[5] = {7, 8, 9, 10, 11}, values[5] = {120, 95, 80, 60, 40}, elements[4] = {0, 30, 0, 20};
        memcpy(dog.stats, stats, sizeof stats);
        memcpy(dog.values, values, sizeof values);
        memcpy(dog.elements, elements, sizeof elements);
        dog.loyalty = 90;
        dog.extra = 2;
        dog.speciesName = BIG5("狗");
        dog.graphic = 100300;
        dog.techniques = {BIG5("吠叫"), BIG5("撲咬")};
        BankPetGroup none;
        none.race = 0;
        ASSERT_EQ(parseBankText(bankAllText({ring}, {dog, none, none, none, none}, 5000).c_str()), 1);
        EXPECT_EQ(memcmp(&column, &BankColumns[BANK_STORED_COLUMN], sizeof column), 0);
        for (int p = 0; p < BANK_PET_ROWS; ++p)
            EXPECT_EQ(memcmp(&pets[p], &StoredPets[p], sizeof pets[p]), 0) << p;
        EXPECT_EQ(gold, storedGold);
    }
    // Window-relative points of the bank.
    int wx(int x) { return bank()->x + x; }
    int wy(int y) { return bank()->y + y; }
    int ownCellX(int cell) { return wx(286 + (cell % 5) * 50 + 13 + 24); }
    int storedCellX(int cell) { return wx(14 + (cell % 5) * 50 + 13 + 24); }
    int cellY(int cell) { return wy(27 + (cell / 5) * 52 + 26 + 24); }
    // The pad keys of a pad control, typed one click each, then OK.
    void typeOnPad(int pad, const std::string& digits, size_t replies, const std::function<bool()>& done)
    {
        ControlInstance* c = windowControl(bank(), pad);
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->active, 1);
        int px = wx(c->x), py = wy(c->y);
        for (char d : digits) {
            int k = d - '0';
            int x = k == 0 ? 10 : 10 + 24 * ((k - 1) % 3), y = k == 0 ? 67 : 47 - 20 * ((k - 1) / 3);
            click(px + x, py + y);
        }
        ASSERT_EQ(c->value, std::stoi(digits));
        script("at 20 move " + at(px + 58, py + 67) + "at 60 click " + at(px + 58, py + 67));
        ASSERT_TRUE(runUntil([&] { return receivedNamed("WN").size() >= replies; }));
        ASSERT_TRUE(runUntil(done));
    }
};

TEST_F(BankRoad, StoresAndWithdrawsItemsPetsAndGoldThenWalksAwayAndLosesASecondBankToAShop)
{
    ASSERT_NO_FATAL_FAILURE(enterAndShowBanker());
    ASSERT_EQ(PlayerRecord.gold, 1000);

    ASSERT_NO_FATAL_FAILURE(rightClickBanker());
    ASSERT_TRUE(runUntil([] { return ServerWindowState.type == 23 && isServerWindowOpening(WINDOW_BANK_WINDOW); }));
    EXPECT_EQ(bank(), nullptr) << "the bank waits for its effect";
    ASSERT_TRUE(runUntil([] { return bank() != nullptr; }));
    runFrames(3);
    EXPECT_EQ(BankWindowState.sequence, BANK_SEQUENCE);
    EXPECT_EQ(BankWindowState.object, BANKER);
    EXPECT_EQ(storedGold, 5000);
    EXPECT_STREQ(BankColumns[BANK_STORED_COLUMN].rows[0].name, BIG5("銅戒指"));
    EXPECT_STREQ(StoredPets[0].name, BIG5("老狗"));
    ASSERT_NO_FATAL_FAILURE(expectDemoBankRecords());

    // Items: the shield (bag slot 11, cell 3) in, the ring out, the shield out.
    ASSERT_NO_FATAL_FAILURE(doubleClick(ownCellX(3), cellY(3), 1, [] {
        return !ItemRecord[11].used && BankColumns[BANK_STORED_COLUMN].rows[1].used;
    }));
    ASSERT_NO_FATAL_FAILURE(doubleClick(storedCellX(0), cellY(0), 2, [] {
        return ItemRecord[10].used && !BankColumns[BANK_STORED_COLUMN].rows[0].used;
    }));
    ASSERT_NO_FATAL_FAILURE(doubleClick(storedCellX(1), cellY(1), 3, [] {
        return ItemRecord[11].used && !BankColumns[BANK_STORED_COLUMN].rows[1].used;
    }));

    // Pets: the wolf pup in, the old dog out, the wolf pup out. Each keeps
    // its race, level, values, elements and techniques on both sides of the
    // bank.
    click(wx(383 + 40), wy(271));
    const int pupRace = PetRecord[0].species, pupLevel = PetRecord[0].level;
    const int dogRace = StoredPets[0].race, dogLevel = StoredPets[0].level;
    const PetShown pup = ownPetShown(0), dog = storedPetShown(0);
    ASSERT_NO_FATAL_FAILURE(doubleClick(wx(297 + 120), wy(53 + 35), 4, [] {
        return !PetRecord[0].present && StoredPets[1].used;
    }));
    EXPECT_EQ(StoredPets[1].race, pupRace) << "the stored wolf pup's race";
    EXPECT_EQ(StoredPets[1].level, pupLevel) << "the stored wolf pup's level";
    EXPECT_EQ(storedPetShown(1), pup) << "the stored wolf pup's page";
    ASSERT_NO_FATAL_FAILURE(doubleClick(wx(25 + 120), wy(53 + 35), 5, [] {
        return PetRecord[0].present && !StoredPets[0].used;
    }));
    EXPECT_STREQ(PetRecord[0].ownName, BIG5("老狗"));
    EXPECT_EQ(PetRecord[0].species, dogRace) << "the old dog's race out of the bank";
    EXPECT_EQ(PetRecord[0].level, dogLevel) << "the old dog's level out of the bank";
    // The dog's values and techniques come in the lines after its record.
    EXPECT_TRUE(runUntil([&] { return ownPetShown(0) == dog; }));
    EXPECT_EQ(ownPetShown(0), dog) << "the old dog out of the bank";
    ASSERT_NO_FATAL_FAILURE(doubleClick(wx(25 + 120), wy(122 + 35), 6, [] {
        return PetRecord[1].present && !StoredPets[1].used;
    }));
    EXPECT_EQ(PetRecord[1].species, pupRace) << "the wolf pup's race out of the bank";
    EXPECT_EQ(PetRecord[1].level, pupLevel) << "the wolf pup's level out of the bank";
    EXPECT_TRUE(runUntil([&] { return ownPetShown(1) == pup; }));
    EXPECT_EQ(ownPetShown(1), pup) << "the wolf pup out of the bank";

    // Gold: 100 in through the deposit pad, 100 out through the withdraw pad.
    click(wx(469 + 40), wy(271));
    ASSERT_NO_FATAL_FAILURE(typeOnPad(BANK_C_DEPOSIT_PAD, "100", 7, [] {
        return PlayerRecord.gold == 900 && storedGold == 5100;
    }));
    click(wx(197 + 40), wy(271));
    ASSERT_NO_FATAL_FAILURE(typeOnPad(BANK_C_WITHDRAW_PAD, "100", 8, [] {
        return PlayerRecord.gold == 1000 && storedGold == 5000;
    }));

    // A walk to a cell whose point lies outside the window: the bank closes
    // on the way and says "C".
    int targetX = 0, targetY = 0;
    float sx = 0, sy = 0;
    for (int d = 2; d <= 8 && targetX == 0; ++d)
        for (int k = 0; k < 4 && targetX == 0; ++k) {
            const int dx[4] = {d, -d, 0, 0}, dy[4] = {0, 0, d, -d};
            worldToScreen((float)((START_X + dx[k]) * 64), (float)((START_Y + dy[k]) * 64), &sx, &sy);
            bool outside = sx < wx(0) || sx >= wx(567) || sy < wy(0) || sy >= wy(339);
            if (outside && sx >= 0 && sx < 640 && sy >= 0 && sy < 480) {
                targetX = START_X + dx[k];
                targetY = START_Y + dy[k];
            }
        }
    ASSERT_NE(targetX, 0) << "no cell outside the bank on the screen";
    script("at 20 move " + at((int)sx, (int)sy) + "at 600 click " + at((int)sx, (int)sy));
    ASSERT_TRUE(runUntil([] { return bank() == nullptr && ServerWindowState.type == -1; }));
    ASSERT_TRUE(runUntil([&] { return receivedNamed("WN").size() >= 9; }));
    // The rest of the walk ends here, so that the shop below is not left by
    // it on a machine whose server thread lets more frames pass.
    ASSERT_TRUE(runUntil(standingStill));
    EXPECT_TRUE(WalkState.playerX != START_X || WalkState.playerY != START_Y);
    EXPECT_LE(abs(WalkState.playerX - START_X) + abs(WalkState.playerY - START_Y),
              abs(targetX - START_X) + abs(targetY - START_Y));

    const std::vector<std::string> texts = {"I\\z11\\z101\\z-1", "I\\z100\\z10\\z-1", "I\\z101\\z11\\z-1",
                                            "P\\z0\\z101",       "P\\z100\\z0",       "P\\z101\\z1",
                                            "G\\z100",           "D\\z100",           "C"};
    std::vector<ReceivedCall> got = receivedNamed("WN");
    ASSERT_EQ(got.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].ints[2], BANK_SEQUENCE);
        EXPECT_EQ(got[i].ints[3], BANKER);
        EXPECT_EQ(got[i].ints[4], 0);
        EXPECT_EQ(got[i].texts[5], texts[i]);
    }

    // A second bank from the server, and while its effect still runs a
    // forced close to the merchant's shop: the shop stays, no bank opens
    // and the client answers nothing.
    std::string bankText = demoRuleActions("on PI 20 15 6");
    ASSERT_FALSE(bankText.empty());
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(bankText));
    ASSERT_TRUE(runUntil([] { return isServerWindowOpening(WINDOW_BANK_WINDOW) != 0; }));
    std::string shop = demoRuleActions("on WN * * 105 1007 0 \"1\"");
    size_t sequence = shop.find(" 110 1007 ");
    ASSERT_NE(sequence, std::string::npos) << shop;
    shop.replace(sequence, 10, " 326 1007 ");
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(shop));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_SHOP_WINDOW) != nullptr; }));
    runFrames(BANK_EFFECT_FRAMES + 5);
    EXPECT_EQ(bank(), nullptr);
    EXPECT_NE(findOpenWindow(WINDOW_SHOP_WINDOW), nullptr);
    EXPECT_EQ(ServerWindowState.type, 6);
    EXPECT_EQ(receivedNamed("WN").size(), texts.size());
}

} // namespace
