// The production window: its rules (work graphics, suitability, work times,
// blank names), crafting from the bag to the exact "TU" request and the
// shown answer, the slot checks, item work and engraving, and the counters
// and busy counts after every way the window ends.
#include "item_window_fixture.h"

#include "base/game_math.h"
#include "field/own_character_state.h"
#include "input/mouse.h"
#include "net/message_dispatch.h"
#include "payload_builder.h"
#include "plat_text.h"
#include "ui/handler_handover.h"
#include "ui/item_swap_sync.h"
#include "ui/production_window.h"
#include "ui/window_manager.h"
#include "ui/work_state.h"
#include "ui/work_windows.h"

#include <string>
#include <vector>

namespace {

// Screen points of the window under test and its start button, which is clicked at 82, 319.
// CRAFT_SKILL is the row in SkillRecord the fixture fills.
enum {
    PW_X = 37,
    PW_Y = 102,
    START_X = PW_X + 21 + 24,
    START_Y = PW_Y + 209 + 8,
    CRAFT_SKILL = 2,
};

int cellX(int cell)
{
    return PW_X + 307 + (cell % 5) * 50 + 24;
}
int cellY(int cell)
{
    return PW_Y + 28 + (cell / 5) * 50 + 24;
}

// An appraised item with an id and level.
void putWorkItem(int slot, int id, int count, int kind = 30, int level = 1, int flags = 0, int appraised = 1)
{
    putItem(slot, ICON_FIRST + slot, count, 0, flags, "Ore");
    // Ingredients are matched by this id. Gems are put in with id 0, since their kind (25, 38 or
    // 39) is what marks them.
    ItemRecord[slot].value3 = id;
    ItemRecord[slot].value2 = level;
    ItemRecord[slot].value6 = (int16_t)appraised;
    ItemRecord[slot].kind = kind;
}

// Rebuilds a recipe from zero. The parts fill the material entries in the given order without a
// bounds check, so a caller must not pass more than PRODUCTION_INGREDIENTS of them.
void setRecipe(int skill, int r, int id, int workValue, int fpCost, std::initializer_list<std::pair<int, int>> parts)
{
    RecipeRecord& rec = SkillRecord[skill].recipes[r];
    memset(&rec, 0, sizeof rec);
    rec.id = id;
    rec.value2 = workValue;
    rec.value6 = fpCost;
    // The id of the product: recipe 40 makes item 940. The decorating test relies on this sum.
    rec.value3 = 900 + id;
    snprintf(rec.name, sizeof rec.name, "Recipe%d", id);
    int e = 0;
    // After the memset all ids are 0, so unused entries need an explicit -1 to count as empty.
    for (int k = 0; k < PRODUCTION_INGREDIENTS; ++k)
        rec.materials[k].id = -1;
    for (auto [part, count] : parts) {
        rec.materials[e].id = part;
        rec.materials[e].count = count;
        snprintf(rec.materials[e].name, sizeof rec.materials[e].name, "Part%d", part);
        ++e;
    }
}

// Snapshot of the global counters a production window raises while it is open. Two equal snapshots
// mean that closing gave back all it had taken, including the busy count of each item slot.
struct Counters {
    int work, transformLock, dragLock, action, transformed;
    uint8_t busy[ITEM_SLOT_COUNT];
    bool operator==(const Counters& o) const
    {
        return work == o.work && transformLock == o.transformLock && dragLock == o.dragLock && action == o.action &&
               transformed == o.transformed && memcmp(busy, o.busy, sizeof busy) == 0;
    }
};

Counters counters(void)
{
    // The values must stand in the order of the struct's fields. The busy counts start at zero and
    // are copied in afterwards.
    Counters c = {workWindowCount, transformLockCount, skillDragLockCount, workActionCount, spiritTransformed, {}};
    memcpy(c.busy, ItemBusyCount, sizeof c.busy);
    return c;
}

// Fixture with one usable craft skill and the player standing on a known cell. Its helpers open
// the window, read its lines and close it again over as many frames as that takes.
class ProductionWindow : public ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        for (auto& s : SkillRecord)
            memset(&s, 0, sizeof s);
        // A cleared recipe would have id 0, so each is set to -1, the value that also stands for a
        // vanished recipe below.
        for (auto& s : SkillRecord)
            for (auto& r : s.recipes)
                r.id = -1;
        SkillRecord[CRAFT_SKILL].kind = 205;
        SkillRecord[CRAFT_SKILL].level = 3;
        SkillRecord[CRAFT_SKILL].costPercentage = 100;
        snprintf(SkillRecord[CRAFT_SKILL].name, sizeof SkillRecord[CRAFT_SKILL].name, "Smith");
        // Enough for the recipes used here, which cost 10.
        PlayerRecord.fp = 500;
        PlayerRecord.graphic = 100000;
        // World positions count 64 to a cell, and the window closes once the player leaves it.
        WalkState.worldX = OWN_CELL_X * 64;
        WalkState.worldY = OWN_CELL_Y * 64;
        seedRandom(1);
    }
    // Opening takes several frames, so up to 12 run until the window is found, and one more fills
    // it. The opener is a plain function pointer, so it can be a free function but not a capturing
    // lambda.
    void open(void (*opener)())
    {
        opener();
        for (int f = 0; f < 12 && findOpenWindow(WINDOW_PRODUCTION_WINDOW) == nullptr; ++f)
            pass();
        ASSERT_NE(findOpenWindow(WINDOW_PRODUCTION_WINDOW), nullptr);
        pass();
    }
    // Sends the order of events Windows gives for a double click: a full click first, then the
    // double-click message and its release.
    void doubleClick(int x, int y)
    {
        clickAndPass(x, y);
        onMouseMove(x, y);
        onLeftButtonDoubleClick(x, y);
        onLeftButtonUp(x, y);
        pass();
    }
    // Text line n is control 6 + n. A closed window gives "<closed>", which can't be mistaken for
    // an empty line. The bytes come back unconverted, so expectations are written with BIG5 or
    // CP949.
    std::string line(int n)
    {
        WindowInstance* w = findOpenWindow(WINDOW_PRODUCTION_WINDOW);
        if (w == nullptr)
            return "<closed>";
        const TextControlData* d = (const TextControlData*)w->controls[6 + n].data;
        return d != nullptr && d->text != nullptr ? d->text : "";
    }
    bool controlActive(int index)
    {
        WindowInstance* w = findOpenWindow(WINDOW_PRODUCTION_WINDOW);
        return w != nullptr && w->controls[index].active == 1;
    }
    // Asks the window to close as a flag, which the frames then act on. With no window open it
    // just runs the two frames.
    void closeAndSettle()
    {
        if (WindowInstance* w = findOpenWindow(WINDOW_PRODUCTION_WINDOW))
            w->flags |= WINDOW_CLOSE_REQUEST;
        pass();
        pass();
    }
};

