// Reading the six shop texts: which records are taken, the limits, names
// and slots as stored, the NPC name and message groups in the shared
// server-text store, and the busy counts the item modes raise.
#include "shop_texts.h"

#include "model/game_model.h"
#include "plat_text.h"
#include "ui/window_requests.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/shop_openers.h"
#include "ui_npc/shop_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Counts used flags over the whole table because ShopState.recordCount is no substitute: after a
// sell text with two rows it is SHOP_RECORDS.
int usedRecords(void)
{
    int n = 0;
    for (const ShopItemRecordData& r : ShopItemRecord)
        n += r.used ? 1 : 0;
    return n;
}

// Returning a std::string makes the comparisons below compare text rather than pointers.
std::string row(int i)
{
    return serverTextRow(i);
}

void putBagItem(int slot, int id = 700, int count = 1)
{
    ItemRecordData& item = ItemRecord[slot];
    memset(&item, 0, sizeof item);
    item.used = 1;
    snprintf(item.name, sizeof item.name, "Bag%d", slot);
    item.value3 = id;
    item.count = count;
    item.graphic = 27000 + slot;
}

// One text with the number of records it must fill. The check runs after the common expectations,
// while the state of that read still stands.
struct TextCase {
    const char* what;
    int mode;
    std::string text;
    int records;
    std::function<void()> check;
};

TEST(ShopTexts, EachModeTakesItsRecordsAsLaidOut)
{
    std::vector<ShopGood> many;
    // One more than the 20 records a buy text may fill, so the last must be dropped.
    for (int i = 0; i < 21; ++i)
        many.push_back({"Good" + std::to_string(i), 27000 + i, 10 + i, 5});
    const std::string name28(28, 'n'), name29(29, 'n');
    const TextCase cases[] = {
        {"a name that is the text's last field is no record", SHOP_BUY,
         shopBuyText({{"Herb", 27001, 30, 10}}) + "|Second", 1, [] {
             EXPECT_STREQ(ShopItemRecord[0].name, "Herb");
             EXPECT_EQ(ShopItemRecord[0].price, 30);
             EXPECT_EQ(ShopItemRecord[0].limit, 10);
             EXPECT_STREQ(ShopItemRecord[0].description[0], "A good");
             EXPECT_EQ(ShopState.recordCount, 1);
         }},
        {"21 goods: the first 20", SHOP_BUY, shopBuyText(many), 20, [] {
             EXPECT_STREQ(ShopItemRecord[19].name, "Good19");
             EXPECT_EQ(ShopState.recordCount, 20);
         }},
        {"29 bytes of name become ???, 28 stay", SHOP_BUY,
         shopBuyText({{name29, 1, 1, 1}, {name28, 1, 1, 1, 0}}), 2, [&] {
             // A goods name that is too long is replaced whole, not cut as the trade-in's wanted
             // name is.
             EXPECT_STREQ(ShopItemRecord[0].name, "???");
             EXPECT_EQ(ShopItemRecord[1].name, name28);
             EXPECT_EQ(ShopItemRecord[1].eligible, 0);
         }},
        {"a sell limit byte of 0xFF reads -1 and stays sellable; 0x100 cannot be sold", SHOP_SELL,
         shopSellText({{"Sword", 9, 100, 1, 0x1FF}, {"Shield", 10, 100, 1, 0x100}}), 2, [] {
             // Only the low byte counts, read as signed: 0x1FF leaves 0xFF, which is -1, and 0x100
             // leaves 0. Any value but 0 keeps the item sellable.
             EXPECT_EQ(ShopItemRecord[0].limit, -1);
             EXPECT_NE(ShopItemRecord[0].eligible, 0);
             EXPECT_EQ(ShopItemRecord[1].limit, 0);
             EXPECT_EQ(ShopItemRecord[1].eligible, 0);
             // The map is indexed by bag slot minus 8 and holds a record index, so slot 9 is cell
             // 1. An item that cannot be sold is still mapped.
             EXPECT_EQ(ShopState.slotMap[1], 0);
             EXPECT_EQ(ShopState.slotMap[2], 1);
             EXPECT_EQ(ShopState.recordCount, SHOP_RECORDS);
         }},
        {"bag slots 3 and 40 are offered nowhere", SHOP_SELL,
         shopSellText({{"Odd", 3, 5}, {"Far", 40, 5}, {"Kept", 27, 5, 2, 4, 0x100, "Second"}}), 3, [] {
             // Cell 1 is included although slot 9 holds a bag item: sell mode gives an unlisted
             // item the same value as an empty cell, where appraise tells the two apart.
             for (int i = 0; i < SHOP_BAG_SLOTS - 1; ++i)
                 EXPECT_EQ(ShopState.slotMap[i], SHOP_SLOT_NONE) << i;
             // Slot 27 is the last bag cell, 27 - 8 = 19. Its record index is 2 because the two
             // rows with slots outside the bag still take records 0 and 1.
             EXPECT_EQ(ShopState.slotMap[19], 2);
             EXPECT_STREQ(ShopItemRecord[2].secondName, "Second");
             EXPECT_EQ(ShopItemRecord[2].held, 2);
             EXPECT_EQ(ShopItemRecord[2].flags, 0x100);
             for (int i = 0; i < SHOP_RECORDS; ++i)
                 EXPECT_EQ(ShopState.chosenList[i], -1);
         }},
        {"a trade-in limit of 0 counts as 1; the wanted name is cut to 28", SHOP_TRADE_IN,
         shopTradeInText(700, name29 + "x", {{"Plank", 27010, 3, 0}, {"Beam", 27011, 4, 6}}), 2, [&] {
             // The limit is the number of pieces a slot takes, and slots needed are found by
             // dividing by it, so 0 cannot stand.
             EXPECT_EQ(ShopItemRecord[0].limit, 1);
             EXPECT_EQ(ShopItemRecord[1].limit, 6);
             EXPECT_EQ(ShopItemRecord[1].price, 4);
             EXPECT_EQ(ShopItemRecord[0].eligible, 1);
             EXPECT_EQ(ShopState.wantedId, 700);
             EXPECT_EQ(std::string(ShopState.wantedName), name28);
         }},
        {"appraise: a bag item the server did not list maps to 20", SHOP_APPRAISE,
         shopChosenText({{"Ring", 8, 50}, {"Nowhere", 40, 50}}), 2, [] {
             EXPECT_EQ(ShopState.slotMap[0], 0);
             // Slot 9 holds an item the text does not name, while cell 2 is empty; they get
             // different marks.
             EXPECT_EQ(ShopState.slotMap[1], SHOP_SLOT_NOT_OFFERED);
             EXPECT_EQ(ShopState.slotMap[2], SHOP_SLOT_NONE);
             // The appraise text carries neither a limit nor any messages: the limit is set to 1
             // and the rows below come from the reader itself.
             EXPECT_EQ(ShopItemRecord[0].limit, 1);
             EXPECT_EQ(row(0), BIG5("歡迎光臨！"));
             EXPECT_EQ(row(1), BIG5("你要鑑定什麼物品呢？"));
             EXPECT_EQ(row(4), BIG5("你身上的錢不夠！"));
         }},
        {"repair has its own greeting", SHOP_REPAIR, shopChosenText({{"Axe", 12, 70}}), 1, [] {
             EXPECT_EQ(row(1), BIG5("你想修理什麼物品呢？"));
             EXPECT_EQ(ShopState.slotMap[4], 0);
         }},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetShopState();
        memset(ItemRecord, 0, sizeof ItemRecord);
        // The bag item must be in place before the text is read, because the slot map depends on
        // what the bag holds.
        putBagItem(9);
        readShopText(c.mode, c.text.c_str());
        EXPECT_EQ(ShopState.mode, c.mode);
        EXPECT_EQ(usedRecords(), c.records);
        c.check();
        releaseShopBusyCounts();
    }
}

