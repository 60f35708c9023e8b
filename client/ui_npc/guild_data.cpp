#include "ui_npc/guild_data.h"

#include "base/stand_in_calls.h"

// Stand-in until the family windows are built: no family tables yet.
void resetGuildData(void)
{
    noteStandInCall("resetGuildData");
}
