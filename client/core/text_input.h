// Text input: typed bytes go to the focused text input box.
#pragma once

void insertTextInputChar(int code);
// Draws the caret of the focused box.
void drawTextCaret(void);
// A hook foreseen at many places; it does nothing and callers expect nothing.
void emptyHook(void);
