// The chat bar: the full bar (window 35) with its option buttons, scroll
// bar and resizable log, and the minimal bar (window 57) with the chat line
// and a log of fixed width. The counters that typing and the chat log share
// (ChatColumns, ChatLogCount, ChatScrollOffset, ChatBarShown,
// RangeMarkerTimer) are in input/chat_bar.h; ChatLines and ChatBarVariant
// in ui/window_set.h; the chat settings (ChatColour, SpeakingRange,
// ChatFontSize) in base/options.h.
#pragma once

#include "input/chat_bar.h"
#include "ui/chat_drawing.h"
#include "ui/chat_line.h"
#include "ui/window_controls.h"

enum {
    CHAT_BAR_CONTROLS = 20,
    CHAT_BAR_MINIMAL_CONTROLS = 2,
    CHAT_UNIT = 12,                 // pixels of a column and a line
    CHAT_COLUMNS_MIN = 12,
    CHAT_COLUMNS_MAX = 37,
    CHAT_LINES_MIN = 4,
    CHAT_LINES_MAX = 26,
    CHAT_MINIMAL_LOG_COLUMNS = 44,
    CHAT_RANGE_MARKER_FRAMES = 180,
    CHAT_TEXT_OFFSET_X = 8,         // the chat line's text from the bar's corner
    CHAT_TEXT_OFFSET_Y = 5,
};

extern const ControlDef ChatBarControls[CHAT_BAR_CONTROLS];
extern const ControlDef ChatBarMinimalControls[CHAT_BAR_MINIMAL_CONTROLS];
// Changes of the columns and lines asked for by the buttons and hot keys
// (-1, 0, +1), applied by the next layout.
extern int ChatColumnStep;
extern int ChatLineStep;

// Window procedures.
int updateChatBar(int arg);
int updateChatBarMinimal(int arg);
int drawChatBar(int arg);
// Applies the steps with their wrap-around and sizes and places the full
// bar's controls; the bar's right edge stays when the width wraps.
void layoutChatBar(void);
void placeChatScrollThumb(void);

// Control handlers of the full bar.
int handleChatLineClick(int controlIndex, unsigned bits);
int handleChatBarOption(int controlIndex, unsigned bits);
int dragChatScrollThumb(int controlIndex, unsigned bits);
int scrollChatByWheel(int controlIndex, unsigned bits);

// The buttons' and hot keys' requests.
void increaseChatLines(void);
void decreaseChatLines(void);
void widenChatBar(void);
void narrowChatBar(void);
// Full to minimal and back (hot key).
void switchChatBarVariant(void);
// The text size one smaller, 0 wrapping to 2.
void cycleChatFontSize(void);

// Client start (before the layout file) and game entry.
void resetChatBar(void);
void resetChatBarCounters(void);
