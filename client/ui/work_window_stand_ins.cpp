#include "ui/work_windows.h"

#include "base/stand_in_calls.h"

// Stand-ins until the production window exists: nothing opens.
void openCraftWindow(int, int, int)
{
    noteStandInCall("openCraftWindow");
}

void openItemWorkWindow(int, int)
{
    noteStandInCall("openItemWorkWindow");
}

void openDecorateWindow(int, int)
{
    noteStandInCall("openDecorateWindow");
}

WorkWindowFor productionWindowFor(void)
{
    return {-1, -1, -1};
}
