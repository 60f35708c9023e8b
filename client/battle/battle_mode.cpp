#include "battle/battle_mode.h"

#include "base/stand_in_calls.h"

// Stand-in for the battle: nothing runs.
void updateBattleMode(void)
{
    noteStandInCall("updateBattleMode");
}
