#include "ui_npc/npc_file_stand_ins.h"

#include "base/stand_in_calls.h"

// Stand-ins: no mail history or catalog yet.
void resetMailHistoryWindow(void)
{
    noteStandInCall("resetMailHistoryWindow");
}

void readCategoryDat(void)
{
    noteStandInCall("readCategoryDat");
}

void writeCategoryDat(void)
{
    noteStandInCall("writeCategoryDat");
}
