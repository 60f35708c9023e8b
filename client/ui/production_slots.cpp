// The production window's slots: the six material slots and the base slot,
// filled from the bag, checked again every frame, dragged between each
// other, released on leaving, and kept in step with server swaps.
#include "ui/production_window.h"

#include "input/mouse.h"
#include "model/game_model.h"
#include "sound/sound_effects.h"
#include "ui/chat_line.h"
#include "ui/drag_drop.h"
#include "ui/item_drag.h"
#include "ui/item_moves.h"
#include "ui/window_manager.h"

namespace {

// Moves items between the bag and the production window's slots and keeps the bookkeeping for
// them. An item enters through putItemIntoProduction or dropItemOnProductionSlot, the current
// state picks the rule that accepts it, and releaseProductionSlot undoes what was noted. Each slot
// taken raises the item's busy count and its inUse mark, so each release has to lower them once.
// Material slots store a row counted from ITEM_BAG_FIRST, whereas the base slot and inUse use the
// full item slot number; mixing the two would mark the wrong item.
enum {
    REFUSAL_SOUND = 55,
    SOUND_X = 320,
    GEM_ENTRY = 1,       // decorating: slot 1 holds the gem
    MATERIAL_ENTRY = 0,  // and slot 0 the material
};

int isBagSlot(int slot)
{
    return slot >= ITEM_BAG_FIRST && slot < ITEM_BAG_FIRST + ITEM_BAG_CELLS;
}

int hasOwnItem(int slot)
{
    return slot >= 0 && slot < MAX_ITEMS && ItemRecord[slot].used == 1;
}

const SkillRecordData* productionSkill(void)
{
    return Production.skill >= 0 && Production.skill < MAX_SKILLS ? &SkillRecord[Production.skill] : nullptr;
}

const RecipeRecord* productionRecipe(void)
{
    const SkillRecordData* s = productionSkill();
    if (s == nullptr || Production.recipe < 0 || Production.recipe >= MAX_RECIPES)
        return nullptr;
    return &s->recipes[Production.recipe];
}

int skillKind(void)
{
    const SkillRecordData* s = productionSkill();
    return s != nullptr ? s->kind : -1;
}

int itemCount(int slot)
{
    // A count of zero or less stands for a single item, so such an item can meet a recipe entry
    // that asks for 1.
    return ItemRecord[slot].count > 0 ? ItemRecord[slot].count : 1;
}

// The slot must be empty beforehand: the old row would be overwritten here and its item's busy
// count would stay raised.
void occupy(int slotNumber, int itemSlot, int ingredient)
{
    MaterialSlotData& m = Production.slots[slotNumber];
    m.row = itemSlot - ITEM_BAG_FIRST;
    m.ingredient = ingredient;
    m.icon = ItemRecord[itemSlot].graphic;
    Production.inUse[itemSlot] = 1;
    raiseItemBusyCount(itemSlot);
}

int firstEmptySlot(void)
{
    for (int k = 0; k < PRODUCTION_MATERIAL_SLOTS; ++k)
        if (Production.slots[k].row < 0)
            return k;
    return -1;
}

int gemInAnySlot(void)
{
    for (const MaterialSlotData& m : Production.slots)
        if (m.row >= 0 && isGemType(ItemRecord[m.row + ITEM_BAG_FIRST].kind))
            return 1;
    return 0;
}

// Crafting: the slot to fill (-1 the first empty one). 1 when taken.
int putIntoCraft(int slotNumber, int itemSlot, int doubleClick)
{
    if (!isItemAppraised(itemSlot))
        return 0;
    int ingredient = -1;
    int kind = skillKind();
    // Where the skill kind takes an extra gem, a gem skips the recipe match and keeps ingredient
    // -1, and one gem is the limit. For the two excluded kinds a gem has to match a recipe entry
    // like other items.
    if (kind != SKILL_KIND_NO_EXTRA_GEM_A && kind != SKILL_KIND_NO_EXTRA_GEM_B && isGemType(ItemRecord[itemSlot].kind)) {
        if (gemInAnySlot())
            return 0;
    } else {
        const RecipeRecord* recipe = productionRecipe();
        if (recipe == nullptr || Production.inUse[itemSlot])
            return 0;
        int id = itemId(itemSlot);
        for (int e = 0; e < PRODUCTION_INGREDIENTS && ingredient < 0; ++e) {
            const RecipeMaterial& entry = recipe->materials[e];
            // The first open entry wins. If two entries ask for the same id, the first item fills
            // the lower entry and a second item the other. One stack must cover the whole count:
            // with 3 needed, a stack of 2 is refused.
            if (entry.id >= 0 && !Production.satisfied[e] && entry.id == id && entry.count <= itemCount(itemSlot))
                ingredient = e;
        }
        if (ingredient < 0)
            return 0;
    }
    if (doubleClick) {
        slotNumber = firstEmptySlot();
        if (slotNumber < 0)
            return 0;
    } else {
        // The old occupant goes only after the new item has passed the checks above, so a refused
        // drop leaves the slot as it was.
        releaseProductionSlot(slotNumber);
    }
    if (ingredient >= 0)
        Production.satisfied[ingredient] = 1;
    occupy(slotNumber, itemSlot, ingredient);
    return 1;
}

int putIntoDecorate(int itemSlot)
{
    if (!isDecorationMaterial(itemSlot) || Production.inUse[itemSlot])
        return 0;
    // The item's type decides the slot, so it does not matter which slot it was dropped on.
    int entry = isGemType(ItemRecord[itemSlot].kind) ? GEM_ENTRY : MATERIAL_ENTRY;
    // An occupied slot is not replaced; the old item has to be released first.
    if (Production.slots[entry].row >= 0)
        return 0;
    occupy(entry, itemSlot, -1);
    Production.decorateMark[itemSlot - ITEM_BAG_FIRST] = 1;
    return 1;
}

// Callers release the old base item first, since this overwrites baseSlot without lowering the old
// item's busy count.
void setBaseItem(int itemSlot)
{
    Production.baseSlot = itemSlot;
    Production.baseIcon = ItemRecord[itemSlot].graphic;
    Production.inUse[itemSlot] = 1;
    raiseItemBusyCount(itemSlot);
    // Each new base item starts the engraving name afresh, so text typed for the previous item is
    // dropped.
    if (skillKind() == SKILL_KIND_ENGRAVE)
        initTextInputBox(&Production.engravingName, 0, 0, 3, 12, 127, "", 1, 16, 0, 0);
}

} // namespace

