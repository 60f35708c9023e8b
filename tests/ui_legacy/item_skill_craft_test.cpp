// The older item-skill and craft windows: the target and material checks,
// the recipe pages, the request texts and the engraving names on their own;
// then under the harness a repair, an engraving, a craft and a gem
// insertion from the first click to the TU line, the closing AC table, the
// recipe list's pages and the pictures of kinds 31 and 26.
#include "item_skill_fixtures.h"
#include "legacy_harness.h"

#include "golden_compare.h"
#include "sent_lines.h"
#include "temp_folder.h"

#include "field/own_walk.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "ui/production_window.h"
#include "ui/walk_away.h"
#include "ui/window_requests.h"
#include "ui/work_state.h"
#include "ui_legacy/item_skill_windows.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The item kinds and the skill row that the tests share. Both WEAPON and ARMOUR are equipment, but
// each repair skill accepts only one of them: 217 the weapon, 218 the armour. UNENGRAVABLE is
// refused by engraving whatever its flags are.
enum {
    SKILL_ROW = 3,
    WEAPON = 2,     // equipment class 1
    ARMOUR = 8,     // equipment class 2
    PLAIN = 30,     // no equipment
    GEM = 25,
    UNENGRAVABLE = 47,
};

// ------------------------------------------------------------ rules

class ItemSkillRules : public ClientTest {};

// One row of the target check. The first line holds the skill and the player's FP, the second the
// bag item, the third the expected return value (1 refuses) and the state left behind. A count of
// 0 is a single item, while 1 already marks a stack, which is why "engraveStack" is refused with
// count 1.
struct TargetCase {
    const char* name;
    int skillKind, skillLevel, fp;
    int itemKind, itemLevel, appraised, flags, count;
    int refused, state;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay next to the
// struct. Without it a failing case is reported as raw bytes instead of by its name.
void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture is already a test class, so the parameter comes in through WithParamInterface
// instead of a second test base.
class ItemSkillTargets : public ItemSkillRules, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ItemSkillTargets, RefusesWithItsReason)
{
    const TargetCase& c = GetParam();
    putLegacySkill(SKILL_ROW, "Skill", c.skillKind, c.skillLevel, 100);
    // The arguments are cell, name, graphic, kind, level, id, appraised, flags and count. A mix-up
    // of two integers compiles without complaint, so keep to this order when adding cases.
    putBagItem(4, "Thing", 27001, c.itemKind, c.itemLevel, 700, c.appraised, c.flags, c.count);
    PlayerRecord.fp = c.fp;
    itemSkillTarget = 4;
    // The state starts at ITEM_SKILL_COST, so a row that expects this value shows that an accepted
    // target leaves the state as it was.
    itemSkillState = ITEM_SKILL_COST;
    // The FP cost is passed in by the caller. At item level 2 it is 10 * 2 = 20, so 19 FP is
    // refused and 20 FP is just enough. "otherSkillCode" needs 90 of its 99 FP.
    EXPECT_EQ(checkItemSkillTarget(10 * c.itemLevel, SKILL_ROW), c.refused);
    EXPECT_EQ(itemSkillState, c.state);
}

// Item level may equal the skill level but not exceed it: level 2 against skill level 2 passes for
// appraising, against 1 it is refused. For engraving, 0x200 refuses outright and 0x100 means a
// name is already there, yet 0x500, which is 0x100 with 0x400 added, may be engraved again. A
// skill code outside 217 to 220 meets no item rule, so an unappraised level 9 item passes at skill
// level 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemSkillTargets,
    ::testing::Values(TargetCase{"fpShort", 217, 5, 19, WEAPON, 2, 1, 0, 0, 1, ITEM_SKILL_FP_SHORT},
                      TargetCase{"fpExact", 217, 5, 20, WEAPON, 2, 1, 0, 0, 0, ITEM_SKILL_COST},
                      TargetCase{"repairUnappraised", 217, 5, 99, WEAPON, 2, 0, 0, 0, 1, ITEM_SKILL_UNAPPRAISED_REPAIR},
                      TargetCase{"weaponSkillOnArmour", 217, 5, 99, ARMOUR, 2, 1, 0, 0, 1, ITEM_SKILL_WRONG_SKILL},
                      TargetCase{"armourSkillOnWeapon", 218, 5, 99, WEAPON, 2, 1, 0, 0, 1, ITEM_SKILL_WRONG_SKILL},
                      TargetCase{"armourSkillOnArmour", 218, 5, 99, ARMOUR, 2, 1, 0, 0, 0, ITEM_SKILL_COST},
                      TargetCase{"repairNotEquipment", 217, 5, 99, PLAIN, 2, 1, 0, 0, 1, ITEM_SKILL_NOT_REPAIRABLE},
                      TargetCase{"repairAboveLevel", 218, 1, 99, ARMOUR, 2, 1, 0, 0, 1, ITEM_SKILL_REPAIR_LEVEL},
                      TargetCase{"appraiseAppraised", 219, 5, 99, PLAIN, 2, 1, 0, 0, 1, ITEM_SKILL_APPRAISED},
                      TargetCase{"appraiseAboveLevel", 219, 1, 99, PLAIN, 2, 0, 0, 0, 1, ITEM_SKILL_APPRAISE_LEVEL},
                      TargetCase{"appraiseAtLevel", 219, 2, 99, PLAIN, 2, 0, 0, 0, 0, ITEM_SKILL_COST},
                      TargetCase{"engraveHighlighted", 220, 5, 99, WEAPON, 2, 1, 0x200, 0, 1, ITEM_SKILL_NOT_ENGRAVABLE},
                      TargetCase{"engraveEngraved", 220, 5, 99, WEAPON, 2, 1, 0x100, 0, 1, ITEM_SKILL_ENGRAVED},
                      TargetCase{"engraveAgainWithRules", 220, 5, 99, WEAPON, 2, 1, 0x500, 0, 0, ITEM_SKILL_COST},
                      TargetCase{"engraveUnappraised", 220, 5, 99, WEAPON, 2, 0, 0, 0, 1, ITEM_SKILL_UNAPPRAISED_ENGRAVE},
                      TargetCase{"engraveStack", 220, 5, 99, WEAPON, 2, 1, 0, 1, 1, ITEM_SKILL_NOT_ENGRAVABLE},
                      TargetCase{"engraveKind47", 220, 5, 99, UNENGRAVABLE, 2, 1, 0, 0, 1, ITEM_SKILL_NOT_ENGRAVABLE},
                      TargetCase{"engrave", 220, 5, 99, WEAPON, 2, 1, 0, 0, 0, ITEM_SKILL_COST},
                      TargetCase{"otherSkillCode", 221, 0, 99, PLAIN, 9, 0, 0, 0, 0, ITEM_SKILL_COST}),
    [](const auto& info) { return std::string(info.param.name); });

