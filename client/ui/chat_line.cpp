#include "ui/chat_line.h"

#include "base/options.h"
#include "input/text_input.h"
#include "field/own_walk.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"

#include <cstdio>

enum { CHAT_SEND_TEXT_SIZE = 1024 };

// Sends the chat line as "P|" and its escaped text (at most 1024 bytes)
// with the own cell, the colour, the speaking range and the text size.
void sendChatLine(const TextInputBox* box, int colour)
{
    char escaped[CHAT_SEND_TEXT_SIZE + 1];
    escapeFieldText(box->text, escaped, sizeof escaped);
    char line[CHAT_SEND_TEXT_SIZE + 8];
    snprintf(line, sizeof line, "P|%s", escaped);
    sendTK(Connection.socket, WalkState.playerX, WalkState.playerY, line, colour, SpeakingRange, ChatFontSize);
}

