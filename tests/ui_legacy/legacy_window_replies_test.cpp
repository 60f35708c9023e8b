// Every text an older window answers the server with, as its window writes
// it: the formatted answer escaped once as one field. Each row sets up what
// the window's opener would fill, plays what the player does in the real
// windows under the harness (counts by the plus buttons, the list's OK, the
// confirmation's yes) and compares the bytes of the one line sent.
#include "legacy_bank_fixtures.h"
#include "legacy_harness.h"
#include "legacy_message_fixtures.h"
#include "legacy_shop_fixtures.h"

#include "sent_lines.h"

#include "base/options.h"
#include "field/own_walk.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui_legacy/legacy_bank_window.h"
#include "ui_legacy/legacy_message_windows.h"
#include "ui_legacy/legacy_shop_windows.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The server window a row answers: the one of the message fixtures (the
// exchange and give windows), of the shop fixtures, of the bank fixture, or
// none (the pet rename's KN for pet 0).
enum Answers { MESSAGE_WINDOW, SHOP_WINDOW, BANK_WINDOW, PET_RENAME };

// The shop lists' previous-page button sits 4 pixels right of the
// exchange list's.
const int ShopPreviousX = PreviousX + 4;

class LegacyWindowReplies;

struct ReplyRow {
    const char* window;
    const char* action;
    void (*play)(LegacyWindowReplies&);
    Answers answers;
    const char* text;   // what the server receives, before the line's own coding
};

void PrintTo(const ReplyRow& r, std::ostream* os)
{
    *os << r.window << ": " << r.action;
}

class LegacyWindowReplies : public LegacyHarness, public ::testing::WithParamInterface<ReplyRow> {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        // Records of earlier cases in this process would join the replies.
        memset(ShopItemRecord, 0, sizeof ShopItemRecord);
        memset(LegacyShop.appraise, 0, sizeof LegacyShop.appraise);
        memset(LegacyShop.repair, 0, sizeof LegacyShop.repair);
        memset(LegacyExchangeRecord, 0, sizeof LegacyExchangeRecord);
        memset(PetRecord, 0, sizeof PetRecord);
        fillBag(0);
        PlayerRecord.gold = 5000;
        mouseAt(0, 470);
    }

public:
    // A press at (x, y), one frame, the mouse left resting there.
    void press(int x, int y)
    {
        leftPress(x, y);
        frame();
        mouseAt(x, y);
    }
    void presses(int x, int y, int times)
    {
        for (int i = 0; i < times; ++i)
            press(x, y);
    }
    void doubleClick(int x, int y)
    {
        leftDouble(x, y);
        frame();
        mouseAt(x, y);
    }
    // An older shop list of the kind, its frame at (frameX, frameY): the
    // plus of each slot pressed as often as asked on the list's first page
    // (or on its second one after the previous button), then OK and yes.
    void shopList(int kind, int confirmKind, int frameX, int frameY, const std::vector<int>& firstPage,
                  const std::vector<int>& secondPage)
    {
        ASSERT_TRUE(openKind(kind));
        for (int slot = 0; slot < (int)firstPage.size(); ++slot)
            presses(frameX + plusX(slot), frameY + buttonY(slot), firstPage[slot]);
        if (!secondPage.empty())
            press(frameX + ShopPreviousX, frameY + PageY);
        for (int slot = 0; slot < (int)secondPage.size(); ++slot)
            presses(frameX + plusX(slot), frameY + buttonY(slot), secondPage[slot]);
        press(frameX + OkX, frameY + OkY);
        ASSERT_TRUE(readies(confirmKind));
        takeReceived();
        press(200, 36 + 334 + 5);
    }
};