// The target is used as a bag index, so the range has to be tested before the cell is read. The
// value -1 is also what the window stores when nothing is chosen.
TEST_F(ItemSkillRules, ATargetOutsideTheBagIsRefusedUnread)
{
    putLegacySkill(SKILL_ROW, "Skill", 217, 5, 100);
    PlayerRecord.fp = 99;
    for (int target : {-1, 20, 1000}) {
        // Target and state are set anew for each value. Otherwise the ITEM_SKILL_NO_TARGET left by
        // the first value would satisfy the check for the following ones.
        itemSkillTarget = target;
        itemSkillState = ITEM_SKILL_COST;
        EXPECT_EQ(checkItemSkillTarget(0, SKILL_ROW), 1) << target;
        EXPECT_EQ(itemSkillState, ITEM_SKILL_NO_TARGET) << target;
    }
    itemSkillTarget = 2;   // an empty cell
    EXPECT_EQ(checkItemSkillTarget(0, SKILL_ROW), 1);
}

// One row of the recipe check: the crafting skill, the recipe index and the items the player has
// chosen, with the expected MATERIALS_ result.
struct MaterialCase {
    const char* name;
    int skillKind;
    int recipe;   // the chosen recipe index
    // Up to four chosen items: {kind, id, count}; kind 0 ends the list.
    int items[4][3];
    int expected;
};

void PrintTo(const MaterialCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecipeMaterials : public ItemSkillRules, public ::testing::WithParamInterface<MaterialCase> {};

// Recipe 0 needs two of id 100 and one of id 101; recipe 1 exists but has no ingredients. Each
// listed item is put in the bag and marked as chosen before the check runs.
TEST_P(RecipeMaterials, Checked)
{
    const MaterialCase& c = GetParam();
    putLegacySkill(SKILL_ROW, "Smith", c.skillKind, 3, 100);
    putLegacyRecipe(SKILL_ROW, 0, 40, "Blade", 10, 1, 1, {{100, 2}, {101, 1}});
    putLegacyRecipe(SKILL_ROW, 1, 41, "Nothing", 10, 1, 1, {});
    Production.recipe = c.recipe;
    // The choice flags are global, so they are cleared before the case marks its own cells.
    clearCraftMaterials();
    for (int i = 0; i < 4 && c.items[i][0] != 0; ++i) {
        // The items go to cells 0, 3, 6 and 9. The gaps make sure that the check goes by the
        // chosen flags and the bag cells and does not expect the materials side by side from cell
        // 0.
        putBagItem(i * 3, "M", 27001 + i, c.items[i][0], 1, c.items[i][1], 1, 0, c.items[i][2]);
        craftMaterialChosen[i * 3] = 1;
    }
    EXPECT_EQ(checkRecipeMaterials(), c.expected);
}

// A count of 0 stands for one item, so "enough" has its single 101. Amounts in different cells are
// not added up: two cells with one of id 100 each are WRONG, although together they hold the two
// needed. One gem that is no ingredient may lie beside the materials under skill 200, a second one
// spoils the choice, and under skill 215 even one does. Index 56 lies just past seven pages of
// eight recipes.
INSTANTIATE_TEST_SUITE_P(
    Table, RecipeMaterials,
    ::testing::Values(MaterialCase{"nothingChosen", 200, 0, {{0}}, MATERIALS_SHORT},
                      MaterialCase{"enough", 200, 0, {{PLAIN, 100, 2}, {PLAIN, 101, 0}}, MATERIALS_REGISTERED},
                      MaterialCase{"oneShort", 200, 0, {{PLAIN, 100, 1}, {PLAIN, 101, 1}}, MATERIALS_SHORT},
                      MaterialCase{"ingredientMissing", 200, 0, {{PLAIN, 100, 5}}, MATERIALS_SHORT},
                      MaterialCase{"sameIdTwice", 200, 0, {{PLAIN, 100, 1}, {PLAIN, 100, 1}, {PLAIN, 101, 1}},
                                   MATERIALS_WRONG},
                      MaterialCase{"notAnIngredient", 200, 0, {{PLAIN, 100, 2}, {PLAIN, 101, 1}, {PLAIN, 555, 1}},
                                   MATERIALS_WRONG},
                      MaterialCase{"oneGemBeside", 200, 0, {{PLAIN, 100, 2}, {PLAIN, 101, 1}, {GEM, 600, 1}},
                                   MATERIALS_REGISTERED},
                      MaterialCase{"twoGems", 200, 0, {{PLAIN, 100, 2}, {PLAIN, 101, 1}, {GEM, 600, 1}, {GEM, 601, 1}},
                                   MATERIALS_WRONG},
                      MaterialCase{"gemMustBeIngredientFor215", 215, 0, {{PLAIN, 100, 2}, {PLAIN, 101, 1}, {GEM, 600, 1}},
                                   MATERIALS_WRONG},
                      MaterialCase{"emptyRecipe", 200, 1, {{PLAIN, 100, 2}}, MATERIALS_WRONG},
                      MaterialCase{"recipeIndexOutOfRange", 200, 56, {{PLAIN, 100, 2}, {PLAIN, 101, 1}},
                                   MATERIALS_WRONG}),
    [](const auto& info) { return std::string(info.param.name); });

// A page holds eight recipes and there is at least one page. So 0, 1 and 8 recipes give 1 page, 9
// give 2 and 56 give 7.
TEST_F(ItemSkillRules, RecipePagesCountUpToTheFirstAbsentRecipe)
{
    putLegacySkill(SKILL_ROW, "Smith", 200, 3, 100);
    const struct {
        int present, pages;
    } cases[] = {{0, 1}, {1, 1}, {8, 1}, {9, 2}, {56, 7}};
    for (const auto& c : cases) {
        // An id of -1 marks an absent recipe. Recipe 0 gets id 0 here, so zero has to count as
        // present.
        for (int i = 0; i < MAX_RECIPES; ++i)
            SkillRecord[SKILL_ROW].recipes[i].id = i < c.present ? i : -1;
        EXPECT_EQ(countRecipePages(SKILL_ROW), c.pages) << c.present;
    }
    // The ids after the gap are filled in again. If the count skipped over gaps it would return
    // several pages, while stopping at index 3 leaves three recipes and one page.
    for (int i = 0; i < MAX_RECIPES; ++i)
        SkillRecord[SKILL_ROW].recipes[i].id = i == 3 ? -1 : i;
    EXPECT_EQ(countRecipePages(SKILL_ROW), 1) << "the gap at 3 ends the list";
    // Row numbers just outside the skill table, on both sides, give the minimum of one page
    // instead of reading a record.
    EXPECT_EQ(countRecipePages(-1), 1);
    EXPECT_EQ(countRecipePages(MAX_SKILLS), 1);
}

// Follows three chosen materials into the Production slots and from there into the request texts.
// Only slots 0 and 5 matter to the gem text, while the craft text takes the recipe id and the
// filled slots.
TEST_F(ItemSkillRules, MaterialsFillTheEntriesAndTheTexts)
{
    putLegacySkill(SKILL_ROW, "Smith", 200, 3, 100);
    putLegacyRecipe(SKILL_ROW, 2, 77, "Ring", 10, 1, 1, {{100, 3}, {101, 1}, {600, 2}});
    Production.recipe = 2;
    // The gem lies in the first chosen cell and its stack of 4 is larger than the 2 the recipe
    // needs. This shows below that a gem does not take the next free slot and that the recipe's
    // amount is used, not the stack's.
    putBagItem(1, "Gem", 27010, GEM, 1, 600, 1, 0, 4);
    putBagItem(4, "Ore", 27011, PLAIN, 1, 100, 1, 0, 3);
    putBagItem(6, "Wood", 27012, PLAIN, 1, 101, 1, 0, 1);
    clearCraftMaterials();
    craftMaterialChosen[1] = craftMaterialChosen[4] = craftMaterialChosen[6] = 1;
    EXPECT_EQ(countCraftMaterials(), 3);
    clearProductionMaterials();
    fillProductionMaterials();
    // Ordinary materials fill the slots from 0 upwards, the gem goes to the last slot, 5, and
    // unused slots hold -1 in both row and count.
    const int rows[6] = {4, 6, -1, -1, -1, 1};
    const int counts[6] = {3, 1, -1, -1, -1, 2};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Production.slots[i].row, rows[i]) << i;
        EXPECT_EQ(productionMaterialCount[i], counts[i]) << i;
    }
    char text[CRAFT_TEXT_SIZE];
    // The text is the recipe id followed by the materials' cells, each sent as cell + 8: cells 4,
    // 6 and 1 become 12, 14 and 9.
    buildCraftText(text, sizeof text);
    EXPECT_STREQ(text, "77|12|14|9");
    buildGemText(text, sizeof text);
    EXPECT_STREQ(text, "12|9");
    Production.slots[5].row = -1;
    buildGemText(text, sizeof text);
    EXPECT_STREQ(text, "12|") << "the first material alone keeps its separator";
    // Without the first material the gem text is empty, whatever the other slots hold.
    Production.slots[0].row = -1;
    buildGemText(text, sizeof text);
    EXPECT_STREQ(text, "");
    // Four bytes leave room for three characters and the closing zero.
    buildCraftText(text, 4);
    EXPECT_STREQ(text, "77|") << "a short buffer is cut, not overrun";
    clearCraftMaterials();
    EXPECT_EQ(countCraftMaterials(), 0);
}

