// The shop window end to end: counts set by its buttons and own items
// chosen from its bag grid, the confirmation, the one reply by mode, the
// refusals that send nothing, and every way the window closes, each one
// giving back the items it held.
#include "display_order.h"
#include "shop_window_fixture.h"

#include "base/action.h"
#include "ui/colour_text.h"
#include "ui/drag_drop.h"
#include "ui/item_popup.h"
#include "ui/window_set.h"

#include <functional>

namespace {

// Server window types, each opened together with the opener of its own kind. After a close the
// recorded type is expected to be -1, except when the server has recorded another window in the
// meantime.
enum {
    TYPE_BUY = 6,
    TYPE_SELL = 7,
    TYPE_APPRAISE = 20,
    TYPE_REPAIR = 22,
    TYPE_TRADE_IN = 28,
    TYPE_GIVE = 31,
};

// Each good is a name, an icon, a price and the number that fits one bag slot. The prices 10, 5, 7
// and 30 differ, so a total shows which rows were counted.
std::string fourGoods()
{
    return shopBuyText({{"Herb", 27001, 10, 10}, {"Bread", 27002, 5, 10}, {"Rope", 27003, 7, 10},
                        {"Lamp", 27004, 30, 10}});
}

TEST_F(ShopWindowTest, BuyConfirmedRepliesRecordAndCountPairsAndCloses)
{
    ASSERT_TRUE(openShop(TYPE_BUY, openShopBuy, fourGoods()));
    clickControl(SHOP_C_PLUS + 0);
    clickControl(SHOP_C_PLUS + 0);
    clickControl(SHOP_C_PLUS + 3);
    // The row's text is padded on the left to two places, hence the space before the 2.
    EXPECT_STREQ(ShopRows[0].count, " 2");
    // Two Herb at 10 and one Lamp at 30: 2 * 10 + 30 = 50.
    EXPECT_EQ(ShopState.total, 50);
    clickControl(SHOP_C_OK);
    ASSERT_TRUE(confirmationOn());
    EXPECT_TRUE(shopWindow()->flags & 0x02) << "the window stays put while the panel is on";
    EXPECT_EQ(ShopConfirm.entries[0].count, 2);
    // The panel lists the counted records without gaps: Lamp is record 3 but comes second, and the
    // entry after it stays hidden.
    EXPECT_STREQ(ShopConfirm.entries[1].name, "Lamp");
    EXPECT_FALSE(ShopConfirm.entries[2].shown);
    // The panel takes every mouse event: a plus under it does nothing.
    clickControl(SHOP_C_PLUS + 1);
    EXPECT_EQ(ShopItemRecord[1].count, 0);
    EXPECT_TRUE(sent.empty());
    standOn(SHOP_CELL_X + 1, SHOP_CELL_Y);   // the reply carries the cell of the moment
    answerYes();
    ASSERT_EQ(sent.size(), 1u);
    // The reply names records by their index in the server's list, so Lamp goes out as 3 and not
    // as its place on the panel. Records with a count of 0 are left out.
    EXPECT_EQ(sent[0], reply(0, "0\\z2\\z3\\z1"));
    pass();
    EXPECT_EQ(shopWindow(), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
}

TEST_F(ShopWindowTest, ConfirmationNoGoesBackToTheList)
{
    ASSERT_TRUE(openShop(TYPE_BUY, openShopBuy, fourGoods()));
    clickControl(SHOP_C_PLUS + 2);
    clickControl(SHOP_C_OK);
    ASSERT_TRUE(confirmationOn());
    answerNo();
    EXPECT_FALSE(confirmationOn());
    EXPECT_FALSE(shopWindow()->flags & 0x02);
    // The count of 1 set before the panel opened must survive the refusal, so one more plus gives
    // 2. This also shows that the window takes clicks again.
    clickControl(SHOP_C_PLUS + 2);
    EXPECT_EQ(ShopItemRecord[2].count, 2);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ShopWindowTest, BuyRefusalsAtOkSendNothing)
{
    // Each case can fail for one reason only. Two Crowns cost 3000000000, which a signed 32-bit
    // total cannot hold, while the bag has 20 free slots. In the other case 10 gold of 100 is
    // plenty, but 7 Herb take two slots of 5 and 3 Bread a third, with 2 free.
    const struct {
        const char* what;
        std::string text;
        int gold, freeSlots;
        int count0, count1;
        int state;
    } cases[] = {
        {"a total past 32 bits is above any gold", shopBuyText({{"Crown", 1, 1500000000, 5}}), 2000000000, 20, 2, 0,
         SHOP_MESSAGE_GROUP2},
        {"7 and 3 of 5 a slot need 3 slots", shopBuyText({{"Herb", 1, 1, 5}, {"Bread", 2, 1, 5}}), 100, 2, 7, 3,
         SHOP_MESSAGE_GROUP3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRecord.gold = c.gold;
        // The bag is emptied first, since items left by the case before would change the number of
        // free slots.
        memset(ItemRecord, 0, sizeof ItemRecord);
        for (int i = 0; i < SHOP_BAG_SLOTS - c.freeSlots; ++i)
            putShopBagItem(SHOP_BAG_FIRST + i, 1);
        ASSERT_TRUE(openShop(TYPE_BUY, openShopBuy, c.text));
        // The counts go straight into the records, past the plus buttons, so that the check made
        // at OK is what gets tested. The rows have to be refreshed afterwards to match.
        ShopItemRecord[0].count = c.count0;
        ShopItemRecord[1].count = c.count1;
        refreshShopRows();
        clickControl(SHOP_C_OK);
        EXPECT_FALSE(confirmationOn());
        EXPECT_EQ(ShopState.messageState, c.state);
        EXPECT_TRUE(sent.empty());
        // The next case needs a window of its own, so this one is closed and given a pass to go.
        requestWindowClose(WINDOW_SHOP_WINDOW);
        pass();
    }
    // With one more free slot the second case confirms.
    putShopBagItem(SHOP_BAG_FIRST, 1);
    memset(&ItemRecord[SHOP_BAG_FIRST], 0, sizeof ItemRecord[0] * 3);
    ASSERT_TRUE(openShop(TYPE_BUY, openShopBuy, cases[1].text));
    // The same counts as in the refused case, needing 2 + 1 = 3 slots.
    ShopItemRecord[0].count = 7;
    ShopItemRecord[1].count = 3;
    refreshShopRows();
    clickControl(SHOP_C_OK);
    EXPECT_TRUE(confirmationOn());
}

// Every stack's count in the bag grid lies over its own icon, on its own
// cell, the first counted one's too (the entry queued first on a layer is
// drawn on top).
TEST_F(ShopWindowTest, EveryBagCountIsDrawnOverItsIcon)
{
    // Icons the goods of the list do not show.
    putShopBagItem(9, 700, 5, 27005);
    // A stack of 0 between the two counted ones. It has no line in the table below, which lists
    // only the counts expected on screen, padded to three places.
    putShopBagItem(10, 701, 0, 27006);
    putShopBagItem(12, 702, 17, 27007);
    ASSERT_TRUE(openShop(TYPE_BUY, openShopBuy, fourGoods()));
    pass();
    const struct {
        const char* count;
        int icon;
    } stacks[] = {{"  5", 27005}, {" 17", 27007}};
    for (const auto& st : stacks)
        EXPECT_EQ(textOverSprite(st.count, st.icon), "");
}

// A colour code left by a text drawn before the window (an item popup's
// description, another window's line) does not colour the greeting.
TEST_F(ShopWindowTest, TheGreetingStartsInColourZeroWhateverCodeCameBefore)
{
    ASSERT_TRUE(openShop(TYPE_BUY, openShopBuy, fourGoods()));
    // Set after the window has opened and before the pass that draws it; set any earlier, the code
    // could be changed by the opening frames.
    CarriedTextColour = 4;
    pass();
    EXPECT_EQ(queuedTextColour("Welcome"), 0);
}

TEST_F(ShopWindowTest, SellChosenByDoubleClickRepliesBagSlotAndCount)
{
    // The grid starts at bag slot 8, so slots 9, 12 and 13 are its cells 1, 4 and 5, the ones
    // double-clicked below.
    putShopBagItem(9);
    putShopBagItem(12, 701, 5);
    putShopBagItem(13);
    ASSERT_TRUE(openShop(TYPE_SELL, openShopSell,
                         shopSellText({{"Gem", 9, 100, 1, 1}, {"Ore", 12, 3, 5, 5}, {"Junk", 13, 1, 1, 0}})));
    EXPECT_EQ(busySum(), MAX_ITEMS) << "every own slot is held while the shop is open";
    doubleClick(bagX(1), bagY(1));
    doubleClick(bagX(4), bagY(4));
    doubleClick(bagX(5), bagY(5));   // not sellable: refused
    // The chosen list holds record indexes in the order of choosing, not bag slots, and -1 marks a
    // free row. The refused Junk leaves the third row free.
    EXPECT_EQ(ShopState.chosenList[0], 0);
    EXPECT_EQ(ShopState.chosenList[1], 1);
    EXPECT_EQ(ShopState.chosenList[2], -1);
    EXPECT_EQ(ShopItemRecord[1].count, 5) << "an item of limit 5 comes in at 5";
    // One Gem at 100 and five Ore at 3: 100 + 15 = 115.
    EXPECT_EQ(ShopState.total, 115);
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
    clickControl(SHOP_C_OK);
    ASSERT_TRUE(confirmationOn());
    answerYes();
    ASSERT_EQ(sent.size(), 1u);
    // Unlike a buy reply, a sell reply names the bag slot: 9 and 12 here, where the record indexes
    // would be 0 and 1.
    EXPECT_EQ(sent[0], reply(0, "9\\z1\\z12\\z5"));
    pass();
    EXPECT_EQ(shopWindow(), nullptr);
    EXPECT_EQ(busySum(), 0);
}

// Twenty trade-in records of large counts (price 0: the plus buttons take
// a count that far): the reply goes escaped into at most 255 bytes in whole
// pairs of index and count, up to the first pair that would pass the cap
// and none after it.
TEST_F(ShopWindowTest, ALongTradeInListRepliesWholePairsWithinTheCap)
{
    // A pair costs the digits of its index and count plus two characters for the escaped separator
    // between them, and two more to join it to the pair before. With eight-digit counts that is 13
    // for records 1 to 9 and 14 from record 10 on.
    const int eight = 12345678, nine = 123456789;
    std::vector<int> fill(20, eight), split(20, eight), gap(20, eight);
    // The ninth digit makes the first pair 12 bytes: 12 + 9 * 13 + 9 * 14 = 255, the cap itself,
    // reached with record 18.
    fill[0] = nine;
    // The short count leaves 248 bytes after record 18. The separator and index 19 would still fit
    // at 252, but the count would bring it to 262, so the index must not go out alone.
    split[17] = 12;
    // Record 14 at six digits and records 15 to 17 at nine give 241 bytes. Record 18 needs 15
    // more, 256 in all, one past the cap.
    gap[14] = 123456;
    for (int i = 15; i < 19; ++i)
        gap[i] = nine;
    // This last pair needs only 7 bytes and would fit after 241, so it shows that the list stops
    // at the first pair that fails and does not skip it.
    gap[19] = 1;
    const struct {
        const char* what;
        std::vector<int> counts;   // of records 0 to 19
        int pairs;                 // the server receives
        size_t bytes;
    } cases[] = {
        {"nineteen pairs fill the cap exactly", fill, 19, 255},
        {"the twentieth pair would pass the cap after its index", split, 19, 248},
        {"a short last pair after one that did not fit stays out", gap, 18, 241},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        std::vector<ShopGood> goods;
        for (int i = 0; i < 20; ++i)
            goods.push_back({"Ore", 27001, 0, 1000000000});
        ASSERT_TRUE(openShop(TYPE_TRADE_IN, openShopTradeIn, shopTradeInText(710, "Shell", goods)));
        for (int i = 0; i < 20; ++i) {
            ShopItemRecord[i].count = c.counts[i];
            ShopItemRecord[i].held = 1;
        }
        refreshShopRows();
        clickControl(SHOP_C_OK);
        ASSERT_TRUE(confirmationOn());
        answerYes();
        std::string pairs;
        // The expected text is built from the case's own counts, and its size is checked against
        // the table, so a wrong sum in a case shows up before the reply is compared.
        for (int i = 0; i < c.pairs; ++i)
            pairs += (i > 0 ? "\\z" : "") + std::to_string(i) + "\\z" + std::to_string(c.counts[i]);
        EXPECT_EQ(pairs.size(), c.bytes);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], reply(0, pairs));
        pass();
        ASSERT_EQ(shopWindow(), nullptr);
    }
}

TEST_F(ShopWindowTest, AppraiseSelectAllTakesOfferedItemsInBagOrder)
{
    putShopBagItem(8);
    putShopBagItem(9);   // not listed: cannot be chosen
    putShopBagItem(10);
    putShopBagItem(11);
    ASSERT_TRUE(openShop(TYPE_APPRAISE, openShopAppraise,
                         shopChosenText({{"Cup", 8, 30}, {"Ring", 10, 40}, {"Vase", 11, 9999}})));
    PlayerRecord.gold = 100;
    // Cleared after the opening, on the record itself. The other two cost 30 + 40 = 70, within the
    // 100 gold.
    ShopItemRecord[2].eligible = 0;   // offered but not to be chosen
    clickControl(SHOP_C_SELECT_ALL);
    EXPECT_EQ(ShopState.chosenList[0], 0);
    EXPECT_EQ(ShopState.chosenList[1], 1);
    EXPECT_EQ(ShopState.chosenList[2], -1);
    // The mask has a bit for each bag cell, not for each record: slots 8 and 10 are cells 0 and 2,
    // so 0x1 + 0x4 = 0x5.
    EXPECT_EQ(ShopState.selectionMask, 0x5u);
    clickControl(SHOP_C_OK);
    answerYes();
    ASSERT_EQ(sent.size(), 1u);
    // An appraise reply carries bag slots alone, with no counts between them.
    EXPECT_EQ(sent[0], reply(0, "8\\z10"));
}

TEST_F(ShopWindowTest, RepairRefusedWithoutTheGold)
{
    PlayerRecord.gold = 10;
    putShopBagItem(8);
    ASSERT_TRUE(openShop(TYPE_REPAIR, openShopRepair, shopChosenText({{"Axe", 8, 40}})));
    doubleClick(bagX(0), bagY(0));
    clickControl(SHOP_C_OK);
    EXPECT_FALSE(confirmationOn());
    // The cost of 40 against 10 gold ends in the same message state as a purchase above the
    // player's gold.
    EXPECT_EQ(ShopState.messageState, SHOP_MESSAGE_GROUP2);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ShopWindowTest, GiveConfirmedAtZeroRepliesTheZero)
{
    ShopGiveText give;
    give.ownCount = 2;
    give.limitA = 10;
    ASSERT_TRUE(openShop(TYPE_GIVE, openShopGive, shopGiveTextOf(give)));
    // The sum shows the own count from the text at once, before anything is clicked.
    EXPECT_EQ(ShopState.chosenSum, 2);
    clickControl(SHOP_C_OK);
    ASSERT_TRUE(confirmationOn());
    answerYes();
    ASSERT_EQ(sent.size(), 1u);
    // No plus was clicked, so the count is 0. It is sent all the same, whereas a buy reply leaves
    // out records at 0.
    EXPECT_EQ(sent[0], reply(0, "1\\z0"));
    pass();
    EXPECT_EQ(busySum(), 0);
}

TEST_F(ShopWindowTest, ChosenRowDroppedOnAnotherSwapsAndOutsideIsRemoved)
{
    putShopBagItem(8);
    putShopBagItem(9);
    ASSERT_TRUE(openShop(TYPE_SELL, openShopSell, shopSellText({{"Gem", 8, 100}, {"Ore", 9, 3}})));
    doubleClick(bagX(0), bagY(0));
    doubleClick(bagX(1), bagY(1));
    ASSERT_EQ(ShopState.chosenList[0], 0);
    clickControl(SHOP_C_ICON + 0);   // picks the row up
    ASSERT_EQ(getDragKind(), SHOP_DRAG_KIND_ROW);
    clickControl(SHOP_C_ICON + 1);   // puts it down on the second row
    pass();
    EXPECT_EQ(ShopState.chosenList[0], 1);
    EXPECT_EQ(ShopState.chosenList[1], 0);
    EXPECT_EQ(DragDropState.dragState, DRAG_IDLE);
    // After the swap the second row holds Gem, record 0, so Gem is what gets picked up and dropped
    // outside.
    clickControl(SHOP_C_ICON + 1);
    clickScreen(600, 460);   // outside every window
    pass();
    EXPECT_EQ(ShopState.chosenList[1], -1);
    EXPECT_EQ(ShopItemRecord[0].count, 0);
    // Only Ore is left: bag slot 9 is cell 1, bit 0x2, and its price of 3 is the whole total.
    EXPECT_EQ(ShopState.selectionMask, 0x2u);
    EXPECT_EQ(ShopState.total, 3);
    doubleClick(cx(SHOP_C_ICON + 0), cy(SHOP_C_ICON + 0));
    pass();
    EXPECT_EQ(ShopState.chosenList[0], -1) << "a double click takes the row out";
    EXPECT_EQ(ShopState.selectionMask, 0u);
    EXPECT_EQ(ShopState.chosenSum, 0);
}

TEST_F(ShopWindowTest, EveryCloseGivesTheItemsBackAndOnlyCancelReplies)
{
    struct Path {
        const char* what;
        std::function<void(ShopWindowTest&)> close;
        std::string sent;   // empty: nothing
        int typeAfter;
    };
    // Each path only starts the close; the passes after it must finish it. The type of 5 has to
    // stay, because a closing window may not wipe out a type the server has recorded since.
    const Path paths[] = {
        {"cancel", [](ShopWindowTest& t) { t.clickControl(SHOP_C_CANCEL); }, "cancel", -1},
        {"close button", [](ShopWindowTest& t) { t.clickControl(SHOP_C_CLOSE); }, "", -1},
        {"walked two cells away", [](ShopWindowTest& t) { t.standOn(SHOP_CELL_X, SHOP_CELL_Y + 2); }, "", -1},
        {"the server recorded another window", [](ShopWindowTest&) { ServerWindowState.type = 5; }, "", 5},
        {"a group close", [](ShopWindowTest&) { closeWindowsByGroup(2); }, "", -1},
    };
    const struct {
        int type;
        int (*opener)(const char*);
        std::string text;
    } shops[] = {
        {TYPE_SELL, openShopSell, shopSellText({{"Gem", 9, 100}})},
        {TYPE_TRADE_IN, openShopTradeIn, shopTradeInText(700, "Log", {{"Plank", 1, 2, 5}})},
        {TYPE_REPAIR, openShopRepair, shopChosenText({{"Axe", 9, 40}})},
        {TYPE_BUY, openShopBuy, fourGoods()},
    };
    for (const auto& shop : shops) {
        for (const Path& path : paths) {
            SCOPED_TRACE(std::string(path.what) + " of type " + std::to_string(shop.type));
            // The path that walks away leaves the player two cells off, so each run starts by
            // putting him back.
            standOn(SHOP_CELL_X, SHOP_CELL_Y);
            sent.clear();
            ASSERT_TRUE(openShop(shop.type, shop.opener, shop.text));
            // Buying takes nothing from the bag and holds no slot. The other three types hold each
            // slot once.
            EXPECT_EQ(busySum(), shop.type == TYPE_BUY ? 0 : MAX_ITEMS);
            path.close(*this);
            pass();
            pass();
            EXPECT_EQ(shopWindow(), nullptr);
            EXPECT_EQ(busySum(), 0);
            EXPECT_EQ(ServerWindowState.type, path.typeAfter);
            if (path.sent.empty()) {
                EXPECT_TRUE(sent.empty());
            } else {
                ASSERT_EQ(sent.size(), 1u);
                // Cancel is told from a confirmed reply by its button value, 2 instead of 0, and
                // carries no text.
                EXPECT_EQ(sent[0], reply(2, ""));
            }
        }
    }
}

TEST_F(ShopWindowTest, TradeInCountsFollowTheWantedItemsCarried)
{
    putShopBagItem(8, 700, 3);
    putShopBagItem(9, 700, 3);
    ASSERT_TRUE(openShop(TYPE_TRADE_IN, openShopTradeIn, shopTradeInText(700, "Log", {{"Plank", 1, 2, 5}})));
    EXPECT_EQ(ShopState.wantedCarried, 6);
    EXPECT_STREQ(ShopTotalText, "         6");
    // A Plank costs 2 Logs and the two stacks make 6, so three clicks use them up and the fourth
    // is refused, leaving the count at 3.
    for (int i = 0; i < 4; ++i)
        clickControl(SHOP_C_PLUS + 0);
    EXPECT_EQ(ShopItemRecord[0].count, 3);
    EXPECT_EQ(ShopState.messageState, SHOP_MESSAGE_GROUP2) << "the fourth needs 8 of 6";
    EXPECT_STREQ(ShopSideTotalText, "         6");
    clickControl(SHOP_C_OK);
    answerYes();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], reply(0, "0\\z3"));
}

