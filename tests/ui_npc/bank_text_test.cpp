// The bank text read into the bank's records: the full text, the partial
// kinds, refused first fields, rows and pets past the tables, description
// pages, and the bag column's copies.
#include "bank_texts.h"

#include "login_fixture.h"

#include "model/game_model.h"
#include "payload_builder.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/bank_mirror.h"
#include "ui_npc/bank_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using BankTextTest = LoginTest;

// Returns a reference into the live table, so each call sees what the latest parse or wrap wrote.
// The row is not checked against the table's size.
const StoredItemRecord& stored(int row)
{
    return BankColumns[BANK_STORED_COLUMN].rows[row];
}

// The count follows from the graphic, so rows get differing counts that a test can work out again:
// 26000 gives 2, and 26012 gives 0. A count of 0 does not make a row empty; a graphic of 0 does.
BankItemGroup item(int graphic, const std::string& name)
{
    BankItemGroup g;
    g.graphic = graphic;
    g.name = name;
    g.count = graphic % 7;
    return g;
}

// Only the name, level and techniques vary; the other values a test expects come from the group's
// defaults. The empty middle technique shows that an empty field keeps its place and does not pull
// "Howl" forward.
BankPetGroup pet(const std::string& name, int level)
{
    BankPetGroup g;
    g.name = name;
    g.level = level;
    g.techniques = {"Bite", "", "Howl"};
    return g;
}

TEST_F(BankTextTest, FullTextFillsEveryRowPetAndTheGold)
{
    std::vector<BankItemGroup> items;
    for (int r = 0; r < 20; ++r)
        items.push_back(item(r == 5 ? 0 : 26000 + r, "Item" + std::to_string(r)));
    items[2].flags = 0x100;
    items[2].secondName = "A very long second name";
    std::vector<BankPetGroup> pets = {pet("Rex", 12), pet("Gone", -1), pet(std::string(17, 'x'), 3)};
    std::string text = bankAllText(items, pets, 4321);
    // Fields are one more than their separators. The count pins the layout of the built text
    // before the parser is tried on it.
    int fields = 1;
    for (char c : text)
        fields += c == '|';
    ASSERT_EQ(fields, 287);
    // Leftovers of an earlier text are cleared.
    StoredPets[4].used = 1;
    BankColumns[BANK_STORED_COLUMN].rows[5].used = 1;

    EXPECT_EQ(parseBankText(text.c_str()), 1);
    for (int r = 0; r < 20; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(stored(r).used, r == 5 ? 0 : 1);
        if (r != 5) {
            EXPECT_EQ(stored(r).graphic, 26000 + r);
            EXPECT_EQ(stored(r).count, (26000 + r) % 7);
            EXPECT_EQ(stored(r).name, "Item" + std::to_string(r));
            EXPECT_STREQ(stored(r).description[0], "A stone.");
            EXPECT_EQ(stored(r).pageCount, 1);
        }
    }
    EXPECT_EQ(stored(2).flags, 0x100);
    EXPECT_STREQ(stored(2).secondName, "A very long second");   // cut to 18 bytes
    EXPECT_EQ(StoredPets[0].used, 1);
    EXPECT_STREQ(StoredPets[0].name, "Rex");
    EXPECT_EQ(StoredPets[0].level, 12);
    EXPECT_EQ(StoredPets[0].race, 1);
    EXPECT_EQ(StoredPets[0].maxLp, 120);
    EXPECT_EQ(StoredPets[0].stats[4], 15);
    EXPECT_EQ(StoredPets[0].loyalty, 70);
    EXPECT_EQ(StoredPets[0].extra, 3);
    EXPECT_STREQ(StoredPets[0].speciesName, "Wolf");
    EXPECT_EQ(StoredPets[0].graphic, 100500);
    EXPECT_EQ(StoredPets[0].values[0], 21);
    EXPECT_EQ(StoredPets[0].elements[3], 50);
    EXPECT_STREQ(StoredPets[0].techniques[0], "Bite");
    EXPECT_STREQ(StoredPets[0].techniques[1], "");
    EXPECT_STREQ(StoredPets[0].techniques[2], "Howl");
    // A level of -1 marks an empty pet place, even though the group carries the name "Gone".
    EXPECT_EQ(StoredPets[1].used, 0);
    // A 17-byte pet name is replaced as a whole, unlike the item's second name, which is cut. The
    // pet itself is kept.
    EXPECT_STREQ(StoredPets[2].name, "???");
    EXPECT_EQ(StoredPets[2].used, 1);
    EXPECT_EQ(StoredPets[4].used, 0);
    EXPECT_EQ(storedGold, 4321);
}

