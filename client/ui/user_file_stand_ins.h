// Resets and files of the player's own windows that the window sets and the
// user files call before those windows are built. Each records its call.
#pragma once

void resetCharacterPages(void);
// The number the next new mini-mail contact gets.
void resetMiniMailContactNumber(void);
