// The own character's walking.
#pragma once

// The view centre: the own character's world position, in map units.
extern float WalkCameraX, WalkCameraY;

void clearPendingStepEvent(void);
// Entering the game: the walking state starts afresh.
void resetField(void);
