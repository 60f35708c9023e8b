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

void clearPendingStepEvent(void);
// Entering the game: the walking state starts afresh.
void resetField(void);
