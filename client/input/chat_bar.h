// The chat bar's counters that typing and the chat log read and write: the
// bar's width, the log's line count and scroll position, and the chat input
// switch. The chat settings sent with every line are options (ChatColour,
// SpeakingRange, ChatFontSize).
#pragma once

#include "base/options.h"

enum { CHAT_LOG_COUNT_MAX = 512 };

// Width of the full bar in 12-pixel columns (12..37).
extern int ChatColumns;
// Lines available for scrolling (0..512) and lines scrolled back from the newest.
extern int ChatLogCount;
extern int ChatScrollOffset;
// 1 while the bar is shown and chat input is on.
extern int ChatBarShown;
// Frames left of the speaking-range marker.
extern int RangeMarkerTimer;

// One more line was added to the chat log.
void countChatLogLine(void);
// The chat line's visible width in bytes.
int getChatLineWidth(void);
