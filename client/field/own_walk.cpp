#include "field/own_walk.h"

#include "base/stand_in_calls.h"
#include "field/map_viewport.h"

float WalkCameraX, WalkCameraY;
int PlayerCellX, PlayerCellY;
int MoveTargetX, MoveTargetY;
int WalkTargetX, WalkTargetY;
float WalkWorldX, WalkWorldY;
float FollowerSpeedFactor = 1.0f;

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

void setPlayerCell(int x, int y)
{
    PlayerCellX = MoveTargetX = x;
    PlayerCellY = MoveTargetY = y;
    WalkWorldX = WalkCameraX = (float)(x * 64);
    WalkWorldY = WalkCameraY = (float)(y * 64);
    FollowerSpeedFactor = 1.0f;
    MapViewport.loadedForX = -1;
    MapViewport.loadedForY = -1;
}

// Stand-in until walking is built: there is no walk in progress to drop.
void resetWalkState(void)
{
    noteStandInCall("resetWalkState");
}
