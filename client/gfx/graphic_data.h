// The graphic data files of the seven version slots and the sprite manager.
#pragma once

#include "core/command_line.h"

enum { BIN_PATH_SIZE = 256 };
typedef char BinPath[BIN_PATH_SIZE];
// Full path per kind and slot: the bin folder, a backslash and the name.
extern BinPath BinFilePaths[BIN_KIND_COUNT][BIN_SLOT_COUNT];

// Builds the 42 paths from BinFileNames and BinFolder.
void buildBinFilePaths(void);
// 1 when all 42 files pass the size check.
int checkBinFiles(void);
// 1, or 0 when memory runs out.
int allocSpriteTables(void);
// 0 on success; 1 or 2 when slot 0 or slot 3 cannot be opened; 3 too many
// records; -1 the index cannot be allocated.
int initSprMgr(const BinPath* graphicPaths, const BinPath* infoPaths);
void closeGraphicFiles(void);
// The graphic index of a graphic number (0 when it has no record); returns 1.
int getGraphicIndex(int number, int* index);
