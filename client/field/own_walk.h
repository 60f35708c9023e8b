// The own character's walking.
#pragma once

// The view centre: the own character's world position, in map units.
extern float WalkCameraX, WalkCameraY;
// The own character's cell, the cell of its current step, the clicked walk
// target and its world position.
extern int PlayerCellX, PlayerCellY;
extern int MoveTargetX, MoveTargetY;
extern int WalkTargetX, WalkTargetY;
extern float WalkWorldX, WalkWorldY;
// The party followers' speed factor (1.0, 1.2, 1.6 or 2.0).
extern float FollowerSpeedFactor;

void clearPendingStepEvent(void);
// Entering the game: the walking state starts afresh.
void resetField(void);
// The own character stands on cell (x, y): player cell and move target,
// world and camera position; the viewport reloads.
void setPlayerCell(int x, int y);
// The walk in progress is dropped.
void resetWalkState(void);
