#include "ui/chat_line.h"

#include "base/stand_in_calls.h"

// Stand-in until the chat messages are built: nothing is sent.
void sendChatLine(const TextInputBox* box, int colour)
{
    noteStandInCall("sendChatLine");
    (void)box;
    (void)colour;
}