const ReplyRow Rows[] = {
    {"exchange confirmation, kind 76", "two of offer 3, five of offer 12 on the second page, OK, yes",
     [](LegacyWindowReplies& t) {
         openLegacyTestWindow(28, 0);
         fillLegacyStore({"Crafter", "Pick what you", "want."});
         setLegacyWanted("Shell");
         LegacyExchangeState = LegacyExchangeStateData{0, 2, -1, 0, 0, 0, 0, LEGACY_TEST_FIGURE};
         putLegacyStack(8, 50);
         putLegacyOffer(3, "Lamp", 27001, 2);
         putLegacyOffer(7, "Rope", 27002, 1);
         putLegacyOffer(12, "Kite", 27003, 3);
         ASSERT_TRUE(t.openKind(75));
         t.presses(plusX(3), buttonY(3), 2);
         t.press(NextX, PageY);
         t.presses(plusX(2), buttonY(2), 5);
         t.press(OkX, OkY);
         ASSERT_TRUE(t.readies(76));
         t.takeReceived();
         t.press(200, 36 + 334 + 8);
     },
     MESSAGE_WINDOW, "3\\z2\\z12\\z5"},
    {"give confirmation, kind 85", "receive three, OK, yes",
     [](LegacyWindowReplies& t) {
         openLegacyTestWindow(31, 0);
         LegacyGiveState = LegacyGiveStateData{0, 0, LEGACY_TEST_FIGURE};
         readLegacyGiveText(1, 10, 9, 0, 9);
         PlayerRecord.gold = 1000;
         ShopState.give.giveCount = 0;
         ASSERT_TRUE(t.openKind(84));
         t.presses(plusX(0), buttonY(0), 3);
         t.press(OkX, OkY);
         ASSERT_TRUE(t.readies(85));
         t.takeReceived();
         t.press(240, 318);
     },
     MESSAGE_WINDOW, "1\\z3"},
    {"buy confirmation, kind 65", "two of goods 0 and 3, one of good 12 on the second page, OK, yes",
     [](LegacyWindowReplies& t) {
         openShopServerWindow(5, 0);
         putShopGood(0, "Bread", 27001, 20, 5, 1);
         putShopGood(3, "Sword", 27003, 900, 1, 0);
         putShopGood(12, "Milk", 27002, 15, 5, 1);
         setListPages(LEGACY_LIST_BUY, 2);
         t.shopList(63, 65, 0, 0, {2, 0, 0, 2}, {0, 0, 1});
     },
     SHOP_WINDOW, "0\\z2\\z3\\z2\\z12\\z1"},
    {"sell confirmation, kind 66", "one of item 1 (bag slot 17) and of item 5 (bag slot 9), OK, yes",
     [](LegacyWindowReplies& t) {
         openShopServerWindow(5, 0);
         putSellItem(1, "Shield", 27002, 40, 17, 2, 1);
         putSellItem(5, "Ring", 27001, 10, 9, 2, 1);
         t.shopList(64, 66, 0, 0, {0, 1, 0, 0, 0, 1}, {});
     },
     SHOP_WINDOW, "17\\z1\\z9\\z1"},
    {"appraise confirmation, kind 69", "item 2 (bag slot 14), OK, yes",
     [](LegacyWindowReplies& t) {
         openShopServerWindow(5, 0);
         putServiceRecord(LEGACY_LIST_APPRAISE, 2, "Gem", 27001, 30, 14);
         t.shopList(68, 69, 32, 12, {0, 0, 1}, {});
     },
     SHOP_WINDOW, "14"},
    {"repair confirmation, kind 71", "item 6 (bag slot 11), OK, yes",
     [](LegacyWindowReplies& t) {
         openShopServerWindow(5, 0);
         putServiceRecord(LEGACY_LIST_REPAIR, 6, "Helm", 27003, 60, 11);
         t.shopList(70, 71, 32, 12, {0, 0, 0, 0, 0, 0, 1}, {});
     },
     SHOP_WINDOW, "11"},
    // The services' texts with more than one item, where the escape shows.
    {"appraise confirmation, kind 69", "items 2 (bag slot 14) and 5 (bag slot 16), OK, yes",
     [](LegacyWindowReplies& t) {
         openShopServerWindow(5, 0);
         putServiceRecord(LEGACY_LIST_APPRAISE, 2, "Gem", 27001, 30, 14);
         putServiceRecord(LEGACY_LIST_APPRAISE, 5, "Cup", 27002, 30, 16);
         t.shopList(68, 69, 32, 12, {0, 0, 1, 0, 0, 1}, {});
     },
     SHOP_WINDOW, "14\\z16"},
    {"repair confirmation, kind 71", "items 1 (bag slot 15) and 6 (bag slot 11), OK, yes",
     [](LegacyWindowReplies& t) {
         openShopServerWindow(5, 0);
         putServiceRecord(LEGACY_LIST_REPAIR, 1, "Axe", 27001, 60, 15);
         putServiceRecord(LEGACY_LIST_REPAIR, 6, "Helm", 27003, 60, 11);
         t.shopList(70, 71, 32, 12, {0, 1, 0, 0, 0, 0, 1}, {});
     },
     SHOP_WINDOW, "15\\z11"},
    {"bank, kind 72", "stored items 0 and 2, own pet 4, withdraw 500, OK",
     [](LegacyWindowReplies& t) {
         resetBankFixture();
         PlayerRecord.gold = 100;
         PlayerRecord.level = 5;
         ItemMoveSetting = 0;
         storedGold = 800;
         fillBankRows(BANK_STORED_COLUMN, 3);
         putBankPet(BANK_BAG_COLUMN, 4, "Mine", 5, 0);
         LegacyBankState.page = LEGACY_BANK_ITEMS_PAGE;
         ASSERT_TRUE(t.openKind(LEGACY_BANK_KIND));
         t.doubleClick(bankCellX(0, 0), bankCellY(0));
         t.doubleClick(bankCellX(0, 2), bankCellY(2));
         t.press(bankPageX(LEGACY_BANK_PETS_PAGE), bankPageY());
         t.doubleClick(bankPetX(1), bankPetY(4));
         t.press(bankPageX(LEGACY_BANK_WITHDRAW_PAGE), bankPageY());
         t.press(bankX(54 + 10), bankY(198 + 10));   // 5
         t.presses(bankX(54 + 10), bankY(222 + 10), 2);   // 0, 0
         t.press(bankX(141), bankY(276));   // set
         t.takeReceived();
         t.press(bankX(167), bankY(345));
     },
     BANK_WINDOW, "5\\z0\\z0\\z16\\z500\\z0"},
    {"pet rename, kind 22", "type a|b\\c as the name of an unnamed pet, OK",
     [](LegacyWindowReplies& t) {
         t.putPet(0, "", "Wolf", 12, 1);
         fillPetOrderKeys();
         chosenPetSlot = 0;
         ASSERT_TRUE(t.openKind(22));
         t.frame();
         ASSERT_NE(FocusedTextBox, nullptr);
         insertTextInputString("a|b\\c");
         t.takeReceived();
         t.press(50 + 40, 162 + 10);
     },
     PET_RENAME, "a\\zb\\yc"},
};