// The last argument returns as the second number of the "TU" request.
void openCraft()
{
    openCraftWindow(CRAFT_SKILL, 0, 1);
}

} // namespace

// The offset is added first and then 2, so 100024 with offset 1 and 100025 with offset 0 both give
// 100027. Values just outside the ranges, such as 99999, 104999 and 106801, come back unchanged,
// and 100902 ignores its offset.
TEST(ProductionRules, WorkGraphicAtItsRangeEnds)
{
    struct Case {
        int graphic, offset, expected;
    } cases[] = {
        {100900, 0, 100900}, {100902, 3, 100902}, {100000, 0, 100002}, {100999, 0, 101001},
        {100024, 1, 100027}, {100025, 0, 100027}, {105000, 0, 105002}, {106800, 0, 106802},
        {110350, 0, 110352}, {110373, 0, 110370}, {110374, 0, 110374}, {99999, 0, 99999}, {104999, 0, 104999},
        {106801, 0, 106801},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workGraphic(c.graphic, c.offset), c.expected) << c.graphic;
}

// Without the transformation the flag has no effect and 9000 stays 9000. With it, flag 6 leaves 70
// percent, or 6300, and flag 1 leaves 95 percent, so 10000 becomes 9500.
TEST(ProductionRules, WorkTimeScalesWithTheClampedAllowance)
{
    spiritTransformed = 0;
    PlayerRecord.workFlag = 6;
    EXPECT_EQ(productionWorkTime(9000), 9000u);
    spiritTransformed = 1;
    EXPECT_EQ(productionWorkTime(9000), 6300u);
    PlayerRecord.workFlag = 9;   // no entry above 6: the last one
    EXPECT_EQ(productionWorkTime(9000), 6300u);
    PlayerRecord.workFlag = 1;
    EXPECT_EQ(productionWorkTime(10000), 9500u);
    spiritTransformed = 0;
    seedRandom(7);
    int r = drawRandom();
    // The same seed again, so randomWorkTime draws the number just read into r. Work value 2 adds
    // six seconds to 5 plus a remainder of 0 to 5, giving 11 to 16 seconds.
    seedRandom(7);
    EXPECT_EQ(randomWorkTime(2), (uint32_t)((r % 6 + 5 + 6) * 1000));
}

