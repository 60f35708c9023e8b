// What the older item-skill and craft windows decide without drawing: the
// target checks of the item skills, the material checks of crafting and
// gem insertion, the material entries, the recipe pages, the request texts,
// the state messages, the work poses and the close rule on the work pose.
#include "ui_legacy/item_skill_windows.h"

#include "base/game_math.h"
#include "field/own_walk.h"
#include "gfx/animation.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/item_values.h"
#include "ui/production_window.h"
#include "ui/skill_window.h"
#include "ui/window_requests.h"
#include "ui/work_state.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>
#include <cstring>

// Decides whether an item skill, a craft or a gem insertion may go ahead, and prepares the texts
// and poses that go with it. Marks set per bag cell are checked first, then copied into the shared
// Production slots, from which the request texts are built. Item-skill refusals travel through
// itemSkillState, while the material checks return their result code. The slots must be cleared
// before a new fill, because filling takes free slots and leaves old ones alone. Work poses start
// on held figures, and the close rule at the end decides when the transformed pose is given up.
int itemSkillTarget = -1;
int itemSkillKind;
int itemSkillMode;
int itemSkillState;
uint32_t itemSkillWorkStart, itemSkillWorkTime;
char engravingName[ENGRAVING_NAME_BYTES + 1];
char shownTargetName[SHOWN_TARGET_NAME_SIZE];
int shownTargetGraphic;
int recipeListPage;
// Indexed by bag cell, not by ItemRecord index; nonzero means chosen. A mark can outlast its item,
// so the checks and fills read it together with legacyBagItem.
uint8_t craftMaterialChosen[LEGACY_BAG_CELLS];
int craftState;
uint8_t gemMaterialChosen[LEGACY_BAG_CELLS];
int gemState;
uint32_t craftWorkStart, craftWorkTime, gemWorkStart, gemWorkTime;
// Runs parallel to Production.slots; -1 goes with an empty slot.
int productionMaterialCount[PRODUCTION_MATERIAL_SLOTS];
const char* itemSkillPickText = "";
ActionHandle itemSkillPose, craftPose, gemPose, itemSkillPreview, craftPreview;

namespace {

enum {
    ACTION_WORK = 6,
    ACTION_WORK_BODY = 16,
    ACTION_STAND = 1,
    BODY_A_FIRST = 100000,
    BODY_A_LAST = 100999,
    BODY_B_FIRST = 105000,
    BODY_B_LAST = 106800,
    FLAG_SECOND_NAME = 0x100,
    FLAG_HIGHLIGHT = 0x200,
    FLAG_RULES = 0x400,
    CLASS_OTHER = 0,
    CLASS_WEAPON = 1,
    CLASS_ARMOUR = 2,
    // Two million seconds become 2,000,000,000 milliseconds, which still fits 32 bits, even signed
    // ones.
    MAX_WORK_SECONDS = 2000000,
};

int skillKindOf(int skill)
{
    return skill >= 0 && skill < MAX_SKILLS ? SkillRecord[skill].kind : -1;
}

// The cell's item as an ItemRecord index, -1 for a cell outside the bag.
int recordOf(int cell)
{
    // Bag cells follow the equipment slots in ItemRecord, so cell 0 is record ITEM_EQUIP_SLOTS.
    // Mixing the two numberings would read worn equipment instead of the bag.
    return cell >= 0 && cell < LEGACY_BAG_CELLS ? cell + ITEM_EQUIP_SLOTS : -1;
}

// A count of 0 marks a single item that does not stack, so it has to count as one when compared
// with a recipe's amount.
int countOf(const ItemRecordData& item)
{
    return item.count == 0 ? 1 : item.count;
}

void poseFor(Action* act)
{
    if (act == nullptr)
        return;
    int g = act->animId;
    // Both ranges include their ends: 100999 gets ACTION_WORK_BODY, 101000 gets ACTION_WORK.
    int body = (g >= BODY_A_FIRST && g <= BODY_A_LAST) || (g >= BODY_B_FIRST && g <= BODY_B_LAST);
    act->act = body ? ACTION_WORK_BODY : ACTION_WORK;
    if (act->act != ACTION_STAND) {
        // Frame, timer and loop count restart together, so the new action does not begin at a
        // position left by the previous one.
        act->frame = 0;
        act->frameTimer = 0;
        act->loops = 0;
    }
}

// Appends at the terminator, so out must already hold a terminated string. A number that does not
// fit is cut: with outSize 8 and six characters present, one more character and the terminator go
// in. A full buffer stays as it is.
void appendNumber(char* out, int outSize, const char* format, int value)
{
    size_t n = strlen(out);
    if ((int)n < outSize - 1)
        snprintf(out + n, (size_t)outSize - n, format, value);
}

} // namespace

