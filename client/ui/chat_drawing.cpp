#include "ui/chat_drawing.h"

#include "base/stand_in_calls.h"

// Stand-ins until the chat bar exists: nothing is drawn.
void drawChatLogAt(int, int)
{
    noteStandInCall("drawChatLogAt");
}

void drawFocusedTextField(TextInputBox*)
{
    noteStandInCall("drawFocusedTextField");
}

void drawRangeMarker(void)
{
    noteStandInCall("drawRangeMarker");
}
