// What the production window decides without drawing: which items a skill
// takes, the FP costs, the work times and the figure's work graphics.
#include "ui/production_window.h"
#include "ui/item_values.h"
#include "ui/skill_window.h"
#include "ui/work_figure.h"

#include "base/game_math.h"
#include "model/game_model.h"
#include "ui/work_state.h"

#include <cstring>

ProductionWindowData Production;
CraftResultData CraftResult;
ItemWorkResultData ItemWorkResult;

namespace {

// Empty slots and no skill before the first opening.
struct ProductionStart {
    ProductionStart() { resetProductionWindow(); }
};
const ProductionStart productionStart;

int hasOwnItem(int slot)
{
    return slot >= 0 && slot < MAX_ITEMS && ItemRecord[slot].used == 1;
}

int validSkill(int skill)
{
    return skill >= 0 && skill < MAX_SKILLS;
}

// Graphics with work motions of their own (the alternative motion codes).

} // namespace

int itemLevel(int slot)
{
    return hasOwnItem(slot) ? itemRecordLevel(ItemRecord[slot]) : 0;
}

int itemId(int slot)
{
    return hasOwnItem(slot) ? itemRecordId(ItemRecord[slot]) : -1;
}

int isItemAppraised(int slot)
{
    return hasOwnItem(slot) && itemRecordAppraised(ItemRecord[slot]);
}

int figureMotion(int plain, int alternative)
{
    return hasAlternateWorkMotions(PlayerRecord.graphic) ? alternative : plain;
}

int isGemType(int kind)
{
    return kind == 25 || kind == 38 || kind == 39;
}

int isRecipeItem(int id)
{
    for (int s = 0; s < MAX_SKILLS; ++s) {
        const SkillRecordData& skill = SkillRecord[s];
        if (skill.kind < SKILL_KIND_PRODUCTION_FIRST || skill.kind > SKILL_KIND_PRODUCTION_LAST)
            continue;
        for (int r = 0; r < MAX_RECIPES; ++r)
            if (skill.recipes[r].id >= 0 && skill.recipes[r].value3 == id)
                return 1;
    }
    return 0;
}

int isDecorationMaterial(int slot)
{
    if (!isItemAppraised(slot))
        return 0;
    if (isGemType(ItemRecord[slot].kind))
        return 1;
    return (ItemRecord[slot].flags & ITEM_FLAG_DECORATION) && isRecipeItem(itemId(slot));
}

int getEquipmentClass(int kind)
{
    if (kind >= 0 && kind <= 6)
        return 1;
    if (kind >= 7 && kind <= 14)
        return 2;
    return 0;
}

int itemSuitsSkill(int skill, int slot)
{
    if (!validSkill(skill) || !hasOwnItem(slot))
        return 0;
    const ItemRecordData& item = ItemRecord[slot];
    int level = SkillRecord[skill].level + (spiritTransformed ? 1 : 0);
    switch (SkillRecord[skill].kind) {
    case SKILL_KIND_REPAIR_WEAPONS:
        return isItemAppraised(slot) && getEquipmentClass(item.kind) == 1 && itemLevel(slot) <= level;
    case SKILL_KIND_REPAIR_ARMOUR:
        return isItemAppraised(slot) && getEquipmentClass(item.kind) == 2 && itemLevel(slot) <= level;
    case SKILL_KIND_APPRAISE:
        return !isItemAppraised(slot) && itemLevel(slot) <= level;
    case SKILL_KIND_ENGRAVE: {
        int rules = (item.flags & 0x400) != 0;
        if (!isItemAppraised(slot))
            return 0;
        if (((item.flags & 0x200) || (item.flags & 0x100)) && !rules)
            return 0;
        return item.count <= 0 && item.kind != ITEM_KIND_NOT_ENGRAVABLE;
    }
    default:
        return 0;
    }
}

int isBlankEngravingName(const char* name)
{
    // This check deletes every byte 0x20 and 0xA1, so the double-byte blank
    // A1 A1 counts as blank here; the name check of new characters has its
    // own rule.
    if (name == nullptr || name[0] == '\0')
        return 0;
    for (const unsigned char* p = (const unsigned char*)name; *p != 0; ++p)
        if (*p != 0x20 && *p != 0xA1)
            return 0;
    return 1;
}

uint32_t productionWorkTime(int baseMs)
{
    return transformedWorkTime(baseMs < 0 ? 0u : (uint32_t)baseMs);
}

uint32_t randomWorkTime(int workValue)
{
    int r = drawRandom();
    // A huge work value from the server cannot overflow the seconds.
    int64_t seconds = (int64_t)(r % 6) + 5 + 3 * (int64_t)workValue;
    if (seconds < 0)
        seconds = 0;
    if (seconds > 2000000)
        seconds = 2000000;
    return productionWorkTime((int)(seconds * 1000));
}

int recipeFpCost(int skill, int recipe)
{
    if (!validSkill(skill) || recipe < 0 || recipe >= MAX_RECIPES)
        return 0;
    return skillFpCost(SkillRecord[skill].recipes[recipe].value6, SkillRecord[skill].costPercentage);
}

int itemWorkFpCost(int skill, int slot)
{
    if (!validSkill(skill))
        return 0;
    if (SkillRecord[skill].kind == SKILL_KIND_ENGRAVE)
        return 10;
    return itemLevel(slot) * 10;
}
