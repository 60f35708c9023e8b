/*
 * Stores chat lines in a ring and prepares the box the player types into. Adding a line fills the
 * slot at ChatLogWritePos, moves the position on and raises the chat bar's count. Clearing blanks
 * the texts and zeroes the count and scroll, but leaves the write position where it was.
 */
#include "input/chat_log.h"

#include "base/dbcs_text.h"
#include "input/chat_bar.h"

#include <cstring>

ChatLogLine ChatLog[CHAT_LOG_LINES];
int ChatLogWritePos;
void (*ChatLineSubmitHook)(const TextInputBox* box, int colour);
// Set up as resetChat sets it up, for the screens that focus it before the
// game is entered.
TextInputBox ChatLineBox = {
    "", 0, 0, 0, 0, 8, 440, 0, 1, 0, 1, CHAT_LINE_BYTES, 0, 0, 0, 0,
};

void addChatLogLine(const char* text, int colour, int kind, int codePage)
{
    if (colour < 0 || colour >= CHAT_LOG_COLOURS || kind < 0 || kind >= CHAT_LOG_KINDS)
        return;
    // The position is a global, so it is brought back into range before it indexes the ring.
    if (ChatLogWritePos < 0 || ChatLogWritePos >= CHAT_LOG_LINES)
        ChatLogWritePos = 0;
    ChatLogLine& line = ChatLog[ChatLogWritePos];
    copyTextField(line.text, CHAT_LOG_TEXT_SIZE, text ? text : "", CHAT_LOG_TEXT_SIZE);
    line.colour = colour;
    line.kind = kind;
    line.codePage = codePage;
    // Slot 511 is followed by 0, so a full ring overwrites its oldest line.
    ChatLogWritePos = (ChatLogWritePos + 1) % CHAT_LOG_LINES;
    countChatLogLine();
}

void resetChat(void)
{
    memset(ChatLog, 0, sizeof ChatLog);
    memset(&ChatLineBox, 0, sizeof ChatLineBox);
    initTextInputBox(&ChatLineBox, 8, 440, 0, 1, 0, nullptr, 1, CHAT_LINE_BYTES, 0, 0);
    RangeMarkerTimer = 0;
    emptyHook();
}

void clearChatLog(void)
{
    for (ChatLogLine& line : ChatLog)
        line.text[0] = '\0';
    ChatLogCount = 0;
    ChatScrollOffset = 0;
}
