#include "core/chat_log.h"

#include "core/stand_in_calls.h"

// Stand-in until the chat is built: there is no chat state yet.
void resetChat(void)
{
    noteStandInCall("resetChat");
}
