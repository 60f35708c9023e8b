// The own character's walking.
#pragma once

void clearPendingStepEvent(void);
// Entering the game: the walking state starts afresh.
void resetField(void);
