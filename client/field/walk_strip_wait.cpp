#include "field/walk_strip_wait.h"

#include "base/stand_in_calls.h"

// Stand-in until the walk state is built: never waiting.
int walkWaitsForMapStrips(int* direction)
{
    noteStandInCall("walkWaitsForMapStrips");
    *direction = 0;
    return standInResult("walkWaitsForMapStrips", 0);
}

// Stand-in until the walk state is built.
void endMapStripWait(void)
{
    noteStandInCall("endMapStripWait");
}
