#include "ui/window_layout.h"

#include "base/stand_in_calls.h"

// Stand-in for the window system.
void loadWindowSettings(void)
{
    noteStandInCall("loadWindowSettings");
}

// Stand-in: nothing is written.
void writeWinSaveDate(void)
{
    noteStandInCall("writeWinSaveDate");
}
