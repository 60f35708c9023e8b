// The walk state's placements and resets.
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "field/walk_strip_wait.h"

#include <gtest/gtest.h>

// Checks what the walk resets clear and what they leave alone. Values that differ from the reset
// ones are written into shared globals such as WalkState, WalkPlan and FieldMouse, a reset runs,
// and the same globals are read back. No fixture restores them afterwards, so a test has to set
// the state it depends on itself.
TEST(WalkStateReset, ADroppedWalkSnapsBackToTheStepsTargetCell)
{
    setPlayerCell(4, 4);
    WalkState.moveTargetX = 5;   // half way through a step to (5, 3)
    WalkState.moveTargetY = 3;
    WalkState.worldX = 290.0f;
    WalkState.stepX = 2.0f;
    WalkState.speedFactor = 1.6f;
    WalkPlan.count = 3;
    WalkState.sendCount = 2;
    WalkState.replan = 1;
    FieldMouse.leftHold = 700;
    FieldMouse.leftPressTime = 1234;
    WalkState.inputLock = 1;

    resetWalkState();
    EXPECT_EQ(WalkState.playerX, 5);
    EXPECT_EQ(WalkState.playerY, 3);
    // A cell is 64 world units wide, so the step's target (5, 3) lies at 5 * 64 = 320 and 3 * 64 =
    // 192. The half-way 290 must not survive.
    EXPECT_FLOAT_EQ(WalkState.worldX, 320.0f);
    EXPECT_FLOAT_EQ(WalkState.cameraY, 192.0f);
    EXPECT_FLOAT_EQ(WalkState.stepX, 0.0f);
    EXPECT_FLOAT_EQ(WalkState.speedFactor, 1.0f);
    EXPECT_EQ(WalkPlan.count, 0);
    EXPECT_EQ(WalkState.sendCount, 0);
    EXPECT_EQ(WalkState.replan, 0);
    EXPECT_EQ(FieldMouse.leftHold, 0u);
    EXPECT_EQ(FieldMouse.leftPressTime, 0u);
    EXPECT_EQ(WalkState.inputLock, 1) << "a drop of the walk leaves the input lock alone";
}

TEST(WalkStateReset, ThePendingStepEventIsClearedApartFromTheField)
{
    WalkState.pendingStepEvent = 1;
    WalkState.pendingCountdown = 2;
    WalkState.pendingKind = STEP_EVENT_ENCOUNTER;
    resetField();
    EXPECT_EQ(WalkState.pendingStepEvent, 1) << "the field reset leaves it to its own call";
    clearPendingStepEvent();
    EXPECT_EQ(WalkState.pendingStepEvent, 0);
    EXPECT_EQ(WalkState.pendingCountdown, 0);
    EXPECT_EQ(WalkState.pendingKind, STEP_EVENT_NONE);
    EXPECT_EQ(WalkPlan.facing, -1);
    EXPECT_EQ(MapViewport.loadedForX, 0) << "loaded for the cell the reset places on";
}

TEST(WalkStateReset, TheStripWaitIsTheWalkStates)
{
    // -1 is no direction, so the 6 read further down can only have been written by the call.
    int direction = -1;
    WalkState.waitingForStrips = 0;
    EXPECT_EQ(walkWaitsForMapStrips(&direction), 0);
    WalkState.waitingForStrips = 1;
    WalkState.stripDirection = 6;
    EXPECT_EQ(walkWaitsForMapStrips(&direction), 1);
    EXPECT_EQ(direction, 6);
    endMapStripWait();
    EXPECT_EQ(walkWaitsForMapStrips(&direction), 0);
}
