// The social windows' resets and files that entering and leaving the game
// call before those windows are built. Each records its call.
#pragma once

void clearMessageBoard(void);
// The catalog lists of category.dat in the bin folder.
void readCategoryDat(void);
void writeCategoryDat(void);
