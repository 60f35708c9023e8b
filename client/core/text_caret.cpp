#include "core/stand_in_calls.h"
#include "core/text_input.h"

// Stand-in until the text queue is built: the caret only blinks.
void drawTextCaret(void)
{
    noteStandInCall("drawTextCaret");
    if (FocusedTextBox != nullptr)
        CaretBlink = (CaretBlink + 1) % CARET_BLINK_FRAMES;
}
