#include "net/chat_line.h"

#include "core/stand_in_calls.h"

// Stand-in until the chat messages are built: nothing is sent.
void sendChatLine(const TextInputBox* box, int colour)
{
    noteStandInCall("sendChatLine");
    (void)box;
    (void)colour;
}
