#include "ui_npc/npc_file_stand_ins.h"

#include "base/stand_in_calls.h"

// Stand-in: no mail history window yet.
void resetMailHistoryWindow(void)
{
    noteStandInCall("resetMailHistoryWindow");
}