TEST_F(ShopWindowTest, HoveredRowsAndBagItemsShowTheirDescriptions)
{
    putShopBagItem(10);
    ASSERT_TRUE(openShop(TYPE_BUY, openShopBuy, fourGoods()));
    moveTo(cx(SHOP_C_ICON + 1), cy(SHOP_C_ICON + 1));
    pass();
    // The popup's key tells what it describes: a record of the list is its index added to a base
    // key, a bag item is its bare slot number, and the item of a give window has a key of its own.
    EXPECT_EQ(ItemPopupKey, ITEM_POPUP_SHOP_KEY + 1);
    onRightButtonDown(cx(SHOP_C_ICON + 1), cy(SHOP_C_ICON + 1));
    onRightButtonUp(cx(SHOP_C_ICON + 1), cy(SHOP_C_ICON + 1));
    pass();
    EXPECT_EQ(ShopState.popupPage, 1) << "a right click turns the page";
    moveTo(cx(SHOP_C_ICON + 2), cy(SHOP_C_ICON + 2));
    pass();
    EXPECT_EQ(ItemPopupKey, ITEM_POPUP_SHOP_KEY + 2);
    EXPECT_EQ(ShopState.popupPage, 0) << "another record starts on its first page";
    moveTo(bagX(2), bagY(2));
    pass();
    EXPECT_EQ(ItemPopupKey, 10);
    requestWindowClose(WINDOW_SHOP_WINDOW);
    pass();

    ShopGiveText give;
    give.ownCount = 1;
    ASSERT_TRUE(openShop(TYPE_GIVE, openShopGive, shopGiveTextOf(give)));
    moveTo(cx(SHOP_C_ICON), cy(SHOP_C_ICON));
    pass();
    EXPECT_EQ(ItemPopupKey, ITEM_POPUP_REQUESTED_KEY);
}

} // namespace