// A name is blank when it had characters and none remain after spaces and A1 bytes are removed.
// The empty name is therefore not blank, and the pair 81 40 stays.
TEST(ProductionRules, BlankEngravingNamesDeleteOnlySpacesAndA1)
{
    struct Case {
        const char* name;
        int blank;
    } cases[] = {
        {"", 0}, {"  ", 1}, {"\xA1\xA1\xA1\xA1", 1}, {" \xA1\xA1 ", 1}, {"\x81\x40", 0}, {" a ", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBlankEngravingName(c.name), c.blank) << c.name;
}

// Kinds 217 and 218 repair weapons and armour, 219 appraises and 220 engraves. The transformation
// lets a level 3 skill appraise level 4. Engraving ignores the level, as item level 9 at skill
// level 1 shows, but refuses stacks, unappraised items and flag 0x200. In 0x500 the bit 0x400
// lifts the bar that 0x100 would set.
TEST(ProductionRules, ItemSuitabilityBySkillLevelAndTransformation)
{
    struct Case {
        const char* what;
        int skillKind, skillLevel, transformed;
        int itemKind, itemLevel, appraised, flags, count;
        int suits;
    } cases[] = {
        {"weapon repair", 217, 3, 0, 2, 3, 1, 0, 0, 1},
        {"weapon above level", 217, 3, 0, 2, 4, 1, 0, 0, 0},
        {"armour in weapon repair", 217, 3, 0, 8, 1, 1, 0, 0, 0},
        {"armour repair", 218, 3, 0, 14, 1, 1, 0, 0, 1},
        {"weapon in armour repair", 218, 3, 0, 6, 1, 1, 0, 0, 0},
        {"repair needs appraised", 218, 3, 0, 7, 1, 0, 0, 0, 0},
        {"appraise level 4 at 3", 219, 3, 0, 30, 4, 0, 0, 0, 0},
        {"appraise level 4 at 3 transformed", 219, 3, 1, 30, 4, 0, 0, 0, 1},
        {"appraise an appraised item", 219, 9, 0, 30, 1, 1, 0, 0, 0},
        {"engrave", 220, 1, 0, 3, 9, 1, 0, 0, 1},
        {"engrave 0x200", 220, 1, 0, 3, 9, 1, 0x200, 0, 0},
        {"engrave 0x100 with rules", 220, 1, 0, 3, 9, 1, 0x500, 0, 1},
        {"engrave a stack", 220, 1, 0, 3, 9, 1, 0, 2, 0},
        {"engrave kind 47", 220, 1, 0, 47, 9, 1, 0, 0, 0},
        {"engrave unappraised", 220, 1, 0, 3, 9, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SkillRecord[0].kind = c.skillKind;
        SkillRecord[0].level = c.skillLevel;
        spiritTransformed = c.transformed;
        putWorkItem(9, 1, c.count, c.itemKind, c.itemLevel, c.flags, c.appraised);
        EXPECT_EQ(itemSuitsSkill(0, 9), c.suits) << c.what;
    }
    // The flag is global, so it is put back for the tests that follow.
    spiritTransformed = 0;
}

TEST_F(ProductionWindow, SetUpListsIngredientsFromTheLastWithACountlessOneSecond)
{
    setRecipe(CRAFT_SKILL, 0, 40, 1, 10, {{501, 2}, {502, 0}, {503, 1}});
    open(openCraft);
    char a[64], b[64], c[64];
    snprintf(a, sizeof a, "%-24s%3d", "Part501", 2);
    snprintf(b, sizeof b, "%-24s%3d", "Part502", 0);
    snprintf(c, sizeof c, "%-24s%3d", "Part503", 1);
    EXPECT_EQ(line(1), c);
    EXPECT_EQ(line(2), b);
    EXPECT_EQ(line(3), a);
    EXPECT_EQ(line(4), "");
    EXPECT_FALSE(controlActive(23)) << "the start button hides while ingredients are missing";
}

// The busy count tells whether the window took an item: it rises to 1 for each one accepted and
// stays 0 for one refused.
TEST_F(ProductionWindow, StacksMatchByCountAndOnlyOneExtraGemFits)
{
    setRecipe(CRAFT_SKILL, 0, 40, 1, 10, {{501, 3}, {502, 1}});
    putWorkItem(8, 501, 2);        // too few
    putWorkItem(9, 501, 3);        // enough
    putWorkItem(10, 502, 0);       // no count counts as 1
    putWorkItem(11, 0, 0, 25);     // gem
    putWorkItem(12, 0, 0, 38);     // second gem
    open(openCraft);
    // Two of the needed three are offered first, so slot 8 must be refused before slot 9 fits.
    // Likewise the first gem fills the single gem place.
    for (int slot : {8, 9, 10, 11, 12})
        putItemIntoProduction(slot, 1);
    EXPECT_EQ(ItemBusyCount[8], 0);
    EXPECT_EQ(ItemBusyCount[9], 1);
    EXPECT_EQ(ItemBusyCount[10], 1);
    EXPECT_EQ(ItemBusyCount[11], 1);
    EXPECT_EQ(ItemBusyCount[12], 0) << "one gem only";
    pass();
    EXPECT_TRUE(controlActive(23));
    closeAndSettle();

    // The same recipe and gem under another skill kind, so the refusal comes from the kind alone.
    SkillRecord[CRAFT_SKILL].kind = 215;
    open(openCraft);
    EXPECT_EQ(putItemIntoProduction(11, 1), 0) << "no extra gem for kind 215";
    closeAndSettle();
    for (int slot = 0; slot < ITEM_SLOT_COUNT; ++slot)
        EXPECT_EQ(ItemBusyCount[slot], 0) << slot;
}

TEST_F(ProductionWindow, CraftsFromTheBagToTheExactRequestAndShowsTheAnswer)
{
    // Ingredient 501 comes first in the recipe but lies in the later slot 10, which separates slot
    // order from recipe order in the request.
    setRecipe(CRAFT_SKILL, 0, 40, 1, 10, {{501, 1}, {502, 2}});
    putWorkItem(8, 502, 2);
    putWorkItem(10, 501, 1);
    putWorkItem(12, 0, 0, 39);
    Counters start = counters();
    open(openCraft);
    EXPECT_EQ(getActionState(), 9);
    doubleClick(cellX(0), cellY(0));
    // Cell 4 is slot 12, the gem. It goes in before the second ingredient, yet it must stand last
    // in the request.
    doubleClick(cellX(4), cellY(4));
    doubleClick(cellX(2), cellY(2));
    EXPECT_EQ(ItemBusyCount[8] + ItemBusyCount[10] + ItemBusyCount[12], 3);
    pass();
    ASSERT_TRUE(controlActive(23));
    // Draws the number the start will use and then resets the seed, so that the exact work time is
    // known.
    seedRandom(3);
    int r = drawRandom();
    seedRandom(3);
    sent.clear();
    clickAndPass(START_X, START_Y);
    EXPECT_EQ(line(1), BIG5("　　　ˇ　合成中 ˇ"));
    // Work value 1 adds three seconds, so the time lies between 8 and 13 seconds. One millisecond
    // less must send nothing.
    uint32_t time = (uint32_t)((r % 6 + 5 + 3) * 1000);
    platSleep(time - 1);
    pass();
    EXPECT_TRUE(sent.empty()) << "not before the work time";
    platSleep(1);
    pass();
    // Ingredients in slot order, then the extra gem.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], sentLine("TU", {CRAFT_SKILL, 1, -1}, "40|8|10|12"));
    // The leading 1 means success. In the text, 2 becomes STM +2, the 0 after it prints nothing,
    // -1 becomes INT -1, and 7777 is the result icon.
    parseCraftResult(1, "12|0|1|2|0|-1|1|7777");
    pass();
    EXPECT_EQ(line(1), "Recipe40");
    EXPECT_EQ(line(2), BIG5("　合成成功了！      "));
    EXPECT_EQ(line(3), BIG5("技能升級！"));
    EXPECT_EQ(line(4), std::string(BIG5("　STM +2")) + BIG5("　INT -1"));
    EXPECT_EQ(line(5), CP949("다쳤다! "));
    EXPECT_EQ(Production.resultIcon, 7777);
    EXPECT_TRUE(controlActive(24));
    closeAndSettle();
    EXPECT_EQ(findOpenWindow(WINDOW_PRODUCTION_WINDOW), nullptr);
    // The snapshot was taken before opening, so crafting, the answer and closing together must
    // leave the counters as they were.
    EXPECT_TRUE(counters() == start);
    EXPECT_EQ(getActionState(), 0);
}

// Three endings that don't come from the window's own buttons. Each has to release the held item
// and lower the counters just like a normal close.
TEST_F(ProductionWindow, EveryEndingGivesTheCountersBack)
{
    setRecipe(CRAFT_SKILL, 0, 40, 1, 10, {{501, 1}});
    putWorkItem(8, 501, 1);
    struct Road {
        const char* name;
        void (*end)(void);
    } roads[] = {
        {"recipe vanished", [] { SkillRecord[CRAFT_SKILL].recipes[0].id = -1; }},
        {"walked away",
         [] {
             WalkState.playerX = OWN_CELL_X + 1;
             WalkState.worldX = (OWN_CELL_X + 1) * 64;
         }},
        {"windows closed", [] { closeAllWindows(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // The road before may have removed the recipe or moved the player, so both are restored
        // before the snapshot is taken.
        SkillRecord[CRAFT_SKILL].recipes[0].id = 40;
        WalkState.playerX = OWN_CELL_X;
        WalkState.worldX = OWN_CELL_X * 64;
        Counters start = counters();
        open(openCraft);
        putItemIntoProduction(8, 1);
        // The window must really hold an item, or there would be nothing to give back.
        EXPECT_EQ(ItemBusyCount[8], 1);
        road.end();
        pass();
        pass();
        EXPECT_EQ(findOpenWindow(WINDOW_PRODUCTION_WINDOW), nullptr);
        EXPECT_TRUE(counters() == start);
    }
}

TEST_F(ProductionWindow, RecipeListReplacedFollowsTheId)
{
    setRecipe(CRAFT_SKILL, 0, 40, 1, 10, {{501, 1}});
    setRecipe(CRAFT_SKILL, 1, 41, 1, 10, {{502, 1}});
    open(openCraft);
    // As if the server had sent the list in a new order. The window looks up id 40 again and finds
    // it at index 1.
    std::swap(SkillRecord[CRAFT_SKILL].recipes[0], SkillRecord[CRAFT_SKILL].recipes[1]);
    pass();
    ASSERT_NE(findOpenWindow(WINDOW_PRODUCTION_WINDOW), nullptr);
    EXPECT_EQ(productionWindowFor().recipe, 1);
    closeAndSettle();
}

// The hold on slot 7 belongs to the slot while transformed, so a swap in either direction leaves
// it there. The records themselves are not swapped, as just the counts are under test.
TEST_F(ProductionWindow, SwapOfSlotSevenDuringATransformationKeepsItsCount)
{
    putWorkItem(7, 1, 0, 3);
    putWorkItem(9, 1, 0, 3);
    spiritTransformed = 1;
    raiseItemBusyCount(7);
    syncItemSwapInWindows(7, 9);
    EXPECT_EQ(ItemBusyCount[7], 1);
    EXPECT_EQ(ItemBusyCount[9], 0);
    syncItemSwapInWindows(9, 7);
    EXPECT_EQ(ItemBusyCount[7], 1);
    spiritTransformed = 0;
    syncItemSwapInWindows(7, 9);
    EXPECT_EQ(ItemBusyCount[7], 0) << "without the transformation the counts simply swap";
    EXPECT_EQ(ItemBusyCount[9], 1);
}

TEST_F(ProductionWindow, MaterialSlotsFollowAServerSwap)
{
    setRecipe(CRAFT_SKILL, 0, 40, 1, 10, {{501, 1}});
    putWorkItem(8, 501, 1);
    open(openCraft);
    putItemIntoProduction(8, 1);
    // The records change first, and the windows are told afterwards, so they already see the new
    // contents.
    std::swap(ItemRecord[8], ItemRecord[15]);
    syncItemSwapInWindows(8, 15);
    pass();
    // Rows count from the first bag slot, 8, so slot 15 is row 7. The busy count moves along with
    // the item.
    EXPECT_EQ(Production.slots[0].row, 7);
    EXPECT_EQ(ItemBusyCount[15], 1);
    EXPECT_EQ(ItemBusyCount[8], 0);
    // Into an equipment slot: the window lets the item go.
    std::swap(ItemRecord[15], ItemRecord[2]);
    // Slot 2 lies below the bag. The entry becomes empty, and the count is released instead of
    // being carried to slot 2.
    syncItemSwapInWindows(15, 2);
    EXPECT_EQ(Production.slots[0].row, -1);
    EXPECT_EQ(ItemBusyCount[2], 0);
    EXPECT_EQ(ItemBusyCount[15], 0);
    closeAndSettle();
}

namespace {
// Level 5 covers the level 2 items of the repair test, so a refusal there comes from the item
// kind.
void openRepairArmour()
{
    SkillRecord[4].kind = 218;
    SkillRecord[4].level = 5;
    openItemWorkWindow(4, 0);
}
void openEngrave()
{
    SkillRecord[5].kind = 220;
    SkillRecord[5].level = 5;
    openItemWorkWindow(5, 0);
}
} // namespace

TEST_F(ProductionWindow, RepairTakesSuitableItemsAndReturnStartsIt)
{
    putWorkItem(8, 1, 0, 3, 2);    // a weapon
    putWorkItem(9, 2, 0, 9, 2);    // armour
    open(openRepairArmour);
    // Dropping accepts the weapon at first. The check comes with the window's next frame, which
    // empties the slot and lowers the busy count.
    dropItemOnProductionSlot(PRODUCTION_BASE_SLOT, 8);
    EXPECT_EQ(Production.baseSlot, 8);
    pass();
    EXPECT_EQ(Production.baseSlot, -1) << "a weapon leaves a repair-armour window on its first frame";
    EXPECT_EQ(ItemBusyCount[8], 0);
    EXPECT_TRUE(putItemIntoProduction(9, 1));
    pass();
    EXPECT_EQ(line(3), std::string("                  ") + BIG5("魔力") + "  20");
    sent.clear();
    // The return key does the same as the start button.
    typeKey(VK_RETURN);
    EXPECT_EQ(Production.state, PRODUCTION_ITEM_WORKING);
    // Longer than the repair can take, so the request has gone out whatever the exact time was.
    platSleep(60000);
    pass();
    ASSERT_EQ(sent.size(), 1u);
    // For item work the third number is the item's slot, and the text is empty. Crafting sends -1
    // there and lists its slots in the text.
    EXPECT_EQ(sent[0], sentLine("TU", {4, 0, 9}, ""));
    parseItemWorkResult(0, "3|0|0|0|0|0|0");
    EXPECT_EQ(Production.baseSlot, 9) << "a failed repair keeps the item";
    EXPECT_EQ(line(2), BIG5("　修理失敗了！      "));
    EXPECT_EQ(line(3), std::string(BIG5("技能經驗增加")) + "+3");
    // The first answer has ended the work, so the state is set back by hand to let the same window
    // take a second answer.
    Production.state = PRODUCTION_ITEM_WORK_SENT;
    parseItemWorkResult(1, "3|0|0|0|0|0|0");
    EXPECT_EQ(Production.baseSlot, -1) << "a successful repair empties the slot";
    EXPECT_EQ(ItemBusyCount[9], 0);
    closeAndSettle();
}

// Flag 0x400 lets an empty name through but not a bar. The bytes 7C and 5C look like a bar and a
// backslash, but as the second half of a double-byte character they are part of it and must not
// open a box.
TEST_F(ProductionWindow, EngravingNamesOpenTheirBoxesOrSend)
{
    struct Case {
        const char* what;
        const char* name;
        int flags;
        int box;
        bool sends;
    } cases[] = {
        {"empty", "", 0, ENGRAVING_BOX_NONE, false},
        {"empty with rules", "", 0x400, ENGRAVING_BOX_NONE, true},
        {"full-width blanks", "\xA1\xA1\xA1\xA1", 0, ENGRAVING_BOX_BLANK, false},
        {"bar", "a|b", 0, ENGRAVING_BOX_RESERVED, false},
        {"bar with rules", "a|b", 0x400, ENGRAVING_BOX_RESERVED, false},
        {"bar inside a pair", "\xA4\x7C", 0, ENGRAVING_BOX_NONE, true},
        {"backslash inside a pair", "\xA5\x5C", 0, ENGRAVING_BOX_NONE, true},
        {"plain", "Mine", 0, ENGRAVING_BOX_NONE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putWorkItem(8, 1, 0, 3, 1, c.flags);
        open(openEngrave);
        ASSERT_TRUE(putItemIntoProduction(8, 1));
        snprintf(Production.engravingName.text, sizeof Production.engravingName.text, "%s", c.name);
        sent.clear();
        // Called directly, without the work time. A refused name leaves the window in its setup
        // state, so the name can be corrected.
        sendEngraving();
        EXPECT_EQ(Production.errorBox, c.box);
        EXPECT_EQ(!sent.empty(), c.sends);
        EXPECT_EQ(Production.state, c.sends ? PRODUCTION_ITEM_WORK_SENT : PRODUCTION_ITEM_WORK_SETUP);
        // Closes the message box by hand, so that the next case starts without one.
        Production.errorBox = ENGRAVING_BOX_NONE;
        closeAndSettle();
        EXPECT_EQ(ItemBusyCount[8], 0);
    }
}

namespace {
// The 2 returns as the second number of the "TU" request, like the last argument of
// openCraftWindow.
void openDecorate()
{
    SkillRecord[6].kind = SKILL_KIND_DECORATE;
    openDecorateWindow(6, 2);
}
} // namespace

// Needs an item that a known recipe makes, plus one gem. Recipe 40 makes 900 + 40 = 940, so slot 9
// fits, while 941 in slot 13 has the same flag but no recipe.
TEST_F(ProductionWindow, DecoratesARecipeProductWithOneGem)
{
    setRecipe(CRAFT_SKILL, 0, 40, 1, 10, {{501, 1}});
    putWorkItem(9, 940, 0, 30, 1, ITEM_FLAG_DECORATION);   // a product of the smith's recipe
    putWorkItem(11, 0, 0, 25);
    putWorkItem(12, 0, 0, 38);
    putWorkItem(13, 941, 0, 30, 1, ITEM_FLAG_DECORATION);  // no recipe makes it
    snprintf(ItemRecord[9].name, sizeof ItemRecord[9].name, "Ring");
    Counters start = counters();
    open(openDecorate);
    EXPECT_EQ(putItemIntoProduction(13, 1), 0);
    EXPECT_EQ(putItemIntoProduction(11, 1), 1);
    EXPECT_EQ(putItemIntoProduction(12, 1), 0) << "the gem entry is taken";
    pass();
    EXPECT_FALSE(controlActive(23)) << "no material yet";
    EXPECT_EQ(putItemIntoProduction(9, 1), 1);
    pass();
    ASSERT_TRUE(controlActive(23));
    sent.clear();
    clickAndPass(START_X, START_Y);
    EXPECT_EQ(Production.state, PRODUCTION_DECORATING);
    // Decorating takes a fixed 8000 milliseconds with no random part: nothing at 7999, the request
    // one later.
    platSleep(7999);
    pass();
    EXPECT_TRUE(sent.empty());
    platSleep(1);
    pass();
    ASSERT_EQ(sent.size(), 1u);
    // The text holds the item's slot and the gem's slot, with no recipe id in front as in
    // crafting.
    EXPECT_EQ(sent[0], sentLine("TU", {6, 2, -1}, "9|11"));
    parseCraftResult(0, "0|0|0|0|0|0|0|0");
    // After decorating, the item's own name heads the result, not the recipe's. A failure leaves
    // no result icon.
    EXPECT_EQ(line(1), "Ring");
    EXPECT_EQ(line(2), BIG5("　合成失敗了！      "));
    EXPECT_EQ(Production.resultIcon, -1);
    pass();
    EXPECT_NE(findOpenWindow(WINDOW_PRODUCTION_WINDOW), nullptr) << "the result stays until closed";
    closeAndSettle();
    EXPECT_TRUE(counters() == start);
}
