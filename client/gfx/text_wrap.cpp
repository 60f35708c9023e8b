#include "gfx/text_wrap.h"

#include "base/stand_in_calls.h"

// Stand-in until the window system is built: no text has any line.
int getWrappedLine(char* buffer, int bufferSize, const char* text, int line, int width)
{
    noteStandInCall("getWrappedLine");
    (void)text;
    (void)line;
    (void)width;
    if (buffer != nullptr && bufferSize > 0)
        buffer[0] = '\0';
    return standInResult("getWrappedLine", 0);
}