// The result points into SkillRecord itself, not to a copy, so it shows later changes to the
// table. An entry with a negative id is blank and gives nullptr, which callers must test.
const RecipeRecord* legacyChosenRecipe(void)
{
    int skill = legacyChosenSkill();
    int recipe = Production.recipe;
    // The recipe index is checked against the 56 records before use.
    if (skill < 0 || recipe < 0 || recipe >= MAX_RECIPES)
        return nullptr;
    const RecipeRecord& r = SkillRecord[skill].recipes[recipe];
    return r.id >= 0 ? &r : nullptr;
}

int legacyRecipeIngredientCount(int id)
{
    const RecipeRecord* r = legacyChosenRecipe();
    // Blank material entries carry negative ids, so a negative id has to be refused here or it
    // would match one of them.
    if (r == nullptr || id < 0)
        return 0;
    for (const RecipeMaterial& m : r->materials)
        if (m.id == id)
            return m.count;
    return 0;
}

uint32_t legacyWorkTime(int factor)
{
    // The sum is done in 64 bits so that three times a large factor cannot wrap before the clamps.
    // With factor 10 and a remainder of 4 it is 4 + 30 + 5 = 39 seconds, returned as 39000.
    int64_t seconds = (int64_t)(drawRandom() % 6) + 3 * (int64_t)factor + 5;
    // A huge or negative factor from the server cannot overflow the timer.
    if (seconds < 0)
        seconds = 0;
    if (seconds > MAX_WORK_SECONDS)
        seconds = MAX_WORK_SECONDS;
    return (uint32_t)(seconds * 1000);
}

const ItemRecordData* legacyBagItem(int cell)
{
    int slot = recordOf(cell);
    if (slot < 0 || !ItemRecord[slot].used)
        return nullptr;
    return &ItemRecord[slot];
}

// Returns 1 for a refusal, with the reason left in itemSkillState, and 0 for a pass, which leaves
// that state untouched. Target, FP and the skill's own rule are tested in that order, so the first
// failure is the one reported. A skill kind without a case passes once target and FP are fine.
int checkItemSkillTarget(int requiredFp, int skill)
{
    int slot = recordOf(itemSkillTarget);
    // A target outside the bag or an empty cell is refused, not read.
    if (slot < 0 || !ItemRecord[slot].used || skill < 0 || skill >= MAX_SKILLS) {
        itemSkillState = ITEM_SKILL_NO_TARGET;
        return 1;
    }
    if (PlayerRecord.fp < requiredFp) {
        itemSkillState = ITEM_SKILL_FP_SHORT;
        return 1;
    }
    const ItemRecordData& item = ItemRecord[slot];
    int appraised = isItemAppraised(slot);
    int level = itemLevel(slot);
    int skillLevel = SkillRecord[skill].level;
    int cls = getEquipmentClass(item.kind);
    int refusal = 0;
    switch (SkillRecord[skill].kind) {
    // An equal level is enough: a level 4 item needs skill level 4 and is refused at 3.
    case SKILL_KIND_APPRAISE:
        if (appraised)
            refusal = ITEM_SKILL_APPRAISED;
        else if (skillLevel < level)
            refusal = ITEM_SKILL_APPRAISE_LEVEL;
        break;
    case SKILL_KIND_REPAIR_WEAPONS:
    case SKILL_KIND_REPAIR_ARMOUR: {
        // Names the class that belongs to the other repair skill. That lets a weapon repair on
        // armour report the wrong skill, while an item of neither class reports that it cannot be
        // repaired at all.
        int wrong = SkillRecord[skill].kind == SKILL_KIND_REPAIR_WEAPONS ? CLASS_ARMOUR : CLASS_WEAPON;
        if (!appraised)
            refusal = ITEM_SKILL_UNAPPRAISED_REPAIR;
        else if (cls == wrong)
            refusal = ITEM_SKILL_WRONG_SKILL;
        else if (cls == CLASS_OTHER)
            refusal = ITEM_SKILL_NOT_REPAIRABLE;
        else if (skillLevel < level)
            refusal = ITEM_SKILL_REPAIR_LEVEL;
        break;
    }
    case SKILL_KIND_ENGRAVE:
        // FLAG_RULES lifts both flag refusals: flags 0x200 are refused, 0x600 go on to the
        // remaining tests.
        if ((item.flags & FLAG_HIGHLIGHT) && !(item.flags & FLAG_RULES))
            refusal = ITEM_SKILL_NOT_ENGRAVABLE;
        else if ((item.flags & FLAG_SECOND_NAME) && !(item.flags & FLAG_RULES))
            refusal = ITEM_SKILL_ENGRAVED;
        else if (!appraised)
            refusal = ITEM_SKILL_UNAPPRAISED_ENGRAVE;
        else if (item.count >= 1 || item.kind == ITEM_KIND_NOT_ENGRAVABLE)
            refusal = ITEM_SKILL_NOT_ENGRAVABLE;
        break;
    default:
        break;
    }
    // Zero stands for no refusal, so each refusal code used above must be nonzero or it would
    // count as a pass.
    if (refusal == 0)
        return 0;
    itemSkillState = refusal;
    return 1;
}