// The choice is valid when one item is an appraised gem and the other a marked item that some
// known recipe makes. All but the first case break one of these conditions.
TEST_F(ItemSkillRules, GemChoiceNeedsOneGemAndOneDecoration)
{
    // The recipe belongs to the skill in row 1, not to the jeweller in SKILL_ROW. The check
    // therefore has to look through the recipes of other skills. A recipe with id 50 makes item 50
    // + 9000 = 9050, and 0x800 is the mark the decoration must carry.
    putLegacySkill(1, "Smith", 201, 3, 100);
    putLegacyRecipe(1, 0, 50, "Crown", 10, 1, 1, {{100, 1}});   // makes item 9050
    putLegacySkill(SKILL_ROW, "Jeweller", SKILL_KIND_DECORATE, 3, 100);
    const struct {
        const char* name;
        int aKind, aAppraised, aFlags, aId;
        int bKind, bAppraised, bFlags, bId;
        int expected;
    } cases[] = {
        {"gemAndDecoration", GEM, 1, 0, 600, PLAIN, 1, 0x800, 9050, MATERIALS_REGISTERED},
        {"twoGems", GEM, 1, 0, 600, GEM, 1, 0, 601, MATERIALS_WRONG},
        {"unappraisedGem", GEM, 0, 0, 600, PLAIN, 1, 0x800, 9050, MATERIALS_WRONG},
        {"notMarked", GEM, 1, 0, 600, PLAIN, 1, 0, 9050, MATERIALS_WRONG},
        {"notMadeByARecipe", GEM, 1, 0, 600, PLAIN, 1, 0x800, 1234, MATERIALS_WRONG},
        {"twoDecorations", PLAIN, 1, 0x800, 9050, PLAIN, 1, 0x800, 9050, MATERIALS_WRONG},
    };
    for (const auto& c : cases) {
        // All flags are cleared for each case, so that exactly cells 0 and 7 are chosen.
        memset(gemMaterialChosen, 0, sizeof gemMaterialChosen);
        putBagItem(0, "A", 27020, c.aKind, 1, c.aId, c.aAppraised, c.aFlags);
        putBagItem(7, "B", 27021, c.bKind, 1, c.bId, c.bAppraised, c.bFlags);
        gemMaterialChosen[0] = gemMaterialChosen[7] = 1;
        EXPECT_EQ(checkLegacyMaterialChoice(), c.expected) << c.name;
    }
    gemMaterialChosen[7] = 0;
    EXPECT_EQ(checkLegacyMaterialChoice(), MATERIALS_WRONG) << "one item alone";
}

// Blanks are removed everywhere in the name, not only at its ends: " a b" becomes "ab". The return
// value is 1 when nothing is left, which holds for an empty text too.
TEST_F(ItemSkillRules, EngravingBlanksAreSingleAndDoubleByte)
{
    // The text has to be read character by character. In B0 A1 A1 A1 the first two bytes are one
    // letter and only the last two are a blank. A plain search for A1 A1 would match in the middle
    // and tear the letter apart. A1 40 begins like the blank but is another character and stays.
    const struct {
        const char* text;
        int blank;
        const char* left;
    } cases[] = {
        {"  ", 1, ""},           {"\xA1\xA1", 1, ""},       {" \xA1\xA1 ", 1, ""},
        {" a b", 0, "ab"},       {"\xA1\xA1x", 0, "x"},     {"\xA1\x40", 0, "\xA1\x40"},
        {"\xB0\xA1\xA1\xA1", 0, "\xB0\xA1"}, {"", 1, ""},
    };
    for (const auto& c : cases) {
        char out[32];
        EXPECT_EQ(stripEngravingBlanks(c.text, out, sizeof out), c.blank) << c.text;
        EXPECT_STREQ(out, c.left) << c.text;
    }
    // Two bytes hold one character and the closing zero, so the result is cut to "a".
    char tiny[2];
    stripEngravingBlanks("abcdef", tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "a");
}

