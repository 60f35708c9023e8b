#include "ui_npc/npc_file_stand_ins.h"

#include "base/stand_in_calls.h"

// Stand-ins: no message board or mail history yet.
void clearMessageBoard(void)
{
    noteStandInCall("clearMessageBoard");
}

void resetMailHistoryWindow(void)
{
    noteStandInCall("resetMailHistoryWindow");
}