// Copies text without single-byte spaces and without the two-byte blank A1 A1. Returns 1 when
// nothing was kept, so the caller can tell an empty name.
int stripEngravingBlanks(const char* text, char* out, int outSize)
{
    int n = 0;
    const unsigned char* p = (const unsigned char*)text;
    while (*p != 0) {
        // A high byte directly before the terminator is handled as a single byte; taking it as a
        // pair would step over the terminator and read on.
        if (*p >= 0x80 && p[1] != 0) {
            int blank = p[0] == 0xA1 && p[1] == 0xA1;
            // Pairs go in whole or not at all, so a character is never split. With outSize 4 one
            // pair fits and a second is dropped, though a following single byte still finds room.
            if (!blank && n + 2 < outSize) {
                out[n++] = (char)p[0];
                out[n++] = (char)p[1];
            }
            p += 2;
            continue;
        }
        if (*p != ' ' && n + 1 < outSize)
            out[n++] = (char)*p;
        ++p;
    }
    if (outSize > 0)
        out[n < outSize ? n : outSize - 1] = '\0';
    return n == 0;
}

void sendLegacyEngraving(void)
{
    int slot = recordOf(itemSkillTarget);
    int skill = legacyChosenSkill();
    if (slot >= 0 && skill >= 0) {
        sendTU(Connection.socket, skill, Production.row, slot, engravingName);
        // An empty engraving shows the item's own name. The name is copied into a buffer of its
        // own, so the shown text does not depend on the bag record afterwards.
        const char* name = engravingName[0] ? engravingName : ItemRecord[slot].name;
        snprintf(shownTargetName, sizeof shownTargetName, "%s", name);
        shownTargetGraphic = ItemRecord[slot].graphic;
    }
    // Runs even when there was no valid target or skill and nothing was sent.
    closeWindowKind(31);
}

