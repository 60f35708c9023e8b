#include "battle/battle_units.h"

#include "base/stand_in_calls.h"

int OwnBattlePosition;

// Stand-in until the battle units are built: no Action is a combatant
// (tests may answer otherwise, with a position and flags).
int getBattleUnitHint(const Action* act, int* position, int* flags)
{
    noteStandInCall("getBattleUnitHint");
    (void)act;
    if (position)
        *position = standInResult("battleUnitPosition", -1);
    if (flags)
        *flags = standInResult("battleUnitFlags", 0);
    return standInResult("getBattleUnitHint", 0);
}