// The texts by state. For ITEM_SKILL_COST the last argument is the FP amount that goes into the
// sentence; for ITEM_SKILL_PICK the sentence depends on the skill code.
TEST_F(ItemSkillRules, StateMessages)
{
    char text[128];
    itemSkillStateText(text, sizeof text, ITEM_SKILL_COST, 217, 30);
    EXPECT_STREQ(text, CP949("FP를30소비합니다. "));
    itemSkillStateText(text, sizeof text, ITEM_SKILL_PICK, SKILL_KIND_APPRAISE, 0);
    EXPECT_STREQ(text, CP949("감정 대상의 아이템을 선택해 주세요. "));
    // The buffer still holds the appraisal sentence from the call before, and this call must leave
    // it there. The order of these two calls is therefore part of the test.
    itemSkillStateText(text, sizeof text, ITEM_SKILL_PICK, 221, 0);
    EXPECT_STREQ(text, CP949("감정 대상의 아이템을 선택해 주세요. ")) << "another code keeps the last text";
    itemSkillStateText(text, sizeof text, ITEM_SKILL_REPAIRING, 217, 0);
    // Only the lead-in is compared: two line breaks and six spaces, eight characters in all.
    EXPECT_EQ(strncmp(text, "\n\n      ", 8), 0);
    // State 9 has no text, and here the buffer is emptied, unlike the unknown skill code above.
    itemSkillStateText(text, sizeof text, 9, 217, 0);
    EXPECT_STREQ(text, "");
    // Crafting and gems number their working and FP states differently.
    EXPECT_STREQ(craftStateText(CRAFT_FP_SHORT), gemStateText(GEM_FP_SHORT));
    EXPECT_STREQ(craftStateText(CRAFT_WORKING), gemStateText(GEM_WORKING));
    EXPECT_STRNE(craftStateText(MATERIALS_WRONG), gemStateText(MATERIALS_WRONG));
    EXPECT_STREQ(craftStateText(0), "");
    EXPECT_STREQ(gemStateText(8), "");
}

// ------------------------------------------------------------ windows

class ItemSkillWindows : public LegacyHarness {
protected:
    // The harness is set up first, then the player's values. 200 FP covers every cost in these
    // tests, so a case about missing FP lowers it itself. The pointer is parked at 600, 470 so
    // that it rests on no cell and brings up no hint.
    void SetUp() override
    {
        LegacyHarness::SetUp();
        PlayerRecord.graphic = 100002;
        PlayerRecord.fp = 200;
        Production.row = 1;
        mouseAt(600, 470);
    }
    // The bag shows five cells to a row, 52 wide and 53 high, starting 8 and 36 from the window's
    // corner; the final 24 aims near a cell's middle. Cell 7 is column 2 of row 1, so its point is
    // 8 + 104 + 24 = 136 across and 36 + 53 + 24 = 113 down.
    static int cellX(const LegacyFrame& f, int cell) { return f.x + 8 + 52 * (cell % 5) + 24; }
    static int cellY(const LegacyFrame& f, int cell) { return f.y + 36 + 53 * (cell / 5) + 24; }
    // The first frame handles the double click, the second lets the window see that the pointer
    // has left. Without it the cell could still count as pointed at in the next step.
    void doubleClickCell(const LegacyFrame& f, int cell)
    {
        leftDouble(cellX(f, cell), cellY(f, cell));
        frame();
        mouseAt(600, 470);
        frame();
    }
    // Takes a point relative to the window's corner, presses there and runs one frame. The pointer
    // is then moved away, but no frame follows, so the window notices this only in the caller's
    // next one.
    void click(const LegacyFrame& f, int x, int y)
    {
        leftPress(f.x + x, f.y + y);
        frame();
        mouseAt(600, 470);
    }
    // A window is not ready for clicks in the frame it is opened, so this runs up to 30 frames
    // until its frame box is. The kind must have a row in WindowKindTable, because the row is used
    // as an index at once.
    bool waitOpen(int kind)
    {
        for (int i = 0; i < 30; ++i) {
            int row = findWindowKindRow(kind);
            if (isFrameBoxReady(&WindowKindTable[row].frameObject))
                return true;
            frame();
        }
        return false;
    }
    // Picks the sent lines of one command. The space is part of the comparison, so a longer
    // command that starts with the same letters does not match. Tests call takeReceived() first
    // where earlier lines must not count.
    std::vector<std::string> linesNamed(const char* name)
    {
        std::vector<std::string> out;
        for (const std::string& s : received())
            if (s.rfind(std::string(name) + " ", 0) == 0)
                out.push_back(s);
        return out;
    }
};

// Goes through the refusals first and then one full repair, in the same open window. Skill 217
// repairs the weapon in cell 2 but not the armour in cell 3.
TEST_F(ItemSkillWindows, RepairRunsItsTimeThenSendsTU)
{
    putLegacySkill(SKILL_ROW, "Repair", 217, 5, 100);
    putBagItem(2, "Sword", 27001, WEAPON, 2, 700, 1);
    putBagItem(3, "Mail", 27002, ARMOUR, 2, 701, 1);
    ASSERT_TRUE(openKind(31));
    // The mode follows from the skill's kind, so the skill has to be in place before the window
    // opens.
    EXPECT_EQ(itemSkillMode, ITEM_SKILL_MODE_REPAIR);
    frame();
    expectGolden("legacy_item_target.png", presentedFrame());
    // The armour: its hint, then the action is refused with state 10.
    mouseAt(cellX(ItemTargetFrame, 3), cellY(ItemTargetFrame, 3));
    EXPECT_EQ(frame().hint, std::string(CP949("이 스킬에서는 수리할 수 없습니다. ")));
    doubleClickCell(ItemTargetFrame, 3);
    // A refused item still becomes the target. The state next to it holds the reason and keeps the
    // action button from starting the work.
    EXPECT_EQ(itemSkillTarget, 3);
    EXPECT_EQ(itemSkillState, ITEM_SKILL_WRONG_SKILL);
    click(ItemTargetFrame, 192, 408);
    EXPECT_EQ(itemSkillState, ITEM_SKILL_WRONG_SKILL);
    // Double-clicking the chosen cell again clears the choice.
    doubleClickCell(ItemTargetFrame, 3);
    EXPECT_EQ(itemSkillTarget, -1);
    EXPECT_EQ(itemSkillState, ITEM_SKILL_PICK);
    // With no target the same button gives ITEM_SKILL_NO_TARGET instead of starting anything.
    click(ItemTargetFrame, 192, 408);
    EXPECT_EQ(itemSkillState, ITEM_SKILL_NO_TARGET);
    if (soundOn) {
        // A repeated effect plays on a copy of its voice, which is not
        // counted: the refusals show as one start.
        EXPECT_EQ(soundCount(55), 1);
        EXPECT_EQ(soundCount(79), 1);
    }
    doubleClickCell(ItemTargetFrame, 2);
    EXPECT_EQ(itemSkillState, ITEM_SKILL_COST);
    click(ItemTargetFrame, 192, 408);
    ASSERT_EQ(itemSkillState, ITEM_SKILL_REPAIRING);
    // 3 x level 2 + 5 seconds, plus 0-5 from the generator.
    EXPECT_GE(itemSkillWorkTime, 11000u);
    EXPECT_LE(itemSkillWorkTime, 16000u);
    frames(3);
    EXPECT_TRUE(linesNamed("TU").empty()) << "nothing before the work time";
    // Nothing is sent until the work time is over. The test moves the headless clock one
    // millisecond past it instead of waiting.
    platHeadlessAdvanceClock(itemSkillWorkTime + 1);
    frames(3);
    // The third number is the bag cell + 8, here 2 + 8 = 10, and the text is empty for a repair.
    EXPECT_EQ(linesNamed("TU"), std::vector<std::string>{sentLine("TU", {SKILL_ROW, 1, 10}, "")});
    EXPECT_FALSE(isWindowKindOpen(31));
    // Name and graphic of the item are kept apart from the window, so they can still be read after
    // it has closed.
    EXPECT_STREQ(shownTargetName, "Sword");
    EXPECT_EQ(shownTargetGraphic, 27001);
    EXPECT_EQ(workRequestSent, 0) << "closing consumed the sent request";
    EXPECT_TRUE(linesNamed("AC").empty());
}

