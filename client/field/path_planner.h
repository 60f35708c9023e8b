// The path planner: a greedy walk from the player cell toward the walk
// target inside the loaded viewport, sliding along walls, with straight runs
// when it is stuck; and the search for unreceived strips at the viewport's edge.
#pragma once

#include <cstdint>

enum { WALK_STEP_MAX = 100 };

struct WalkStep {
    int16_t direction;
    int16_t x, y;   // the cell reached by the step
};
struct WalkPlanData {
    WalkStep steps[WALK_STEP_MAX];
    int16_t count;
    int16_t facing;   // -1 none
};
extern WalkPlanData WalkPlan;

int directionFromVector(float dx, float dy);
int directionBetween(int x1, int y1, int x2, int y2);
int mergeDiagonalStep(int x, int y, int dx, int dy, int lastDx, int lastDy);
// From (WalkState.playerX, WalkState.playerY) to (WalkState.walkTargetX, WalkState.walkTargetY).
void planPath(void);
int findMissingEdges(int walkDirection);
