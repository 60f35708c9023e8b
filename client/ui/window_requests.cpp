#include "ui/window_requests.h"

#include "base/stand_in_calls.h"
#include "input/chat_history.h"

uint8_t ItemBusyCounters[ITEM_SLOT_COUNT];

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