TEST(ShopTexts, MessageGroupsLandInTheStoreAndUnfilledGroupsKeepTheirText)
{
    // Every row gets a known old text first, so a row the reader leaves alone can be told from one
    // it blanks.
    for (int i = 0; i < SERVER_TEXT_ROWS; ++i)
        snprintf(serverTextRow(i), SERVER_TEXT_LINE_SIZE, "old%d", i);
    const std::string longMessage = "abcdefghijklmnopqrstuvwxyz0123456789";   // 36 bytes: two rows
    readShopText(SHOP_BUY, shopBuyText({}, "AVeryLongMerchantName", {longMessage, "No gold", "No room"}).c_str());
    EXPECT_STREQ(serverTextTitle(), "AVeryLongMercha" "n");   // cut to 16 bytes
    // A group is four rows of up to 20 bytes. The 36 bytes fill row 0 and put 16 in row 1, and row
    // 2 is blanked rather than keeping its old text.
    EXPECT_EQ(row(0), "abcdefghijklmnopqrst");
    EXPECT_EQ(row(1), "uvwxyz0123456789");
    EXPECT_EQ(row(2), "");
    EXPECT_EQ(row(4), "No gold");
    EXPECT_EQ(row(8), "No room");
    EXPECT_EQ(row(12), "old12") << "group 4 is not the buy text's";
    EXPECT_EQ(row(16), "old16");
    EXPECT_EQ(shopMessageRow(SHOP_MESSAGE_GROUP3, 0), row(8));

    // Nothing is reset in between, so what this read does not write is still the buy text's.
    readShopText(SHOP_SELL, shopSellText({}, "Buyer", "Sell?").c_str());
    EXPECT_EQ(row(0), "Sell?");
    // The sell text has one message only; the second group is the reader's own wording.
    EXPECT_EQ(row(4), BIG5("　無法再持有"));
    EXPECT_EQ(row(5), BIG5("　更高的金額了"));
    EXPECT_EQ(row(6), "");
    EXPECT_EQ(row(8), "No room") << "group 3 keeps the buy text's";
    releaseShopBusyCounts();

    ShopGiveText give;
    give.variant = 1;
    give.unitValue = 25;
    give.wantedId = 701;
    give.ownCount = 4;
    give.limitA = 10;
    give.limitB = 3;
    ShopItemRecord[0].used = 1;   // the give text leaves the records alone
    readShopText(SHOP_GIVE, shopGiveTextOf(give).c_str());
    // Give sends four messages, so it also fills the group starting at row 12, which buy and sell
    // leave alone.
    EXPECT_EQ(row(12), "Poor");
    const ShopGiveBlockData& g = ShopState.give;
    EXPECT_STREQ(g.name, "Letter");
    EXPECT_STREQ(g.description[0], "What is asked for");
    EXPECT_EQ(g.giveVariant, 1);
    EXPECT_EQ(g.unitValue, 25);
    EXPECT_EQ(g.wantedId, 701);
    EXPECT_EQ(g.ownCount, 4);
    EXPECT_EQ(g.icon, 27005);
    EXPECT_EQ(g.limitA, 10);
    EXPECT_EQ(g.limitB, 3);
    EXPECT_EQ(ShopItemRecord[0].used, 1);
    releaseShopBusyCounts();
}