int putItemIntoProduction(int itemSlot, int doubleClick)
{
    if (!isBagSlot(itemSlot) || !hasOwnItem(itemSlot))
        return 0;
    int taken = 0;
    switch (Production.state) {
    case PRODUCTION_CRAFT_SETUP:
        taken = putIntoCraft(-1, itemSlot, doubleClick);
        break;
    case PRODUCTION_DECORATE_SETUP:
        taken = putIntoDecorate(itemSlot);
        break;
    case PRODUCTION_ITEM_WORK_SETUP:
        // The base slot is emptied before the new item is tested, so an unsuitable item leaves it
        // empty.
        releaseProductionSlot(PRODUCTION_BASE_SLOT);
        if (itemSuitsSkill(Production.skill, itemSlot)) {
            setBaseItem(itemSlot);
            taken = 1;
        }
        break;
    default:
        break;
    }
    // Only a double click gets the refusal sound; other callers learn of the refusal from the
    // return value.
    if (!taken && doubleClick)
        playSe(REFUSAL_SOUND, SOUND_X);
    return taken;
}

void dropItemOnProductionSlot(int slotNumber, int itemSlot)
{
    if (!isBagSlot(itemSlot) || !hasOwnItem(itemSlot))
        return;
    if (slotNumber == PRODUCTION_BASE_SLOT) {
        if (Production.state != PRODUCTION_ITEM_WORK_SETUP)
            return;
        releaseProductionSlot(PRODUCTION_BASE_SLOT);
        // An unsuitable item is released by the next frame's check.
        setBaseItem(itemSlot);
        return;
    }
    if (slotNumber < 0 || slotNumber >= PRODUCTION_MATERIAL_SLOTS)
        return;
    if (Production.state == PRODUCTION_CRAFT_SETUP)
        putIntoCraft(slotNumber, itemSlot, 0);
    else if (Production.state == PRODUCTION_DECORATE_SETUP)
        putIntoDecorate(itemSlot);
}

void releaseProductionSlot(int slot)
{
    if (slot == PRODUCTION_BASE_SLOT) {
        int item = Production.baseSlot;
        // An empty slot returns at once, so releasing twice does not lower a busy count twice.
        if (item < 0)
            return;
        if (item < MAX_ITEMS) {
            Production.inUse[item] = 0;
            lowerItemBusyCount(item);
        }
        Production.baseSlot = -1;
        Production.baseIcon = -1;
        // The engraving name belongs to the item that is leaving, so typing goes back to the chat
        // line.
        if (FocusedTextBox == &Production.engravingName)
            focusChatLine();
        return;
    }
    if (slot < 0 || slot >= PRODUCTION_MATERIAL_SLOTS)
        return;
    MaterialSlotData& m = Production.slots[slot];
    if (m.row < 0)
        return;
    if (m.row < ITEM_BAG_CELLS) {
        // Only these three states clear the decorate mark here. After a decorate result the state
        // has already moved on, and emptyProductionSlots wipes the marks instead.
        if (Production.state == PRODUCTION_DECORATE_SETUP || Production.state == PRODUCTION_DECORATING ||
            Production.state == PRODUCTION_DECORATE_SENT)
            Production.decorateMark[m.row] = 0;
        int item = m.row + ITEM_BAG_FIRST;
        lowerItemBusyCount(item);
        Production.inUse[item] = 0;
    }
    // The recipe entry becomes open again, which makes canStart refuse until another item fills
    // it. Extra gems have ingredient -1 and skip this.
    if (m.ingredient >= 0 && m.ingredient < PRODUCTION_INGREDIENTS)
        Production.satisfied[m.ingredient] = 0;
    m.row = -1;
    m.ingredient = -1;
    m.icon = -1;
}

