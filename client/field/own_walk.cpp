#include "field/own_walk.h"

#include "base/stand_in_calls.h"

float WalkCameraX, WalkCameraY;
int PlayerCellX, PlayerCellY;
int MoveTargetX, MoveTargetY;
int WalkTargetX, WalkTargetY;
float WalkWorldX, WalkWorldY;

// Stand-in until walking is built.
void clearPendingStepEvent(void)
{
    noteStandInCall("clearPendingStepEvent");
}

// Stand-in: nothing to do yet.
void resetField(void)
{
    noteStandInCall("resetField");
}
