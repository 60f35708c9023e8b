// The chat bar's settings and counters that the core reads and writes: the
// chat settings sent with every chat line, the log's line count and scroll
// position, and the chat input switch.
#pragma once

enum { CHAT_LOG_COUNT_MAX = 512 };

// Sent with every chat line: colour 0..9, speaking range 1..5, text size 0..2.
extern int ChatColour;
extern int SpeakingRange;
extern int ChatFontSize;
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
