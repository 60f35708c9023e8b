#include "ui_npc/npc_file_stand_ins.h"

#include "base/stand_in_calls.h"

// Stand-ins: no message board or catalog yet.
void clearMessageBoard(void)
{
    noteStandInCall("clearMessageBoard");
}

void readCategoryDat(void)
{
    noteStandInCall("readCategoryDat");
}

void writeCategoryDat(void)
{
    noteStandInCall("writeCategoryDat");
}