// Works in passes: no item id twice, no surplus gem, every chosen item in the recipe, then every
// recipe material present in sufficient amount. Wrong choices are found before shortages, so
// MATERIALS_SHORT means that what was chosen does belong to the recipe.
int checkRecipeMaterials(void)
{
    const RecipeRecord* r = legacyChosenRecipe();
    if (r == nullptr)
        return MATERIALS_WRONG;
    int kind = skillKindOf(legacyChosenSkill());
    // For these two kinds a gem must be listed in the recipe like any other material. For other
    // kinds one gem may be added on top, and it skips the recipe match below.
    int gemsAreIngredients = kind == SKILL_KIND_NO_EXTRA_GEM_A || kind == SKILL_KIND_NO_EXTRA_GEM_B;
    int gems = 0;
    for (int a = 0; a < LEGACY_BAG_CELLS; ++a) {
        const ItemRecordData* ia = craftMaterialChosen[a] ? legacyBagItem(a) : nullptr;
        if (ia == nullptr)
            continue;
        // The same item id twice is a wrong choice, even when the recipe
        // needs two of it.
        for (int b = a + 1; b < LEGACY_BAG_CELLS; ++b) {
            const ItemRecordData* ib = craftMaterialChosen[b] ? legacyBagItem(b) : nullptr;
            if (ib != nullptr && itemRecordId(*ia) == itemRecordId(*ib))
                return MATERIALS_WRONG;
        }
        gems += isGemType(ia->kind);
    }
    if (!gemsAreIngredients && gems > 1)
        return MATERIALS_WRONG;
    for (int a = 0; a < LEGACY_BAG_CELLS; ++a) {
        const ItemRecordData* item = craftMaterialChosen[a] ? legacyBagItem(a) : nullptr;
        if (item == nullptr || (!gemsAreIngredients && isGemType(item->kind)))
            continue;
        int found = 0;
        for (int i = 0; i < MAX_RECIPE_MATERIALS && !found; ++i) {
            // The first blank entry ends the list for this search, so an item not matched before
            // it is a wrong choice.
            if (r->materials[i].id < 0)
                return MATERIALS_WRONG;
            found = r->materials[i].id == itemRecordId(*item);
        }
        if (!found)
            return MATERIALS_WRONG;
    }
    for (const RecipeMaterial& m : r->materials) {
        if (m.id < 0)
            continue;
        int enough = 0;
        // One cell must cover the whole amount; amounts are not added up across cells. An item
        // with count 0 satisfies a need of 1 but not of 2.
        for (int a = 0; a < LEGACY_BAG_CELLS && !enough; ++a) {
            const ItemRecordData* item = craftMaterialChosen[a] ? legacyBagItem(a) : nullptr;
            enough = item != nullptr && itemRecordId(*item) == m.id && countOf(*item) >= m.count;
        }
        if (!enough)
            return MATERIALS_SHORT;
    }
    return MATERIALS_REGISTERED;
}

// Accepts exactly one appraised gem plus one decoration that is also a recipe item. Anything else
// among the marked items, a second of either sort, or a missing half gives MATERIALS_WRONG.
int checkLegacyMaterialChoice(void)
{
    int gem = 0, decoration = 0;
    for (int a = 0; a < LEGACY_BAG_CELLS; ++a) {
        const ItemRecordData* item = gemMaterialChosen[a] ? legacyBagItem(a) : nullptr;
        if (item == nullptr)
            continue;
        if (isGemType(item->kind) && itemRecordAppraised(*item)) {
            // The post-increment tests the old value: the first gem sees 0 and passes, the second
            // sees 1 and is refused.
            if (gem++)
                return MATERIALS_WRONG;
        } else if ((item->flags & ITEM_FLAG_DECORATION) && isRecipeItem(itemRecordId(*item))) {
            if (decoration++)
                return MATERIALS_WRONG;
        } else {
            return MATERIALS_WRONG;
        }
    }
    return gem && decoration ? MATERIALS_REGISTERED : MATERIALS_WRONG;
}

// A negative row means a free slot, both to fillProductionMaterials and to the text builders. Call
// this before filling, or entries of an earlier choice remain and end up in the request.
void clearProductionMaterials(void)
{
    for (int i = 0; i < PRODUCTION_MATERIAL_SLOTS; ++i) {
        Production.slots[i] = {-1, -1, -1};
        productionMaterialCount[i] = -1;
    }
}

// Gems go to their fixed entry, other items to the first free slot in bag order. Slots that are
// already taken are skipped, not replaced.
void fillProductionMaterials(void)
{
    int filled = 0;
    for (int a = 0; a < LEGACY_BAG_CELLS && filled < PRODUCTION_MATERIAL_SLOTS; ++a) {
        const ItemRecordData* item = craftMaterialChosen[a] ? legacyBagItem(a) : nullptr;
        if (item == nullptr)
            continue;
        int entry = GEM_MATERIAL_ENTRY;
        if (!isGemType(item->kind)) {
            entry = 0;
            while (entry < PRODUCTION_MATERIAL_SLOTS && Production.slots[entry].row >= 0)
                ++entry;
            if (entry >= PRODUCTION_MATERIAL_SLOTS)
                break;
        }
        Production.slots[entry] = {a, -1, item->graphic};
        // This is the amount the recipe asks for, not what the bag holds; it is 0 for an added gem
        // that the recipe does not list.
        productionMaterialCount[entry] = legacyRecipeIngredientCount(itemRecordId(*item));
        ++filled;
    }
}

