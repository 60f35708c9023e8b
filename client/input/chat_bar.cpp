/*
 * Defines the chat bar's counters, caps the line count and converts columns to bytes.
 */
#include "input/chat_bar.h"

int ChatColumns = 12;
int ChatLogCount;
int ChatScrollOffset;
int ChatBarShown;
int RangeMarkerTimer;

void countChatLogLine(void)
{
    if (ChatLogCount < CHAT_LOG_COUNT_MAX)
        ChatLogCount++;
}

int getChatLineWidth(void)
{
    return 2 * ChatColumns;
}