// Each text is read twice and released twice. The holds must not add up to 2, nor may the second
// release take a count below 0.
TEST(ShopTexts, ItemModesHoldEveryItemOnceAndBuyHoldsNone)
{
    const struct {
        int mode;
        std::string text;
        int held;
    } cases[] = {
        {SHOP_BUY, shopBuyText({{"Herb", 1, 1, 1}}), 0},
        {SHOP_SELL, shopSellText({{"Sword", 9, 1}}), 1},
        {SHOP_TRADE_IN, shopTradeInText(1, "Log", {{"Plank", 1, 1, 1}}), 1},
        {SHOP_GIVE, shopGiveTextOf({}), 1},
        {SHOP_APPRAISE, shopChosenText({{"Ring", 8, 1}}), 1},
        {SHOP_REPAIR, shopChosenText({{"Ring", 8, 1}}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        readShopText(c.mode, c.text.c_str());
        readShopText(c.mode, c.text.c_str());   // a second read takes nothing more
        // Slots are compared one by one, since a sum could hide one held twice beside one not
        // held.
        for (int slot = 0; slot < ITEM_SLOT_COUNT; ++slot)
            ASSERT_EQ(ItemBusyCount[slot], c.held) << slot;
        releaseShopBusyCounts();
        releaseShopBusyCounts();
        for (int slot = 0; slot < ITEM_SLOT_COUNT; ++slot)
            ASSERT_EQ(ItemBusyCount[slot], 0) << slot;
    }
}

TEST(ShopRows, NamesSplitOnCharactersAndShowHeldOrSecondName)
{
    // 19 bytes, then a double-byte character over bytes 20 and 21, then 3.
    const std::string split = std::string(19, 'a') + "\xA4\x40" + "bcd";
    // 24 single-byte characters, so the break falls at exactly 20 and leaves four.
    const std::string plain = std::string(24, 'z');
    resetShopState();
    readShopText(SHOP_BUY, shopBuyText({{split, 1, 1, 1}, {plain, 1, 1, 1, 0}}).c_str());
    refreshShopRows();
    // The first line stops at 19 bytes, since a 20th would be only the first half of the
    // double-byte character. The whole character moves to the second line.
    EXPECT_EQ(std::string(ShopRows[0].nameLine[0]), std::string(19, 'a'));
    EXPECT_EQ(std::string(ShopRows[0].nameLine[1]), "\xA4\x40" "bcd");
    EXPECT_EQ(std::string(ShopRows[1].nameLine[0]), std::string(20, 'z'));
    EXPECT_EQ(std::string(ShopRows[1].nameLine[1]), "zzzz");
    EXPECT_TRUE(ShopRows[1].noteOn) << "goods the player cannot equip are marked";
    EXPECT_EQ(ShopRows[1].noteColour, 4);
    EXPECT_FALSE(ShopRows[0].noteOn);
    // Only two goods were sent, so row 4 is an empty row.
    EXPECT_TRUE(ShopRows[4].buttonsOn) << "buy rows keep their buttons";

    // The second item differs by flag 0x100, which makes its row show the second name, without the
    // held count, in another colour.
    readShopText(SHOP_SELL, shopSellText({{"Gem", 9, 10, 3, 5}, {"Orb", 10, 10, 3, 5, 0x100, "Star"}}).c_str());
    // Sell rows show chosen items, so the list is filled by hand. This bypasses addShopChosenSlot,
    // which would have started the counts at their limits, and leaves them at 0.
    ShopState.chosenList[0] = 0;
    ShopState.chosenList[1] = 1;
    refreshShopRows();
    EXPECT_STREQ(ShopRows[0].nameLine[0], "Gem(3)");
    EXPECT_EQ(ShopRows[0].nameColour, 0);
    EXPECT_EQ(ShopRows[0].priceColour, 7) << "no count chosen yet";
    EXPECT_STREQ(ShopRows[1].nameLine[0], "Star");
    EXPECT_EQ(ShopRows[1].nameColour, 5);
    // The price is right-aligned in ten characters: eight spaces and two digits.
    EXPECT_STREQ(ShopRows[0].price, "        10");
    releaseShopBusyCounts();
}

} // namespace
