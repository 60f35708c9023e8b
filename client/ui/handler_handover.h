// What the window system takes from the receive handlers: the pet windows'
// rebuild flag, the item-use selection, the skill-reorder flag and the
// work results.
#pragma once

// Set: the pet windows rebuild their pages on their next frame.
extern int petWindowsDirty;
void markPetWindowsDirty(void);

// The held-item selection: its slot (-1 none), icon and three flags. No
// window of this client sets it; the item handlers only reset it.
extern int itemUseSelectionSlot;
extern int heldItemIcon;
extern int heldItemFlags[3];
// Resets the selection; the second only when it holds this slot.
void clearItemUseSelection(void);
void clearItemUseSelectionIfSlot(int slot);

// Set while the skill window waits for the answer to its reorder request.
extern int skillSwapPending;

// Work results of the TU message, shown in the matching work window.
void parseCraftResult(int value, const char* text);
void parseItemWorkResult(int value, const char* text);
void parseHealResult(int value, const char* text);
void parseGatherResult(int value, const char* text);
