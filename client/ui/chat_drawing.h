// The chat bar's drawings that the control drawing of every window uses:
// the chat log, the focused text field (the chat line or a window's field)
// and the speaking-range marker.
#pragma once

struct TextInputBox;

// The chat log of the bar, its bottom row at y.
void drawChatLog(int x, int y);
// The chat line of either bar (view start following the caret, 12 pixels a
// column wide) and any other focused field (1024 pixels wide).
void drawChatLine(TextInputBox* box);
void drawTextField(TextInputBox* box);
// The diamond of tile markers of the speaking range around the own
// character while RangeMarkerTimer runs; the timer falls by one a call
// (a call ends every control drawing pass).
void drawRangeMarker(void);

// The control drawing's names for the two above: the chat log at x, y, and
// the focused field (the chat line while the bar is shown, any other box
// always).
void drawChatLogAt(int x, int y);
void drawFocusedTextField(TextInputBox* box);
