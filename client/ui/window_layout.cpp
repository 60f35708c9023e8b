#include "ui/window_layout.h"

#include "base/stand_in_calls.h"
#include "ui/window_manager.h"

// Stand-in until the layout file is read: every window takes its table
// position.
void loadWindowSettings(void)
{
    noteStandInCall("loadWindowSettings");
    setDefaultWindowPositions();
}

// Stand-in: nothing is written.
void writeWinSaveDate(void)
{
    noteStandInCall("writeWinSaveDate");
}