// A battle entry during the opening effect kills it and the window set's
// reset zeroes the busy counts: the next shop must hold the slots again,
// and its close must give back only what it took.
TEST_F(ShopWindowTest, AKilledOpeningEffectLeavesTheNextShopHoldingTheSlots)
{
    // The type, sequence and object are recorded by hand and the opener is called directly, with
    // no frames run, so the opening effect is still under way when it is killed.
    ServerWindowState.type = TYPE_SELL;
    ServerWindowState.sequence = SHOP_SEQUENCE;
    ServerWindowState.object = SHOP_OBJECT;
    ASSERT_EQ(openShopSell(shopSellText({{"Gem", 9, 100}}).c_str()), 1);
    // The slots are held from the opener's call on, before any window stands.
    EXPECT_EQ(busySum(), MAX_ITEMS);
    KillAllActions();
    openBattleWindows();
    EXPECT_EQ(busySum(), 0);
    pass();
    ASSERT_EQ(shopWindow(), nullptr) << "the killed effect opens nothing";

    // With a foreign hold on slot 8, a close that zeroed the counts instead of lowering each by
    // one would be noticed.
    raiseItemBusyCount(8);   // another window holds a slot
    ASSERT_TRUE(openShop(TYPE_SELL, openShopSell, shopSellText({{"Gem", 9, 100}})));
    EXPECT_EQ(busySum(), MAX_ITEMS + 1);
    clickControl(SHOP_C_CLOSE);
    pass();
    EXPECT_EQ(shopWindow(), nullptr);
    EXPECT_EQ(busySum(), 1);
    EXPECT_EQ(ItemBusyCount[8], 1) << "the other window's hold stays";
    lowerItemBusyCount(8);
}