// The cases run one after another on the same tables and the records are checked only after the
// last, so a case that disturbed an earlier one's result would show too.
TEST_F(BankTextTest, PartialKindsChangeOnlyWhatTheyName)
{
    ASSERT_EQ(parseBankText(bankAllText({item(26001, "Old0"), item(26002, "Old1"), {}, item(26004, "Old3")},
                                        {pet("P0", 1), pet("P1", 2)}, 10)
                                .c_str()),
              1);
    struct Case {
        const char* what;
        std::string text;
    };
    // The group past the table comes first in its text: row 20 where rows end at 19, pet 5 where
    // pets end at 4. Its fields must still be read past, or the valid group behind it would be
    // lost.
    const Case cases[] = {
        {"gold", bankGoldText(5000)},
        {"row 3 and a row past the table", bankItemsText({{20, item(26099, "Past")}, {3, item(26100, "New3")}})},
        {"no rows", Payload().text("I").dec(-1).str()},
        {"pet 1 and a pet past the five", bankPetsText({{5, pet("Past", 9)}, {1, pet("NewP1", 7)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a full text gives 1. A partial text gives 0 even when it was applied, so the result
        // does not tell it from a refused one.
        EXPECT_EQ(parseBankText(c.text.c_str()), 0);
    }
    EXPECT_EQ(storedGold, 5000);
    EXPECT_STREQ(stored(0).name, "Old0");
    EXPECT_STREQ(stored(1).name, "Old1");
    EXPECT_STREQ(stored(3).name, "New3");
    EXPECT_EQ(stored(3).graphic, 26100);
    EXPECT_STREQ(StoredPets[0].name, "P0");
    EXPECT_STREQ(StoredPets[1].name, "NewP1");
    EXPECT_EQ(StoredPets[1].level, 7);
    // Nothing of the groups past the tables was written anywhere.
    for (int r = 0; r < BANK_ITEM_ROWS; ++r)
        EXPECT_STRNE(stored(r).name, "Past");
    for (int p = 0; p < BANK_PET_ROWS; ++p)
        EXPECT_STRNE(StoredPets[p].name, "Past");
}

TEST_F(BankTextTest, RefusedFirstFieldsChangeNothing)
{
    // Differs from the 5 in the texts, so a text taken by mistake would show in the gold.
    storedGold = 77;
    // The first field has to be exactly one accepted letter, in upper case, with a separator after
    // it: "G" alone fails for want of the separator, "GG|5" for its length and "g|5" for its case.
    const char* refused[] = {"", "G", "GG|5", "Z|5", "B|5", "|5", "g|5"};
    for (const char* t : refused) {
        SCOPED_TRACE(t);
        EXPECT_EQ(parseBankText(t), 0);
        EXPECT_EQ(storedGold, 77);
    }
    EXPECT_EQ(parseBankText(nullptr), 0);
}

TEST_F(BankTextTest, DescriptionPagesAndALastTextField)
{
    struct Case {
        int lines;
        int keptLines, pages;
    };
    // A page is 8 lines and a record holds 16, so 9 lines start a second page, and of 17 lines the
    // last is dropped and the pages stay at 2.
    const Case cases[] = {{0, 0, 0}, {8, 8, 1}, {9, 9, 2}, {17, 16, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string text;
        // Newlines go only between lines, so 8 lines hold 7 of them and none ends the text.
        for (int i = 0; i < c.lines; ++i)
            text += (i ? "\n" : "") + std::string("line ") + std::to_string(i);
        wrapStoredItemText(4, BANK_STORED_COLUMN, text.c_str());
        EXPECT_EQ(stored(4).pageCount, c.pages);
        for (int i = 0; i < BANK_DESCRIPTION_LINES; ++i)
            EXPECT_EQ(stored(4).description[i][0] != '\0', i < c.keptLines) << i;
    }
    // A line wider than 32 bytes wraps onto the next.
    wrapStoredItemText(4, BANK_STORED_COLUMN, std::string(40, 'w').c_str());
    EXPECT_EQ(strlen(stored(4).description[0]), 32u);
    EXPECT_STREQ(stored(4).description[1], "wwwwwwww");
    // A name field that ends the text is not taken, nor what follows it.
    EXPECT_EQ(parseBankText(Payload().text("I").dec(2).dec(26010).dec(4).dec(0).text("Cut").str().c_str()), 0);
    EXPECT_EQ(stored(2).used, 1);
    EXPECT_EQ(stored(2).count, 4);
    EXPECT_STREQ(stored(2).name, "");
    // Rows and columns outside the tables are ignored.
    wrapStoredItemText(20, 0, "x");
    wrapStoredItemText(0, 2, "x");
    wrapStoredItemText(-1, 0, "x");
}

TEST_F(BankTextTest, BagColumnCopiesAndSwaps)
{
    // Bag slots start at 8 in ItemRecord, so row 3 of the bag column mirrors slot 11.
    ItemRecordData& bag = ItemRecord[8 + 3];
    bag.used = 1;
    bag.graphic = 26050;
    bag.count = 9;
    bag.flags = 0x40;
    strcpy(bag.name, "Sealed");
    strcpy(bag.secondName, "Rune");
    strcpy(bag.description[1], "second line");
    bag.pageCount = 1;
    copyBagItemToStorage(BANK_BAG_COLUMN, 3);
    // A reference to the row itself, so the checks after the second copy read the new values.
    const StoredItemRecord& r = BankColumns[BANK_BAG_COLUMN].rows[3];
    EXPECT_EQ(r.used, 1);
    // The state comes from the item's flags: 0x40 gives -1 here, and flags of 0 give 0 after the
    // next copy.
    EXPECT_EQ(r.state, -1);
    EXPECT_EQ(r.graphic, 26050);
    EXPECT_EQ(r.count, 9);
    EXPECT_STREQ(r.name, "Sealed");
    EXPECT_STREQ(r.secondName, "Rune");
    EXPECT_STREQ(r.description[1], "second line");
    bag.flags = 0;
    bag.pageCount = 7;   // more pages than 16 lines hold
    copyBagItemToStorage(BANK_BAG_COLUMN, 3);
    EXPECT_EQ(r.state, 0);
    // The page count is limited to what the lines can hold, 16 / 8 = 2, so paging cannot run past
    // the description.
    EXPECT_EQ(r.pageCount, 2);
    // An empty bag slot clears the row; rows and columns outside are ignored.
    BankColumns[BANK_BAG_COLUMN].rows[4].used = 1;
    copyBagItemToStorage(BANK_BAG_COLUMN, 4);
    EXPECT_EQ(BankColumns[BANK_BAG_COLUMN].rows[4].used, 0);
    copyBagItemToStorage(BANK_BAG_COLUMN, 20);
    copyBagItemToStorage(BANK_BAG_COLUMN, -1);
    copyBagItemToStorage(2, 0);

    struct Swap {
        int a, b;
        bool swaps;
    };
    // The swap takes bag slot numbers, 8 to 27, where the copy above takes row numbers. Slots 3
    // and 28 lie just outside or below that range and are refused; 27 and 11 are rows 19 and 3.
    // The order matters: the third case moves "Sealed" to row 19, the fourth brings it back, and
    // the last moves it to row 5.
    const Swap swaps[] = {{3, 9, false}, {11, 28, false}, {27, 11, true}, {11, 27, true}, {11, 13, true}};
    for (const Swap& s : swaps) {
        SCOPED_TRACE(s.a * 100 + s.b);
        // Copied into a string, because the swap overwrites the name in place.
        std::string before = BankColumns[BANK_BAG_COLUMN].rows[3].name;
        swapStorageRows(BANK_BAG_COLUMN, s.a, s.b);
        std::string after = BankColumns[BANK_BAG_COLUMN].rows[3].name;
        if (!s.swaps)
            EXPECT_EQ(after, before);
        else   // row 3 trades places with an empty row
            EXPECT_EQ(after, before == "Sealed" ? "" : "Sealed");
    }
}

} // namespace
