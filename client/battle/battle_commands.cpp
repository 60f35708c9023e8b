#include "battle/battle_commands.h"

#include "base/stand_in_calls.h"

// Stand-in for the battle.
void resetLastBattleCommand(void)
{
    noteStandInCall("resetLastBattleCommand");
}