// Only the three set-up states are checked. Once the work timer runs, the slots are left as they
// are for the request that reads them.
void revalidateProductionSlots(void)
{
    if (Production.state == PRODUCTION_CRAFT_SETUP) {
        const RecipeRecord* recipe = productionRecipe();
        int kind = skillKind();
        for (int k = 0; k < PRODUCTION_MATERIAL_SLOTS; ++k) {
            const MaterialSlotData& m = Production.slots[k];
            if (m.row < 0)
                continue;
            int item = m.row + ITEM_BAG_FIRST;
            int keep;
            if (m.ingredient < 0) {
                keep = kind != SKILL_KIND_NO_EXTRA_GEM_A && kind != SKILL_KIND_NO_EXTRA_GEM_B && hasOwnItem(item) &&
                       isGemType(ItemRecord[item].kind);
            } else {
                const RecipeMaterial* entry = recipe != nullptr ? &recipe->materials[m.ingredient] : nullptr;
                // The item must still be there with the same id and enough of it: with 3 needed, a
                // stack split down to 2 is released. Without a valid recipe, entry is null and the
                // slot is released as well.
                keep = entry != nullptr && hasOwnItem(item) && itemId(item) == entry->id &&
                       itemCount(item) >= entry->count;
            }
            if (!keep)
                releaseProductionSlot(k);
        }
    } else if (Production.state == PRODUCTION_DECORATE_SETUP) {
        for (int k = 0; k < PRODUCTION_MATERIAL_SLOTS; ++k) {
            const MaterialSlotData& m = Production.slots[k];
            if (m.row < 0)
                continue;
            int item = m.row + ITEM_BAG_FIRST;
            int gem = hasOwnItem(item) && isGemType(ItemRecord[item].kind);
            // Slot 1 holds the gem, slot 0 the material, the others nothing.
            int keep = isDecorationMaterial(item) &&
                       ((k == GEM_ENTRY && gem) || (k == MATERIAL_ENTRY && !gem));
            if (!keep)
                releaseProductionSlot(k);
        }
    } else if (Production.state == PRODUCTION_ITEM_WORK_SETUP) {
        if (Production.baseSlot >= 0 && !itemSuitsSkill(Production.skill, Production.baseSlot))
            releaseProductionSlot(PRODUCTION_BASE_SLOT);
    }
}

void releaseAllProductionSlots(void)
{
    // The inclusive bound brings in the base slot as well as the material slots.
    for (int k = 0; k <= PRODUCTION_BASE_SLOT; ++k)
        releaseProductionSlot(k);
}

void syncProductionSwap(int a, int b)
{
    int ra = a - ITEM_BAG_FIRST, rb = b - ITEM_BAG_FIRST;
    for (int k = 0; k < PRODUCTION_MATERIAL_SLOTS; ++k) {
        MaterialSlotData& m = Production.slots[k];
        if (m.row < 0)
            continue;
        // Both directions are worked out from the old row. When rows 2 and 5 are swapped, a slot
        // on 2 goes to 5 and a slot on 5 goes to 2 in the same pass.
        int to = m.row == ra ? rb : m.row == rb ? ra : m.row;
        if (to == m.row)
            continue;
        if (to < 0) {
            // The item goes into an equipment slot: the window lets it go
            // before the exchange moves its busy count along.
            releaseProductionSlot(k);
            continue;
        }
        m.row = to;
    }
    if (Production.baseSlot >= 0 && (Production.baseSlot == a || Production.baseSlot == b)) {
        Production.baseSlot = Production.baseSlot == a ? b : a;
        if (hasOwnItem(Production.baseSlot))
            Production.baseIcon = ItemRecord[Production.baseSlot].graphic;
    }
    // The marks follow the items. A slot released above has already cleared its mark, so a 0 is
    // what moves along.
    if (a >= 0 && b >= 0 && a < MAX_ITEMS && b < MAX_ITEMS) {
        uint8_t t = Production.inUse[a];
        Production.inUse[a] = Production.inUse[b];
        Production.inUse[b] = t;
        // decorateMark is indexed by bag row, so both slots must lie in the bag; an equipment slot
        // would give an index outside the array.
        if (Production.state == PRODUCTION_DECORATE_SETUP && isBagSlot(a) && isBagSlot(b)) {
            uint8_t d = Production.decorateMark[ra];
            Production.decorateMark[ra] = Production.decorateMark[rb];
            Production.decorateMark[rb] = d;
        }
    }
}
