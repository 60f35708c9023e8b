// The game model: its reset, lists, orders, item slot exchange, character
// slots and graphic conversions.
#include "base/action.h"
#include "base/settings.h"
#include "base/stand_in_calls.h"
#include "input/chat_bar.h"
#include "login/character_select.h"
#include "model/character_slots.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "model/own_character.h"
#include "plat_text.h"
#include "sound/bgm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The records are dirtied first and read back after a single resetGameModel call. Rows 27 and 14
// are the last of the item and skill tables, so a reset loop that stops short of the end fails
// here.
TEST(GameModel, TheResetEmptiesTheModelAndKeepsWhatTheNextGameNeeds)
{
    PlayerRecord.gold = 900;
    strcpy(PlayerRecord.name, "old");
    PlayerRecord.shownValue = 4;
    ItemRecord[27].used = 1;
    PetRecord[4].present = 1;
    SkillRecord[14].level = 3;
    SkillRecord[2].recipes[55].id = 7;
    SkillRecord[2].recipes[0].materials[4].id = 9;
    SkillRecord[2].recipeMode = 2;
    strcpy(jobName, "smith");
    AddressCard[59].used = 1;
    PetOrderKeys[4].used = 1;
    PartyMember[4].used = 1;
    PartyMember[4].objectId = 77;
    partyActive = 1;
    TitleRecord[47].id = 3;
    GuildInfo.familyId = 12;
    CharacterSlot[1].characterNumber = 5;
    // Static storage keeps the address valid after the test returns, since the global pointer may
    // outlive this scope if the reset fails to clear it.
    static Action own;
    ownCharacterAction = &own;
    // With slot 1 entered, the chat colour comes from offset 1 of its settings block but the music
    // request from offset 2, so one offset does not serve both. Slot and settings have to be in
    // place before the reset, which reads them.
    CurrentCharacterSlot = 1;
    chosenFaceGraphic = 241405;
    SettingsRecord[SETTINGS_CHAT_COLOUR + 1] = 5;
    SettingsRecord[SETTINGS_BGM_REQUEST + 2] = 12;

    resetGameModel();

    EXPECT_EQ(PlayerRecord.gold, 0);
    EXPECT_STREQ(PlayerRecord.name, "");
    EXPECT_EQ(PlayerRecord.shownValue, 0);
    // A plain clear would leave 0 here, so the reset has to fill in chosenFaceGraphic after it has
    // emptied the record.
    EXPECT_EQ(PlayerRecord.faceGraphic, 241405) << "the face of the slot entered";
    EXPECT_EQ(ItemRecord[27].used, 0);
    EXPECT_EQ(PetRecord[4].present, 0);
    EXPECT_EQ(SkillRecord[14].level, 0);
    EXPECT_STREQ(jobName, "");
    EXPECT_EQ(AddressCard[59].used, 0);
    EXPECT_EQ(PetOrderKeys[4].used, 0);
    EXPECT_EQ(PartyMember[4].used, 0);
    EXPECT_EQ(PartyMember[4].objectId, 0);
    EXPECT_EQ(partyActive, 0);
    EXPECT_EQ(ownCharacterAction, nullptr);
    // Empty title and recipe rows hold -1 and not 0, because 0 is an id that a lookup can find.
    for (const TitleRecordData& t : TitleRecord)
        EXPECT_EQ(t.id, -1);
    for (const SkillRecordData& skill : SkillRecord) {
        EXPECT_EQ(skill.recipeMode, 0);
        for (const RecipeRecord& recipe : skill.recipes) {
            ASSERT_EQ(recipe.id, -1);
            for (const RecipeMaterial& m : recipe.materials)
                ASSERT_EQ(m.id, -1);
        }
    }
    EXPECT_EQ(GuildInfo.familyId, 12) << "the family tables have their own reset";
    EXPECT_EQ(CharacterSlot[1].characterNumber, 5) << "the character slots outlive the game";
    EXPECT_EQ(ChatColour, 5) << "the chat settings of the slot entered";
    EXPECT_EQ(requestedBgmRow, 12) << "the music request of the slot entered";
}

