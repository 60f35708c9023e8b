#include "core/text_input.h"

#include "core/stand_in_calls.h"

// Stand-in until the text input boxes exist: no box has the focus, so typed
// bytes go nowhere.
void insertTextInputChar(int code)
{
    (void)code;
    noteStandInCall("insertTextInputChar");
}

void drawTextCaret(void)
{
    noteStandInCall("drawTextCaret");
}

void emptyHook(void)
{
}
