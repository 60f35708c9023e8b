// The window system's per-game request flags.
#pragma once

#include <cstdint>

enum { ITEM_SLOT_COUNT = 28 };
// One busy counter per item slot.
extern uint8_t ItemBusyCounters[ITEM_SLOT_COUNT];

void resetWindowRequests(void);
void clearPendingWindowFlags(void);
void loadChatHistoryAndClearResults(void);