std::string expectedLine(Answers answers, const char* text)
{
    const int x = WalkState.playerX, y = WalkState.playerY;
    switch (answers) {
    case MESSAGE_WINDOW:
        return sentLine("WN", {x, y, LEGACY_TEST_SEQUENCE, LEGACY_TEST_OBJECT, 0}) + formatStringArg(text);
    case SHOP_WINDOW:
        return sentLine("WN", {x, y, SHOP_FIXTURE_SEQUENCE, SHOP_FIXTURE_OBJECT, 0}) + formatStringArg(text);
    case BANK_WINDOW:
        return sentLine("WN", {x, y, BANK_FIXTURE_SEQUENCE, BANK_FIXTURE_OBJECT, 0}) + formatStringArg(text);
    case PET_RENAME: return sentLine("KN", {0}) + formatStringArg(text);
    }
    return "";
}

TEST_P(LegacyWindowReplies, SendsTheTextItsWindowWrites)
{
    const ReplyRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(row.play(*this));
    EXPECT_EQ(takeReceived(), std::vector<std::string>{expectedLine(row.answers, row.text)});
    frame();
    if (row.answers != PET_RENAME) {
        EXPECT_EQ(ServerWindowState.type, -1) << "the answer ends the server window";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LegacyWindowReplies, ::testing::ValuesIn(Rows));

} // namespace