// One name typed for an item with the given flags. When sends is 0, a box of 0 means that window
// 32 simply stays open. The shown name is compared only when a line was sent.
struct EngraveCase {
    const char* name;
    int flags;
    const char* typed;
    int sends;        // 1 TU
    int box;          // error box opened, 0 none
    const char* shown;
};

void PrintTo(const EngraveCase& c, std::ostream* os)
{
    *os << c.name;
}

class Engraving : public ItemSkillWindows, public ::testing::WithParamInterface<EngraveCase> {};

// For an engraving the action button starts no work but opens the name window 32. The TU line goes
// out from there once the name has passed the checks.
TEST_P(Engraving, NameRules)
{
    const EngraveCase& c = GetParam();
    putLegacySkill(SKILL_ROW, "Engrave", 220, 5, 100);
    putBagItem(0, "Ring", 27005, WEAPON, 1, 702, 1, c.flags);
    ASSERT_TRUE(openKind(31));
    doubleClickCell(ItemTargetFrame, 0);
    ASSERT_EQ(itemSkillState, ITEM_SKILL_COST);
    click(ItemTargetFrame, 192, 408);
    ASSERT_TRUE(waitOpen(32));
    frame();
    // The focus is checked before the text goes in, because the typed name is meant for this box.
    ASSERT_EQ(FocusedTextBox, &EngravingNameBox);
    insertTextInputString(c.typed);
    // Drops what was sent on the way here, so that the lines read below come from the confirm
    // button alone.
    takeReceived();
    click(EngravingNameFrame, 218, 50);
    frames(2);
    std::vector<std::string> tu = linesNamed("TU");
    if (c.sends) {
        ASSERT_EQ(tu.size(), 1u);
        // The number 8 is cell 0 + 8, and the text is the name as typed. Both window slots are
        // empty after sending.
        EXPECT_EQ(tu[0], sentLine("TU", {SKILL_ROW, 1, 8}, c.typed));
        EXPECT_STREQ(shownTargetName, c.shown);
        EXPECT_EQ(mainKind, 0);
        EXPECT_EQ(sideKind, 0);
    } else {
        EXPECT_TRUE(tu.empty());
        if (c.box) {
            EXPECT_EQ(mainKind, c.box);
        } else {
            EXPECT_EQ(sideKind, 32) << "nothing happens";
        }
    }
}

