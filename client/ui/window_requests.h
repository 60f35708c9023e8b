// The window system's per-game request flags and the item busy counts.
#pragma once

#include <cstdint>

enum { ITEM_SLOT_COUNT = 28 };
// One count per own item slot: a window holds the slot while its count is
// not 0, and the slot cannot be moved, used or picked then.
extern uint8_t ItemBusyCount[ITEM_SLOT_COUNT];

// A window takes or gives back a slot; other slot numbers are ignored.
void raiseItemBusyCount(int slot);
// A count at 0 stays 0: a slot lowered below 0 would stay locked.
void lowerItemBusyCount(int slot);
// Zeroes every count, then calls ItemBusyClearedHook when set, so that a
// window above which remembers holding counts forgets it too (a shop that
// still thought it held them would lock nothing next time and lower the
// counts other windows hold when it closes).
void clearItemBusyCounts(void);
extern void (*ItemBusyClearedHook)(void);

// The HUD's twelve request flags, which the older window set's shortcuts
// set; nothing reads them.
enum { WINDOW_REQUEST_FLAGS = 12 };
extern int windowRequestFlags[WINDOW_REQUEST_FLAGS];

// Entering the game: no banner asked for, no request flag set.
void resetWindowRequests(void);
// Entering the game: no stat points to spend and no window asked for after
// a battle; the second also loads the chat input history first.
void clearPendingWindowFlags(void);
void loadChatHistoryAndClearResults(void);
// 1 when the stored battle result holds a level-up.
int anyLevelUp(void);
