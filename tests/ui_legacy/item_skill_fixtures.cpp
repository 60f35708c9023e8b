/*
 * Writes skill, recipe and bag item records straight into the global SkillRecord and ItemRecord
 * tables. A skill goes in before its recipes, because putLegacySkill marks every recipe of its row
 * absent.
 */
#include "item_skill_fixtures.h"

#include "model/game_model.h"
#include "ui/skill_window.h"
#include "ui_legacy/legacy_work_state.h"

#include <cstdio>
#include <cstring>

void putLegacySkill(int row, const char* name, int kind, int level, int costPercentage, int techniqueFp)
{
    // The row is not zeroed first: fields not set here keep what they held.
    SkillRecordData& s = SkillRecord[row];
    snprintf(s.name, sizeof s.name, "%s", name);
    s.kind = kind;
    s.level = level;
    s.maxLevel = 10;
    s.experience = 120;
    s.nextExperience = 300;
    s.costPercentage = costPercentage;
    s.techniques[0].fpCost = techniqueFp;
    s.techniques[0].used = 1;
    for (RecipeRecord& r : s.recipes)
        r.id = -1;
    sortSkillOrder();
    // The sort decides where the row lands, so its place is looked up afterwards; chosenSkillSlot
    // holds a display place, not a row.
    for (int place = 0; place < MAX_SKILLS; ++place)
        if (skillAtOrderPlace(place) == row)
            chosenSkillSlot = place;
}

void putLegacyRecipe(int row, int index, int id, const char* name, int fpCost, int timeFactor, int usable,
                     std::initializer_list<std::pair<int, int>> materials)
{
    RecipeRecord& r = SkillRecord[row].recipes[index];
    memset(&r, 0, sizeof r);
    r.id = id;
    r.value6 = fpCost;
    r.value2 = timeFactor;
    r.value7 = usable;
    r.value3 = 9000 + id;
    snprintf(r.name, sizeof r.name, "%s", name);
    snprintf(r.text, sizeof r.text, "Recipe %d", id);
    // The memset left 0 in each id, so absence has to be marked with -1. The pairs then fill the
    // places from 0 up, and the list may not be longer than r.materials.
    int i = 0;
    for (RecipeMaterial& m : r.materials)
        m.id = -1;
    for (const auto& m : materials) {
        r.materials[i].id = m.first;
        r.materials[i].count = m.second;
        snprintf(r.materials[i].name, sizeof r.materials[i].name, "M%d", m.first);
        ++i;
    }
}

void putBagItem(int cell, const char* name, int icon, int kind, int level, int id, int appraised, int flags, int count)
{
    // Bag cells come after the equipment slots: cell 0 is record ITEM_EQUIP_SLOTS.
    ItemRecordData& item = ItemRecord[cell + ITEM_EQUIP_SLOTS];
    memset(&item, 0, sizeof item);
    item.used = 1;
    snprintf(item.name, sizeof item.name, "%s", name);
    item.graphic = icon;
    item.kind = kind;
    item.value2 = level;
    item.value3 = id;
    item.value6 = (int16_t)appraised;
    item.flags = (uint16_t)flags;
    item.count = count;
    item.pageCount = 1;
}
