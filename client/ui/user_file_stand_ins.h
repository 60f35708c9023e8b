// Resets and files of the player's own windows that the window sets and the
// user files call before those windows are built. Each records its call.
#pragma once

// The work windows' counters (skill, production, gathering, target skill).
void resetWorkState(void);
void resetPetWindows(void);
void resetCharacterPages(void);
// The number the next new mini-mail contact gets.
void resetMiniMailContactNumber(void);
