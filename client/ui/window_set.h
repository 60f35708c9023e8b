// The window set of each game state.
#pragma once

// Rebuilds the window set for GameMode and ScreenStep.
void switchWindowsForMode(void);
