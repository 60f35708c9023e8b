#include "gfx/graphic_data.h"

#include "core/stand_in_calls.h"

#include <cstdio>

BinPath BinFilePaths[BIN_KIND_COUNT][BIN_SLOT_COUNT];

void buildBinFilePaths(void)
{
    for (int kind = 0; kind < BIN_KIND_COUNT; ++kind)
        for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot)
            snprintf(BinFilePaths[kind][slot], BIN_PATH_SIZE, "%s\\%s", BinFolder, BinFileNames[kind][slot]);
}

// Stand-in until the data files are checked: every file passes.
int checkBinFiles(void)
{
    noteStandInCall("checkBinFiles");
    return standInResult("checkBinFiles", 1);
}

// Stand-in: no tables yet.
int allocSpriteTables(void)
{
    noteStandInCall("allocSpriteTables");
    return standInResult("allocSpriteTables", 1);
}

// Stand-in until the sprite manager is built: no files are opened, and no
// graphic is present.
int initSprMgr(const BinPath* graphicPaths, const BinPath* infoPaths)
{
    noteStandInCall("initSprMgr");
    (void)graphicPaths;
    (void)infoPaths;
    return standInResult("initSprMgr", 0);
}

// Stand-in: nothing to do yet.
void closeGraphicFiles(void)
{
    noteStandInCall("closeGraphicFiles");
}

// Stand-in: no graphic has a record.
int getGraphicIndex(int number, int* index)
{
    noteStandInCall("getGraphicIndex");
    (void)number;
    if (index)
        *index = standInResult("getGraphicIndex", 0);
    return 1;
}
