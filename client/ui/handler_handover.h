// What the window system takes from the receive handlers: the pet windows'
// rebuild flag, the item-use selection, the work-action and skill-reorder
// flags and the work results.
#pragma once

// Set: the pet windows rebuild their pages on their next frame.
extern int petWindowsDirty;
void markPetWindowsDirty(void);

// The item slot being used on a target, -1 none.
extern int itemUseSelectionSlot;
// Clears the item-use selection when it is this slot.
void clearItemUseSelectionIfSlot(int slot);

// Set while a work action (crafting and its relatives) is under way: recipe
// requests ask for the work form of the list.
extern int workActionFlag;
// Set while the skill window waits for the answer to its reorder request.
extern int skillSwapPending;

// Work results of the TU message, shown in the matching work window.
void parseCraftResult(int value, const char* text);
void parseItemWorkResult(int value, const char* text);
void parseHealResult(int value, const char* text);
void parseGatherResult(int value, const char* text);
