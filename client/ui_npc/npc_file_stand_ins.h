// The social windows' resets and files that entering and leaving the game
// call before those windows are built. Each records its call.
#pragma once

void resetMailHistoryWindow(void);
