/*
 * Reads and clears WalkState's strip wait; the direction is written even when no wait is pending.
 */
#include "field/walk_strip_wait.h"

#include "field/own_walk.h"

int walkWaitsForMapStrips(int* direction)
{
    *direction = WalkState.stripDirection;
    return WalkState.waitingForStrips != 0;
}

void endMapStripWait(void)
{
    WalkState.waitingForStrips = 0;
}
