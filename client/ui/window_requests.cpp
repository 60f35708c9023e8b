#include "ui/window_requests.h"

#include "base/stand_in_calls.h"
#include "input/chat_history.h"

uint8_t ItemBusyCount[ITEM_SLOT_COUNT];

void raiseItemBusyCount(int slot)
{
    if (slot >= 0 && slot < ITEM_SLOT_COUNT && ItemBusyCount[slot] < UINT8_MAX)
        ++ItemBusyCount[slot];
}

void lowerItemBusyCount(int slot)
{
    if (slot >= 0 && slot < ITEM_SLOT_COUNT && ItemBusyCount[slot] > 0)
        --ItemBusyCount[slot];
}

// Stand-in for the window system.
void resetWindowRequests(void)
{
    noteStandInCall("resetWindowRequests");
}

// Stand-in: nothing to do yet.
void clearPendingWindowFlags(void)
{
    noteStandInCall("clearPendingWindowFlags");
}

// Stand-in until the window system is built: the chat history is loaded,
// there are no window results to clear yet.
void loadChatHistoryAndClearResults(void)
{
    noteStandInCall("loadChatHistoryAndClearResults");
    loadChatHistory();
}
