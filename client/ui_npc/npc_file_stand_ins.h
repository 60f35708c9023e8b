// The social windows' resets and files that entering and leaving the game
// call before those windows are built. Each records its call.
#pragma once

void clearMessageBoard(void);
void resetMailHistoryWindow(void);
void writeMailFile(void);
void writeGuildMailFile(void);
// Empties the family mail of the current character slot.
void clearGuildMailSlot(void);
// The catalog lists of category.dat in the bin folder.
void readCategoryDat(void);
void writeCategoryDat(void);