// Expects a choice that passed checkLegacyMaterialChoice. Each of the two entries is then written
// once; with more items a later cell would replace an earlier one.
void fillGemMaterials(void)
{
    for (int a = 0; a < LEGACY_BAG_CELLS; ++a) {
        const ItemRecordData* item = gemMaterialChosen[a] ? legacyBagItem(a) : nullptr;
        if (item == nullptr)
            continue;
        int entry = isGemType(item->kind) && itemRecordAppraised(*item) ? GEM_MATERIAL_ENTRY : 0;
        Production.slots[entry] = {a, -1, item->graphic};
        productionMaterialCount[entry] = 1;
    }
}

// Counts marks without looking at the bag, so a marked cell whose item is gone still counts.
int countCraftMaterials(void)
{
    int n = 0;
    for (uint8_t chosen : craftMaterialChosen)
        n += chosen != 0;
    return n;
}

void clearCraftMaterials(void)
{
    memset(craftMaterialChosen, 0, sizeof craftMaterialChosen);
}

// Recipes are counted up to the first negative id.
int countRecipePages(int skill)
{
    if (skill < 0 || skill >= MAX_SKILLS)
        return 1;
    int n = 0;
    while (n < MAX_RECIPES && SkillRecord[skill].recipes[n].id >= 0)
        ++n;
    // Rounds up: if a page had 8 rows, 8 recipes would give (8 - 1) / 8 + 1 = 1 page and 9 would
    // give 2. No recipes still give one page.
    return n == 0 ? 1 : (n - 1) / RECIPE_PAGE_ROWS + 1;
}

// Writes the recipe id, then each filled slot as an ItemRecord index. If ITEM_EQUIP_SLOTS were 5,
// recipe 12 with bag cells 0 and 3 would give 12|5|8. Without a valid recipe the text starts with
// -1.
void buildCraftText(char* out, int outSize)
{
    if (outSize <= 0)
        return;
    const RecipeRecord* r = legacyChosenRecipe();
    snprintf(out, (size_t)outSize, "%d", r != nullptr ? r->id : -1);
    for (const MaterialSlotData& m : Production.slots)
        if (m.row >= 0)
            appendNumber(out, outSize, "|%d", m.row + ITEM_EQUIP_SLOTS);
}

void buildGemText(char* out, int outSize)
{
    if (outSize <= 0)
        return;
    out[0] = '\0';
    // The bar belongs to the first number, so it stays when the gem is absent and is left out when
    // the first item is absent.
    if (Production.slots[0].row >= 0)
        appendNumber(out, outSize, "%d|", Production.slots[0].row + ITEM_EQUIP_SLOTS);
    if (Production.slots[GEM_MATERIAL_ENTRY].row >= 0)
        appendNumber(out, outSize, "%d", Production.slots[GEM_MATERIAL_ENTRY].row + ITEM_EQUIP_SLOTS);
}

void itemSkillStateText(char* out, int outSize, int state, int skillKind, int requiredFp)
{
    if (outSize <= 0)
        return;
    const char* text = "";
    switch (state) {
    case ITEM_SKILL_PICK:
        // The prompt is kept in itemSkillPickText, so a skill kind outside these four shows the
        // prompt chosen last.
        if (skillKind == SKILL_KIND_APPRAISE)
            itemSkillPickText = CP949("감정 대상의 아이템을 선택해 주세요. ");
        else if (skillKind == SKILL_KIND_ENGRAVE)
            itemSkillPickText = CP949("각인 대상의 아이템을 선택해 주세요. ");
        else if (skillKind == SKILL_KIND_REPAIR_WEAPONS || skillKind == SKILL_KIND_REPAIR_ARMOUR)
            itemSkillPickText = CP949("수리 대상의 아이템을 선택해 주세요. ");
        text = itemSkillPickText;
        break;
    case ITEM_SKILL_NO_TARGET: text = CP949("대상이 되는 아이템을 선택하고 있습니다. "); break;
    case ITEM_SKILL_COST:
        // This text needs the cost filled in, so it is written here and must return before the
        // plain copy at the end overwrites it.
        snprintf(out, (size_t)outSize, CP949("FP를%d소비합니다. "), requiredFp);
        return;
    case ITEM_SKILL_FP_SHORT: text = CP949("FP가 충분하지 않습니다. "); break;
    case ITEM_SKILL_APPRAISED: text = CP949("이미 감정되어 있습니다. "); break;
    case ITEM_SKILL_UNAPPRAISED_REPAIR: text = CP949("미감정 아이템은 수리할 수 없습니다. "); break;
    case ITEM_SKILL_ENGRAVED: text = CP949("이미 각인 되어 있습니다. "); break;
    case ITEM_SKILL_REPAIRING: text = CP949("\n\n      수리중......"); break;
    case ITEM_SKILL_APPRAISING: text = CP949("\n\n      감정중......"); break;
    case ITEM_SKILL_WRONG_SKILL: text = CP949("이 스킬에서는 수리할 수 없습니다. "); break;
    case ITEM_SKILL_NOT_REPAIRABLE: text = CP949("이 아이템은 수리할 수 없습니다. "); break;
    case ITEM_SKILL_APPRAISE_LEVEL: text = CP949("그 아이템은 지금의 스킬 레벨에서는 감정할 수 없습니다. "); break;
    case ITEM_SKILL_REPAIR_LEVEL: text = CP949("그 아이템은 지금의 스킬 레벨에서는 수리할 수 없습니다. "); break;
    case ITEM_SKILL_NOT_ENGRAVABLE: text = CP949("이 아이템은 각인 할 수 없습니다. "); break;
    case ITEM_SKILL_UNAPPRAISED_ENGRAVE: text = CP949("미감정품은 각인 할 수 없습니다. "); break;
    default: break;
    }
    snprintf(out, (size_t)outSize, "%s", text);
}

