#include "gfx/fonts.h"

#include "core/stand_in_calls.h"

// Stand-in until texts are drawn: no fonts.
void createFonts(int faceIndex)
{
    noteStandInCall("createFonts");
    (void)faceIndex;
}

// Stand-in: nothing to do yet.
void deleteFonts(void)
{
    noteStandInCall("deleteFonts");
}