TEST(GameModel, InjuryLevels)
{
    // Both edges of each quarter are listed: 1 to 25 gives 1, 26 to 50 gives 2, and so on up to
    // 100. Rounding up with (n + 24) / 25 would match those rows, but gives 0 for -5, where level
    // 1 is expected.
    const int cases[][2] = {{0, 0}, {-5, 1}, {1, 1}, {25, 1}, {26, 2}, {50, 2}, {51, 3}, {75, 3}, {76, 4}, {100, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(getInjuryLevel(c[0]), c[1]) << c[0];
}

TEST(GameModel, CountsAndLookups)
{
    // With every slot filled first, the count depends on nothing but the three rows cleared below:
    // row 3 is skipped, rows 8 and 27 make 2.
    for (int slot = 0; slot < MAX_ITEMS; ++slot)
        ItemRecord[slot].used = 1;
    ItemRecord[3].used = 0;    // equipment rows do not count
    ItemRecord[8].used = 0;
    ItemRecord[27].used = 0;
    EXPECT_EQ(countFreeBagSlots(), 2);

    // Rows left at id 0 by an earlier state would be found before row 9 in the search for 0, so
    // all of them are set to -1 first.
    for (TitleRecordData& t : TitleRecord)
        t.id = -1;
    TitleRecord[5].id = 40;
    TitleRecord[9].id = 0;
    EXPECT_EQ(findTitleIndex(40), 5);
    EXPECT_EQ(findTitleIndex(0), 9);
    EXPECT_EQ(findTitleIndex(41), -1);
    EXPECT_EQ(findTitleIndex(-1), -1) << "empty rows are never found";

    PetRecord[0].present = 1;
    PetRecord[3].present = 1;
    // The call returns the count and also stores it in PetCount, so the global is read after it.
    EXPECT_EQ(countPets(), 2);
    EXPECT_EQ(PetCount, 2);
}

TEST(GameModel, SkillOrderPutsRowsInUseFirstBySortValueKeepingTies)
{
    const struct {
        const char* name;
        int order;
    } rows[MAX_SKILLS] = {{"", 0}, {"a", 5}, {"b", 1}, {"", -9}, {"c", 5}, {"d", -2}, {"e", 5}};
    for (int i = 0; i < MAX_SKILLS; ++i) {
        // The initializer names seven rows and leaves the other name pointers null, which strcpy
        // must not be given. An empty name is what makes a skill row count as unused.
        strcpy(SkillRecord[i].name, rows[i].name ? rows[i].name : "");
        SkillRecord[i].orderValue = rows[i].order;
    }
    sortSkillOrder();
    std::vector<int> order;
    for (const OrderKey& key : SkillOrderKeys)
        order.push_back(key.row);
    // Values -2 and 1 put rows 5 and 2 first, then rows 1, 4 and 6 share 5 and stay in row order.
    // Row 3 has the lowest value, -9, yet follows row 0, because unused rows are not sorted by
    // value.
    EXPECT_EQ(order, (std::vector<int>{5, 2, 1, 4, 6, 0, 3, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(SkillOrderKeys[0].used, 1);
    EXPECT_EQ(SkillOrderKeys[0].sortValue, -2);
    EXPECT_EQ(SkillOrderKeys[5].used, 0);

    // The first two keys differ only in their row and still compare as 0, so keeping ties in row
    // order is up to the sort and not to the comparison. The unused key loses to 3 even with -100,
    // because use is compared before value.
    OrderKey used = {1, 0, 3}, equal = {1, 1, 3}, unused = {0, 2, -100};
    EXPECT_EQ(compareOrderKeys(&used, &equal), 0) << "a consistent order says equal";
    EXPECT_EQ(compareOrderKeys(&used, &unused), -1);
    EXPECT_EQ(compareOrderKeys(&unused, &used), 1);
    EXPECT_EQ(compareOrderKeys(&unused, &unused), 0);
}

TEST(GameModel, SortedTitlesGoByIdWithEmptyRowsLast)
{
    for (int i = 0; i < MAX_TITLES; ++i) {
        TitleRecord[i].id = -1;
        snprintf(TitleRecord[i].name, sizeof TitleRecord[i].name, "row%d", i);
    }
    TitleRecord[1].id = 30;
    TitleRecord[4].id = 2;
    TitleRecord[7].id = 30;
    TitleRecord[47].id = 0;
    // The copy has to be made before the sort, which works on SortedTitleRecord alone.
    copyTitleRows();
    sortTitleCopy();
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i)
        names.push_back(SortedTitleRecord[i].name);
    // Ids 0, 2, 30, 30 come first, with row1 ahead of row7 on the tie. As a plain number -1 would
    // sort before 0, so empty rows need a rule of their own to end up last.
    EXPECT_EQ(names, (std::vector<std::string>{"row47", "row4", "row1", "row7", "row0"}));
    EXPECT_EQ(SortedTitleRecord[47].id, -1);
    EXPECT_STREQ(TitleRecord[1].name, "row1") << "the table itself keeps its rows";
}

TEST(GameModel, PetOrderKeysFollowTheRows)
{
    PetRecord[2].present = 1;
    PetRecord[2].orderValue = 9;
    PetRecord[2].techniques[6].used = 1;
    PetRecord[2].techniques[6].orderValue = 4;
    fillPetOrderKeys();
    fillPetSkillOrderKeys(2);
    // This second call must leave the keys just filled for row 2 as they are.
    fillPetSkillOrderKeys(5);
    EXPECT_EQ(PetOrderKeys[2].used, 1);
    EXPECT_EQ(PetOrderKeys[2].row, 2);
    EXPECT_EQ(PetOrderKeys[2].sortValue, 9);
    EXPECT_EQ(PetOrderKeys[1].used, 0);
    EXPECT_EQ(PetRecord[2].techniqueOrder[6].used, 1);
    EXPECT_EQ(PetRecord[2].techniqueOrder[6].row, 6);
    EXPECT_EQ(PetRecord[2].techniqueOrder[6].sortValue, 4);
}

TEST(GameModel, SwappingItemSlotsMarksTheItemMovedIntoEquipment)
{
    strcpy(ItemRecord[12].name, "sword");
    ItemRecord[12].used = 1;
    ItemRecord[12].flags = 0x01;
    swapItemSlots(12, 3);
    EXPECT_STREQ(ItemRecord[3].name, "sword");
    // Moving into an equipment slot adds bit 0x80 and keeps the other flags: 0x01 becomes 0x81.
    EXPECT_EQ(ItemRecord[3].flags, 0x81);
    EXPECT_EQ(ItemRecord[12].used, 0);
    swapItemSlots(3, 12);
    EXPECT_STREQ(ItemRecord[12].name, "sword");
    EXPECT_EQ(ItemRecord[12].flags, 0x81) << "moving back leaves the mark";
    // Whoever swaps slots has to bring open windows up to date itself.
    EXPECT_EQ(standInCallCount("syncItemSwapInWindows"), 0) << "the model calls no window";

    // Valid slots run from 0 to 27. A bad number on either side must cancel the whole swap, or the
    // sword would leave slot 12 or be overwritten.
    for (const auto& pair : {std::pair<int, int>{-1, 3}, {3, -1}, {28, 9}, {9, 28}, {INT32_MIN, 0}}) {
        swapItemSlots(pair.first, pair.second);
        EXPECT_STREQ(ItemRecord[12].name, "sword") << pair.first << "," << pair.second;
    }
}

TEST(GameModel, ItemDescriptionsFillSixteenLinesOfSlotsInTheTable)
{
    // A line holds 32 characters, so the 40 letters break into 32 and 8. The line feed then ends
    // the second line early and "last" starts the third.
    std::string text(40, 'd');
    text += "\nlast";
    storeItemDescription(4, text.c_str());
    EXPECT_EQ(std::string(ItemRecord[4].description[0]), std::string(32, 'd'));
    EXPECT_EQ(std::string(ItemRecord[4].description[1]), std::string(8, 'd'));
    EXPECT_STREQ(ItemRecord[4].description[2], "last");
    EXPECT_STREQ(ItemRecord[4].description[3], "");
    EXPECT_EQ(ItemRecord[4].pageCount, 1);
    EXPECT_EQ(ItemRecord[4].hasText, 1);
    storeItemDescription(28, "text");
    storeItemDescription(-1, "text");
    EXPECT_EQ(std::string(ItemRecord[4].description[0]), std::string(32, 'd')) << "no slot outside the table";
}

// ------------------------------------------------------------ character slots

struct SlotParse {
    std::string name;
    std::string record;
};

TEST(CharacterSlots, ARecordNamesItsSlotAndFillsIt)
{
    // The two characters \z stand for a bar inside a name, as a bare bar is the field separator.
    char name[64] = "Hero\\zOne";
    // Fields count from 1: slot, face, level, five values, four values, then field 13, with the
    // character number in field 15 and the text in field 16.
    char record[512] = "1|30050|7|1|2|3|4|5|100|205|9|-10|12345|0|66|note|1|180|0";
    CharacterSlot[1].faceFamilyMark = 2;
    ASSERT_EQ(parseCharacterSlot(name, record), 0);
    const CharacterSlotData& row = CharacterSlot[1];
    EXPECT_STREQ(row.name, "Hero|One") << "unescaped";
    EXPECT_EQ(row.faceGraphic, 30050);
    EXPECT_EQ(row.level, 7);
    EXPECT_EQ(std::vector<int>(row.fiveValues, row.fiveValues + 5), (std::vector<int>{1, 2, 3, 4, 5}));
    // These four fields are divided by ten with the remainder dropped: 100, 205, 9 and -10 become
    // 10, 20, 0 and -1.
    EXPECT_EQ(std::vector<int>(row.fourValues, row.fourValues + 4), (std::vector<int>{10, 20, 0, -1}));
    EXPECT_EQ(row.value13, 12345);
    EXPECT_EQ(row.characterNumber, 66);
    EXPECT_STREQ(row.text, "note");
    EXPECT_EQ(row.bodyFamily, 1);
    EXPECT_EQ(row.value18, 180);
    EXPECT_EQ(row.value19, 0);
    EXPECT_EQ(row.faceFamilyMark, 0) << "the slot is zeroed first";
    EXPECT_EQ(isCharacterSlotUsed(1), 1);
    EXPECT_EQ(isCharacterNameTaken("Hero|One"), 1);
    EXPECT_EQ(isCharacterNameTaken("Hero|On"), 0);
}

TEST(CharacterSlots, LongNamesAndTextsAndBadSlots)
{
    std::string longText(100, 't');
    char name[64] = "ABCDEFGHIJKLMNOPQ";   // 17 bytes
    // The long text lands in field 16 and the record ends there, so the body family in field 17 is
    // missing. Of the 100 letters 63 are kept.
    std::string rec = "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|" + longText;
    std::vector<char> record(rec.begin(), rec.end());
    record.push_back('\0');
    ASSERT_EQ(parseCharacterSlot(name, record.data()), 0);
    EXPECT_STREQ(CharacterSlot[0].name, "???");
    EXPECT_EQ(std::string(CharacterSlot[0].text), longText.substr(0, 63));
    EXPECT_EQ(CharacterSlot[0].bodyFamily, -1) << "a missing field reads -1";

    char sixteen[64] = "ABCDEFGHIJKLMNOP";
    char rec0[16] = "0";
    ASSERT_EQ(parseCharacterSlot(sixteen, rec0), 0);
    EXPECT_STREQ(CharacterSlot[0].name, "ABCDEFGHIJKLMNOP");

    // A blank slot field must not be taken for slot 0. The name check shows that a refused record
    // leaves the stored slot alone.
    for (const char* bad : {"2|5", "-1|5", "|5", ""}) {
        char n[8] = "kept";
        char r[16];
        strcpy(r, bad);
        EXPECT_EQ(parseCharacterSlot(n, r), -1) << bad;
        EXPECT_STREQ(CharacterSlot[0].name, "ABCDEFGHIJKLMNOP") << bad;
    }
    for (int slot : {-1, 2}) {
        EXPECT_EQ(clearCharacterSlot(slot), -1);
        // An impossible slot answers -1, which is also true in a condition, so callers have to
        // compare with 1.
        EXPECT_EQ(isCharacterSlotUsed(slot), -1);
    }
    EXPECT_EQ(clearCharacterSlot(0), 0);
    EXPECT_EQ(isCharacterSlotUsed(0), 0);
}

// ------------------------------------------------------------ graphics

TEST(LookGraphics, RidingGraphics)
{
    // Numbers without a riding graphic come back unchanged, as 100174 and 99999 do. The mapping is
    // no fixed offset: 100900 gives 114169 while 100901 gives 114168.
    const int cases[][2] = {
        {100000, 114000}, {100173, 114027}, {100250, 114028}, {100174, 100174}, {100900, 114169},
        {100901, 114168}, {106423, 114167}, {105006, 114057}, {105025, 114060}, {99999, 99999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getRidingGraphic(c[0]), c[1]) << c[0];
}

TEST(LookGraphics, FamiliesAndConversions)
{
    const int families[][2] = {{30000, 0}, {98000, 0}, {200000, 1}, {200800, 2}, {202800, 3},
                               {204199, 3}, {240000, 4}, {241400, 5}, {242799, 5}, {242800, 0}, {100, 0}};
    for (const auto& c : families)
        EXPECT_EQ(getLookFamily(c[0]), c[1]) << c[0];

    EXPECT_EQ(convertLookToNewer(202800), 240000);
    EXPECT_EQ(convertLookToOlder(240000), 202800);
    EXPECT_EQ(convertLookToOlder(241400), 200000);
    // Each block of 100 goes to every second block of the older range: offset 107 is block 1, rest
    // 7, and becomes 2 * 100 + 7 = 207. Offset 1399 becomes 26 * 100 + 99 = 2699.
    EXPECT_EQ(convertLookToOlder(241507), 200207);
    EXPECT_EQ(convertLookToOlder(242799), 202699);
    // Outside both newest families nothing is looked up: the number stays.
    for (int g : {0, 12345, 239999, 242800, 999999, -5})
        EXPECT_EQ(convertLookToOlder(g), g) << g;
    EXPECT_EQ(convertLookToNewer(200207), 241507);
    EXPECT_EQ(convertLookToNewer(202699), 242799);
    EXPECT_EQ(convertLookToNewer(123456), 123456);
    // Every older row goes over and back unchanged.
    for (int g = 241400; g <= 242799; g += 37)
        EXPECT_EQ(convertLookToNewer(convertLookToOlder(g)), g) << g;

    EXPECT_EQ(convertLookToClassic(202800), 30000);
    // A block spans 4000 and the rest is spelled in groups of 25 and 5. Offset 199 is row 1, rest
    // 99 = 3 * 25 + 4 * 5 + 4, giving 30000 + 4000 + 3000 + 40 + 4 = 37044.
    EXPECT_EQ(convertLookToClassic(202999), 37044);
    EXPECT_EQ(convertLookToClassic(203107), 46012) << "row 3 is block 4";
    EXPECT_EQ(convertLookToClassic(203207), 42012) << "row 4 is block 3";
    // Row 13 starts at 30000 + 13 * 4000 = 82000, and the shift of 12000 makes it 94000. The way
    // back has to take the shift off before it divides.
    EXPECT_EQ(convertLookToClassic(204100), 94000) << "58000 and above move up by 12000";
    EXPECT_EQ(convertLookToClassic(202799), 202799);
    EXPECT_EQ(convertClassicToLook(30000), 202800);
    EXPECT_EQ(convertClassicToLook(42012), 203207) << "block 3";
    EXPECT_EQ(convertClassicToLook(46012), 203107) << "block 4 is taken as 3";
    EXPECT_EQ(convertClassicToLook(94000), 204100);
    // 29999 and 98000 lie just outside the classic range on either side and pass through
    // unchanged.
    EXPECT_EQ(convertClassicToLook(29999), 29999);
    EXPECT_EQ(convertClassicToLook(98000), 98000);
    for (int g = 202800; g <= 204199; g += 13)
        EXPECT_EQ(convertClassicToLook(convertLookToClassic(g)), g) << g;
}

} // namespace
