// The chat bar's drawings that windows share: the chat log inside a window,
// the focused text field's box and the speaking-range marker.
#pragma once

struct TextInputBox;

void drawChatLogAt(int x, int y);
void drawFocusedTextField(TextInputBox* box);
void drawRangeMarker(void);