// A backslash or a bar brings up box 81, and the flags 0x500 do not lift that. A name of blanks
// alone brings up box 82, again with or without the flags. A truly empty name differs from blanks:
// with 0x400 it is sent and the item's own name is shown, without it nothing happens at all.
INSTANTIATE_TEST_SUITE_P(
    Table, Engraving,
    ::testing::Values(EngraveCase{"plainName", 0, "Aria", 1, 0, "Aria"},
                      EngraveCase{"backslash", 0, "a\\b", 0, 81, ""},
                      EngraveCase{"bar", 0x500, "a|b", 0, 81, ""},
                      EngraveCase{"onlyBlanks", 0, "  ", 0, 82, ""},
                      EngraveCase{"onlyDoubleByteBlanks", 0x500, "\xA1\xA1\xA1\xA1", 0, 82, ""},
                      EngraveCase{"emptyWithRules", 0x400, "", 1, 0, "Ring"},
                      EngraveCase{"emptyWithoutRules", 0, "", 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole path of a craft: list 25, recipe 26 with materials 27 beside it, registration, work
// time, TU line and back to the list. Recipe 1 differs in its last number, 0, which makes it
// unusable.
TEST_F(ItemSkillWindows, CraftFromRecipeToTU)
{
    putLegacySkill(SKILL_ROW, "Smith", 200, 3, 50);
    putLegacyRecipe(SKILL_ROW, 0, 40, "Blade", 15, 2, 1, {{100, 2}, {101, 1}});
    putLegacyRecipe(SKILL_ROW, 1, 41, "Locked", 15, 2, 0, {{100, 1}});
    putBagItem(0, "Ore", 27011, PLAIN, 1, 100, 1, 0, 2);
    putBagItem(1, "Wood", 27012, PLAIN, 1, 101, 1, 0, 1);
    putBagItem(5, "Stone", 27013, PLAIN, 1, 555, 1, 0, 1);
    // The page is a global that outlives the list window, so it is set before the list opens.
    recipeListPage = 0;
    ASSERT_TRUE(openKind(25));
    // The locked recipe is refused; the usable one opens 26 and 27.
    click(RecipeListFrame, 100, 89 + 24 + 10);
    EXPECT_EQ(mainKind, 25);
    click(RecipeListFrame, 100, 89 + 10);
    ASSERT_EQ(mainKind, 26);
    ASSERT_EQ(sideKind, 27);
    EXPECT_EQ(Production.recipe, 0);
    ASSERT_TRUE(waitOpen(26));
    ASSERT_TRUE(waitOpen(27));
    frame();
    expectGolden("legacy_craft_recipe.png", presentedFrame());
    // Crafting with nothing registered: state 3.
    click(CraftRecipeFrame, 97, 357);
    EXPECT_EQ(craftState, MATERIALS_MISSING);
    // A wrong choice, then the right one.
    doubleClickCell(CraftMaterialFrame, 0);
    // The stone is no ingredient, yet it can be chosen. It is turned down only when the choice is
    // registered.
    doubleClickCell(CraftMaterialFrame, 5);
    click(CraftMaterialFrame, 140, 357);
    EXPECT_EQ(craftState, MATERIALS_WRONG);
    // A second double click on a chosen cell takes it out again, which leaves ore and wood.
    doubleClickCell(CraftMaterialFrame, 5);
    doubleClickCell(CraftMaterialFrame, 1);
    EXPECT_EQ(countCraftMaterials(), 2);
    click(CraftMaterialFrame, 140, 357);
    ASSERT_EQ(craftState, MATERIALS_REGISTERED);
    // The slots hold plain bag cells; the 8 is added only when the text is built.
    EXPECT_EQ(Production.slots[0].row, 0);
    EXPECT_EQ(Production.slots[1].row, 1);
    // Registered: the cells no longer change.
    doubleClickCell(CraftMaterialFrame, 5);
    EXPECT_EQ(countCraftMaterials(), 2);
    click(CraftRecipeFrame, 97, 357);
    ASSERT_EQ(craftState, CRAFT_WORKING);
    // The limits are those of the repair at level 2: 3 x 2 + 5 = 11 seconds, and up to 5 more.
    EXPECT_GE(craftWorkTime, 11000u);
    EXPECT_LE(craftWorkTime, 16000u);
    platHeadlessAdvanceClock(craftWorkTime + 1);
    frames(2);
    EXPECT_EQ(craftState, CRAFT_SENT);
    // The text is recipe id 40 and the cells 0 and 1 as 8 and 9. The third number is -1, since the
    // materials are named in the text instead.
    EXPECT_EQ(linesNamed("TU"), std::vector<std::string>{sentLine("TU", {SKILL_ROW, 1, -1}, "40|8|9")});
    EXPECT_STREQ(Production.resultTitle, "Blade");
    EXPECT_EQ(workRequestSent, 1);
    // Back to the list: kind 26 consumes nothing while the list takes the slot.
    click(CraftRecipeFrame, 257, 357);
    frames(2);
    EXPECT_EQ(mainKind, 25);
    EXPECT_EQ(sideKind, 0) << "kind 27 closes with 26";
    EXPECT_EQ(workRequestSent, 1);
    EXPECT_TRUE(linesNamed("AC").empty());
}

// The recipe is set by hand and the list is skipped. Windows 26 and 27 are opened directly and
// both must be ready before the first click.
TEST_F(ItemSkillWindows, CraftFpShortAndMaterialDrags)
{
    putLegacySkill(SKILL_ROW, "Smith", 200, 3, 50);
    putLegacyRecipe(SKILL_ROW, 0, 40, "Blade", 15, 2, 1, {{100, 1}});
    putBagItem(0, "Ore", 27011, PLAIN, 1, 100, 1, 0, 1);
    putBagItem(1, "Wood", 27012, PLAIN, 1, 101, 1, 0, 1);
    PlayerRecord.fp = 6;   // 15 at 50 % needs 7
    Production.recipe = 0;
    openWindowKind(26);
    ASSERT_TRUE(openKind(27));
    ASSERT_TRUE(waitOpen(26));
    doubleClickCell(CraftMaterialFrame, 0);
    // The wood is not in the recipe. It is chosen so that the drag below has a chosen cell to
    // clear, after which the ore alone makes a valid choice.
    doubleClickCell(CraftMaterialFrame, 1);
    EXPECT_EQ(countCraftMaterials(), 2);
    takeReceived();
    // A right press ends a drag without a move.
    click(CraftMaterialFrame, 8 + 24, 36 + 24);
    EXPECT_EQ(craftDragSource, 0);
    rightPress(CraftMaterialFrame.x + 300, CraftMaterialFrame.y + 300);
    frame();
    EXPECT_EQ(craftDragSource, -1);
    EXPECT_TRUE(takeReceived().empty());
    // A drag from cell 1 onto cell 7 moves the item and unchooses both.
    click(CraftMaterialFrame, 8 + 52 + 24, 36 + 24);
    EXPECT_EQ(craftDragSource, 1);
    click(CraftMaterialFrame, 8 + 52 * 2 + 24, 36 + 53 + 24);
    EXPECT_EQ(craftDragSource, -1);
    // The move names both cells with 8 added: 1 becomes 9 and 7 becomes 15.
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("MI", {9, 15, 0})});
    EXPECT_EQ(craftMaterialChosen[1], 0);
    EXPECT_EQ(countCraftMaterials(), 1);
    click(CraftMaterialFrame, 140, 357);
    ASSERT_EQ(craftState, MATERIALS_REGISTERED);
    click(CraftRecipeFrame, 97, 357);
    EXPECT_EQ(craftState, CRAFT_FP_SHORT);
    // The cost is 15 * 50 / 100, rounded down to 7, so the player could pay now. The state still
    // has to change before the button works again.
    PlayerRecord.fp = 7;
    click(CraftRecipeFrame, 97, 357);
    EXPECT_EQ(craftState, CRAFT_FP_SHORT) << "the FP state holds the button";
    EXPECT_TRUE(linesNamed("TU").empty());
}

// Puts a gem into an item that a recipe made. Window 29 does the work and window 30 holds the
// choice, as 26 and 27 do for crafting.
TEST_F(ItemSkillWindows, GemInsertionToTU)
{
    putLegacySkill(1, "Smith", 201, 3, 100);
    putLegacyRecipe(1, 0, 50, "Crown", 10, 1, 1, {{100, 1}});
    // The skill costs 30 FP at 50 percent, so 15. The test tries 14 first and then 15.
    putLegacySkill(SKILL_ROW, "Jeweller", SKILL_KIND_DECORATE, 3, 50, 30);   // needs 15 FP
    putBagItem(2, "Crown", 27030, PLAIN, 1, 9050, 1, 0x800);
    putBagItem(4, "Ruby", 27031, GEM, 1, 600, 1);
    putBagItem(6, "Rock", 27032, PLAIN, 1, 555, 1);
    openWindowKind(29);
    ASSERT_TRUE(openKind(30));
    ASSERT_TRUE(waitOpen(29));
    // A rock is no material: refused, not chosen.
    doubleClickCell(GemMaterialFrame, 6);
    EXPECT_EQ(gemMaterialChosen[6], 0);
    if (soundOn) {
        EXPECT_EQ(soundCount(55), 1);
    }
    click(GemMaterialFrame, 140, 357);
    EXPECT_EQ(gemState, MATERIALS_SHORT);
    doubleClickCell(GemMaterialFrame, 4);
    doubleClickCell(GemMaterialFrame, 2);
    click(GemMaterialFrame, 140, 357);
    ASSERT_EQ(gemState, MATERIALS_REGISTERED);
    // The decorated item goes to slot 0 and the gem to slot 5, although the gem was chosen first.
    EXPECT_EQ(Production.slots[0].row, 2);
    EXPECT_EQ(Production.slots[5].row, 4);
    PlayerRecord.fp = 14;
    click(GemInsertFrame, 97, 357);
    EXPECT_EQ(gemState, GEM_FP_SHORT);
    // The state is put back by hand, since the one for missing FP holds the button even when the
    // player has enough.
    gemState = MATERIALS_REGISTERED;
    PlayerRecord.fp = 15;
    click(GemInsertFrame, 97, 357);
    ASSERT_EQ(gemState, GEM_WORKING);
    // The time is fixed here, with no random part. The first step stops 200 ms short of it and the
    // second goes 200 ms past it.
    platHeadlessAdvanceClock(GEM_WORK_TIME - 200);
    frames(2);
    EXPECT_TRUE(linesNamed("TU").empty()) << "only once more than 8000 ms passed";
    platHeadlessAdvanceClock(400);
    frames(2);
    EXPECT_EQ(gemState, GEM_SENT);
    // The text has no recipe id, only the two cells with 8 added: 2 becomes 10 for the item and 4
    // becomes 12 for the gem.
    EXPECT_EQ(linesNamed("TU"), std::vector<std::string>{sentLine("TU", {SKILL_ROW, 1, -1}, "10|12")});
    EXPECT_STREQ(Production.resultTitle, "Crown");
    // Closing 29 closes 30 too.
    closeWindowKind(29);
    frames(3);
    EXPECT_EQ(sideKind, 0);
}

// The button at 153 goes forward and the one at 61 goes back, and both wrap. With two pages, going
// back from page 0 therefore leads to page 1.
TEST_F(ItemSkillWindows, RecipeListPagesWrap)
{
    putLegacySkill(SKILL_ROW, "Smith", 200, 3, 100);
    recipeListPage = 0;
    ASSERT_TRUE(openKind(25));
    leftHeldRepeat(RecipeListFrame.x + 153, RecipeListFrame.y + 357);
    frame();
    EXPECT_EQ(recipeListPage, 0) << "one page wraps onto itself";
    // The recipes are added while the list is open, and the next press already finds two pages.
    // The page count is thus not fixed when the window opens.
    for (int i = 0; i < 9; ++i)
        putLegacyRecipe(SKILL_ROW, i, 60 + i, "R", 10, 1, 1, {{100, 1}});
    leftHeldRepeat(RecipeListFrame.x + 153, RecipeListFrame.y + 357);
    frame();
    EXPECT_EQ(recipeListPage, 1);
    leftHeldRepeat(RecipeListFrame.x + 153, RecipeListFrame.y + 357);
    frame();
    EXPECT_EQ(recipeListPage, 0);
    leftHeldRepeat(RecipeListFrame.x + 61, RecipeListFrame.y + 357);
    frame();
    EXPECT_EQ(recipeListPage, 1);
    // Only recipe 8 is on page 1: its row opens the recipe, the next does not.
    mouseAt(600, 470);
    frame();
    click(RecipeListFrame, 100, 89 + 24 + 10);
    EXPECT_EQ(mainKind, 25);
    click(RecipeListFrame, 100, 89 + 10);
    EXPECT_EQ(mainKind, 26);
    // The index is page * 8 + row, here 1 * 8 + 0.
    EXPECT_EQ(Production.recipe, 8);
    // A page past the end is brought back to 0 once the list is shown, so that no recipe is read
    // from beyond the table.
    recipeListPage = 40;   // from outside the list
    openWindowKind(25);
    frames(3);
    EXPECT_EQ(recipeListPage, 0);
}

// ------------------------------------------------------------ closing

struct CloseCase {
    const char* name;
    int kind;
    int then;          // the kind opened in its place (0 none)
    // The state just before closing. The transformed value is put in both spiritTransformed and
    // ItemBusyCount[7], and the two must still agree afterwards.
    int requestSent, transformed, timeLeft;
    int acSent;
    int requestAfter, transformedAfter;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClosingAC : public ItemSkillWindows, public ::testing::WithParamInterface<CloseCase> {};

// Checks who ends the work pose when a window closes. A sent request still needs the pose, and so
// does a window that follows on; otherwise the AC line ends it.
TEST_P(ClosingAC, EndsTheWorkPoseOnlyWhenNothingWasSent)
{
    const CloseCase& c = GetParam();
    putLegacySkill(SKILL_ROW, "Smith", 200, 3, 100);
    putLegacyRecipe(SKILL_ROW, 0, 40, "Blade", 15, 2, 1, {{100, 2}});
    Production.recipe = 0;
    ASSERT_TRUE(openKind(c.kind));
    // These values are set after the window has opened, so that nothing done while opening can
    // alter them.
    workRequestSent = c.requestSent;
    spiritTransformed = c.transformed;
    ItemBusyCount[7] = c.transformed;
    PlayerRecord.timeLeft = c.timeLeft;
    takeReceived();
    // The follow-up opens before the old window is told to close. The closing code can thus see
    // that its place has been taken.
    if (c.then)
        openWindowKind(c.then);
    closeWindowKind(c.kind);
    frames(2);
    std::vector<std::string> ac = linesNamed("AC");
    if (c.acSent)
        EXPECT_EQ(ac, std::vector<std::string>{sentLine("AC", {20, 30, '>'})});
    else
        EXPECT_TRUE(ac.empty());
    EXPECT_EQ(workRequestSent, c.requestAfter);
    EXPECT_EQ(spiritTransformed, c.transformedAfter);
    EXPECT_EQ(ItemBusyCount[7], c.transformedAfter);
}

// Windows 31 and 26 use up a sent request: it drops to 0, the pose stays and no AC goes out. When
// another window takes their place, request and pose both stay. Windows 25 and 33 ignore the
// request and end the pose even with it set. Window 28 looks at the time left only when another
// window follows: at 0 or -5 it sends AC, even without a pose, and with time left the pose passes
// on.
INSTANTIATE_TEST_SUITE_P(
    Table, ClosingAC,
    ::testing::Values(
        CloseCase{"target_sent", 31, 0, 1, 1, 1, 0, 0, 1},
        CloseCase{"target_posed", 31, 0, 0, 1, 1, 1, 0, 0},
        CloseCase{"target_idle", 31, 0, 0, 0, 1, 0, 0, 0},
        CloseCase{"target_toEngraving", 31, 32, 0, 1, 1, 0, 0, 1},
        CloseCase{"target_toSkill", 31, 19, 1, 1, 1, 0, 1, 1},
        CloseCase{"recipe_sent", 26, 0, 1, 1, 1, 0, 0, 1},
        CloseCase{"recipe_posed", 26, 0, 0, 1, 1, 1, 0, 0},
        CloseCase{"recipe_toList", 26, 25, 1, 1, 1, 0, 1, 1},
        CloseCase{"list_posed", 25, 0, 1, 1, 1, 1, 1, 0},
        CloseCase{"list_idle", 25, 0, 0, 0, 1, 0, 0, 0},
        CloseCase{"list_toRecipe", 25, 26, 0, 1, 1, 0, 0, 1},
        CloseCase{"list_toSkill", 25, 19, 0, 1, 1, 0, 0, 1},
        CloseCase{"itemResult_posed", 33, 0, 1, 1, 1, 1, 1, 0},
        CloseCase{"itemResult_idle", 33, 0, 0, 0, 1, 0, 0, 0},
        CloseCase{"craftResult_posed", 28, 0, 0, 1, 1, 1, 0, 0},
        CloseCase{"craftResult_idle", 28, 0, 0, 0, 0, 0, 0, 0},
        CloseCase{"craftResult_toListTimeUp", 28, 25, 0, 0, 0, 1, 0, 0},
        CloseCase{"craftResult_toListTimeLeft", 28, 25, 0, 1, 1, 0, 0, 1},
        CloseCase{"craftResult_toGemTimeUp", 28, 29, 0, 1, -5, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Being moved off the cell closes the window during the repair, and the request that was due at
// the end of the work time must not go out later.
TEST_F(ItemSkillWindows, WalkingAwayClosesTheWorkWindowsWithoutSending)
{
    putLegacySkill(SKILL_ROW, "Repair", 217, 5, 100);
    putBagItem(2, "Sword", 27001, WEAPON, 2, 700, 1);
    ASSERT_TRUE(openKind(31));
    doubleClickCell(ItemTargetFrame, 2);
    click(ItemTargetFrame, 192, 408);
    ASSERT_EQ(itemSkillState, ITEM_SKILL_REPAIRING);
    // The player stands on the next cell.
    WalkState.playerX += 1;
    // The world position is set to match the new cell, so that the player counts as standing there
    // and not as on the way.
    WalkState.worldX = (float)(WalkState.playerX * WORLD_UNITS_PER_CELL);
    WalkState.worldY = (float)(WalkState.playerY * WORLD_UNITS_PER_CELL);
    frames(2);
    EXPECT_FALSE(isWindowKindOpen(31));
    // Moves past the moment at which the repair would have been sent, which makes the empty result
    // below meaningful.
    platHeadlessAdvanceClock(itemSkillWorkTime + 1);
    frames(2);
    EXPECT_TRUE(linesNamed("TU").empty()) << "a closed working window abandons its request";
}

} // namespace

namespace {

// ------------------------------------------------------------ results

struct ResultCase {
    // One result window with its outcome. Action 18 is the figure's pose for success and 15 the
    // one for failure. The button may open two windows, since gems use the pair 29 and 30.
    const char* name;
    int kind;
    int skillKind;
    int success;
    int pose;          // the preview's action
    int opens[2];      // kinds the button opens (0 none)
};

void PrintTo(const ResultCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResultWindows : public ItemSkillWindows, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultWindows, PoseByResultAndTheButtonGoesBack)
{
    const ResultCase& c = GetParam();
    putLegacySkill(SKILL_ROW, "Skill", c.skillKind, 3, 100);
    // Both records are filled because window 33 shows one and window 28 the other.
    ItemWorkResult.success = c.success;
    CraftResult.success = c.success;
    ASSERT_TRUE(openKind(c.kind));
    frame();
    Action* preview = heldFigure(c.kind == 33 ? &itemSkillPreview : &craftPreview);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->act, c.pose);
    click(c.kind == 33 ? ItemSkillResultFrame : CraftResultFrame, 140, 418);
    frame();
    for (int k : c.opens) {
        if (k != 0) {
            EXPECT_TRUE(isWindowKindOpen(k)) << k;
        }
    }
    EXPECT_EQ(isWindowKindOpen(c.kind), 0);
    // The window closes at once, but its figure is checked only two frames later, when it has been
    // let go.
    frames(2);
    EXPECT_EQ(heldFigure(c.kind == 33 ? &itemSkillPreview : &craftPreview), nullptr) << "the preview dies with it";
}

// Window 28 serves crafting and gems alike, so the skill's kind decides where its button leads:
// back to list 25, or to 29 and 30 for SKILL_KIND_DECORATE. Window 33 returns to the target choice
// in both outcomes.
INSTANTIATE_TEST_SUITE_P(Table, ResultWindows,
                         ::testing::Values(ResultCase{"itemWorkDone", 33, 217, 1, 18, {31, 0}},
                                           ResultCase{"itemWorkFailed", 33, 219, 0, 15, {31, 0}},
                                           ResultCase{"craftDone", 28, 200, 1, 18, {25, 0}},
                                           ResultCase{"gemFailed", 28, SKILL_KIND_DECORATE, 0, 15, {29, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The hint is the check's answer before the player clicks. Each item breaks a different rule, and
// the same item gives different hints under different skills.
TEST_F(ItemSkillWindows, TargetHintsFollowTheSkill)
{
    putBagItem(0, "Sword", 27001, WEAPON, 2, 700, 1);
    putBagItem(1, "Mail", 27002, ARMOUR, 2, 701, 1);
    putBagItem(2, "Scroll", 27003, PLAIN, 4, 702, 0);
    putBagItem(3, "Charm", 27004, PLAIN, 1, 703, 1, 0x100);
    putBagItem(4, "Crest", 27005, UNENGRAVABLE, 1, 704, 1, 0x100);
    // An item can fail several rules, and the rows fix which hint comes first. The scroll is no
    // equipment and is unappraised, and under 218 the missing appraisal is named. The charm is no
    // equipment either, yet its engraved name is shown even under the repair skill. Its level 4
    // makes the scroll too hard for appraising at 3 but not at 4.
    const struct {
        int skillKind, level, cell;
        const char* hint;
    } cases[] = {
        {217, 5, 0, CP949("이 아이템을 수리합니다. ")},
        {217, 5, 1, CP949("이 스킬에서는 수리할 수 없습니다. ")},
        {218, 5, 0, CP949("이 스킬에서는 수리할 수 없습니다. ")},
        {218, 5, 1, CP949("이 아이템을 수리합니다. ")},
        {218, 5, 2, CP949("미감정 아이템은 수리할 수 없습니다. ")},
        {219, 3, 2, CP949("이 스킬 레벨에서는 감정 할 수 없습니다. ")},
        {219, 4, 2, CP949("이 아이템을 감정합니다. ")},
        {219, 4, 0, CP949("이 아이템은 이미 감정되어 있습니다. ")},
        {220, 4, 0, CP949("이 아이템에 각인 합니다. ")},
        {220, 4, 2, CP949("이 아이템에는 각인 할 수 없습니다. ")},
        {220, 4, 3, "Charm[kok]"},
        {220, 4, 4, CP949("이 아이템에는 각인 할 수 없습니다. ")},   // type 47: no name mark
        {217, 5, 3, "Charm[kok]"},
    };
    for (const auto& c : cases) {
        putLegacySkill(SKILL_ROW, "Skill", c.skillKind, c.level, 100);
        // The window is closed, given two frames to go and opened again, because its mode is taken
        // from the skill on opening.
        closeWindowKind(31);
        frames(2);
        ASSERT_TRUE(openKind(31));
        mouseAt(cellX(ItemTargetFrame, c.cell), cellY(ItemTargetFrame, c.cell));
        EXPECT_EQ(frame().hint, std::string(c.hint)) << c.skillKind << " cell " << c.cell;
        mouseAt(ItemTargetFrame.x + 192, ItemTargetFrame.y + 408);
        EXPECT_FALSE(frame().hint.empty()) << "the action button's hint";
    }
}

} // namespace

namespace {

// Leaves the name window by its lower button, at 78 instead of 50. The window slot goes back to 31
// and no request is sent.
TEST_F(ItemSkillWindows, EngravingBackReturnsToTheTargetChoice)
{
    putLegacySkill(SKILL_ROW, "Engrave", 220, 5, 100);
    putBagItem(0, "Ring", 27005, WEAPON, 1, 702, 1);
    ASSERT_TRUE(openKind(31));
    doubleClickCell(ItemTargetFrame, 0);
    click(ItemTargetFrame, 192, 408);
    ASSERT_TRUE(waitOpen(32));
    frame();
    EXPECT_EQ(FocusedTextBox, &EngravingNameBox);
    click(EngravingNameFrame, 218, 78);
    frames(2);
    EXPECT_EQ(sideKind, 31);
    EXPECT_NE(FocusedTextBox, &EngravingNameBox) << "the focus left the closed box";
    EXPECT_EQ(itemSkillTarget, -1) << "the choice opens afresh";
    EXPECT_TRUE(linesNamed("TU").empty());
}

} // namespace
