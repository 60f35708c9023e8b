#include "ui/work_windows.h"

#include "base/stand_in_calls.h"

// Stand-ins until the gathering window exists: nothing opens.
void openGatheringWindow(int, int)
{
    noteStandInCall("openGatheringWindow");
}

WorkWindowFor gatheringWindowFor(void)
{
    return {-1, -1, -1};
}