// The working and sent states share one text, so the display does not change between them. An
// unlisted state gives an empty string, never nullptr.
const char* craftStateText(int state)
{
    switch (state) {
    case MATERIALS_SHORT: return CP949("재료가 충분하지 않습니다. ");
    case MATERIALS_WRONG: return CP949("재료의 선택이 올바르지 않습니다. ");
    case MATERIALS_MISSING: return CP949("재료가 등록되어 있지 않습니다. ");
    case MATERIALS_REGISTERED: return CP949("재료를 등록했습니다. ");
    case CRAFT_WORKING:
    case CRAFT_SENT: return CP949("가공중......");
    case CRAFT_FP_SHORT: return CP949("FP가 충분하지 않습니다. ");
    default: return "";
    }
}

const char* gemStateText(int state)
{
    switch (state) {
    case MATERIALS_SHORT: return CP949("재료가 충분하지 않습니다. ");
    case MATERIALS_WRONG: return CP949("재료의 선택이 올바르지는 않습니다. ");
    case MATERIALS_MISSING: return CP949("재료가 등록되어 있지 않습니다. ");
    case MATERIALS_REGISTERED: return CP949("재료를 등록했습니다. ");
    case GEM_FP_SHORT: return CP949("FP가 충분하지 않습니다. ");
    case GEM_WORKING:
    case GEM_SENT: return CP949("가공중......");
    default: return "";
    }
}

void startItemSkillPose(void)
{
    // No check is needed here because poseFor ignores a null figure.
    poseFor(heldFigure(&itemSkillPose));
}

void startCraftPose(void)
{
    Action* act = heldFigure(&craftPose);
    poseFor(act);
    // The step call is guarded separately, since only poseFor is known to accept a null figure.
    if (act != nullptr)
        stepAnimation(act, 100, 0, 0);
}

void startGemPose(void)
{
    Action* act = heldFigure(&gemPose);
    poseFor(act);
    if (act != nullptr)
        stepAnimation(act, 100, 0, 0);
}

// The end code goes out on each call, but the busy count drops only while spiritTransformed is
// set. Clearing the flag afterwards keeps a second call from lowering the count twice.
void endLegacyWorkAction(void)
{
    sendAC(Connection.socket, WalkState.playerX, WalkState.playerY, TRANSFORMATION_END_CODE);
    // Slot 7 holds one busy count only while the pose is held.
    if (spiritTransformed)
        lowerItemBusyCount(TRANSFORMATION_ITEM_SLOT);
    spiritTransformed = 0;
}

// A pending workRequestSent absorbs one close: the flag is cleared and the pose goes on. The next
// close without a new request finds it clear and ends the pose. A nonzero keep changes nothing, so
// the flag stays for a later close.
void closeWorkRequest(int keep)
{
    if (keep)
        return;
    if (workRequestSent)
        workRequestSent = 0;
    else if (spiritTransformed)
        endLegacyWorkAction();
}
