/*
 * Holds the walk state and field mouse that the planner and party code share, with the functions
 * that put them back to rest. setPlayerCell moves cell, target, world position and camera
 * together; resetField and resetWalkState build on it and then clear path, sends and mouse hold.
 */
#include "field/own_walk.h"

#include <cstring>

#include "field/field_wait_flags.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/path_planner.h"
#include "model/game_model.h"

FieldMouseData FieldMouse;
static WalkStateData standingWalkState(void)
{
    WalkStateData w = {};
    w.speedFactor = 1.0f;
    w.lastEventSequence = w.lastTouchSequence = -1;
    // Zeros would read as six entries of party row 0, while -1 ends the list at once.
    for (int16_t& row : w.partyRows)
        row = -1;
    return w;
}
WalkStateData WalkState = standingWalkState();

void clearPendingStepEvent(void)
{
    WalkState.pendingStepEvent = 0;
    WalkState.pendingCountdown = 0;
    WalkState.pendingKind = STEP_EVENT_NONE;
}

void resetField(void)
{
    setMapHeader(0, 0, 0, 0, 0, 0, 0, 0);
    setPlayerCell(0, 0);
    // setPlayerCell has just written -1 here; 0 matches the player cell (0, 0).
    MapViewport.loadedForX = 0;
    MapViewport.loadedForY = 0;
    mapArrivalFlags = MAP_ARRIVAL_REGION | MAP_ARRIVAL_OWN;
    updateViewport();
    WalkPlan.count = 0;
    WalkState.sendCount = 0;
    WalkState.replan = 0;
    WalkState.waitingForStrips = 0;
    WalkState.waitingForBattle = 0;
    WalkState.waitingForEvent = 0;
    WalkState.waitingForTouch = 0;
    WalkState.inputLock = 0;
    fieldSuspended = 0;
    FieldMouse.holdWalk = 0;
    WalkState.encounterRate = 0;
    WalkState.encounterSteps = 0;
    MapRegionArrived = 0;
    FieldMouse.leftHold = 0;
    FieldMouse.leftPressTime = 0;
    eventMapChange = 0;
    sceneWaiting = 0;
    WalkState.lastEventSequence = -1;
    WalkState.lastTouchSequence = -1;
    WalkPlan.facing = -1;
    resetMapRenderer();
}

void setPlayerCell(int x, int y)
{
    WalkState.playerX = WalkState.moveTargetX = x;
    WalkState.playerY = WalkState.moveTargetY = y;
    // In float: a cell from the server may be far out of the map, and its
    // world position must not overflow an int.
    WalkState.worldX = WalkState.cameraX = (float)x * 64.0f;
    WalkState.worldY = WalkState.cameraY = (float)y * 64.0f;
    WalkState.stepX = WalkState.stepY = 0.0f;
    WalkState.speedFactor = 1.0f;
    MapViewport.loadedForX = -1;
    MapViewport.loadedForY = -1;
}

void resetWalkState(void)
{
    // A step in progress ends on the cell it was heading for, not the one it left.
    setPlayerCell(WalkState.moveTargetX, WalkState.moveTargetY);
    updateViewport();
    WalkPlan.count = 0;
    WalkState.sendCount = 0;
    WalkState.replan = 0;
    FieldMouse.leftHold = 0;
    FieldMouse.leftPressTime = 0;
}
