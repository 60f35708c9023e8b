#include "ui/window_set.h"

#include "base/stand_in_calls.h"

// Stand-in for the window system: there are no windows.
void switchWindowsForMode(void)
{
    noteStandInCall("switchWindowsForMode");
}
