#include "battle/time_penalties.h"

#include "battle/battle_units.h"

int nextTimePenalty(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return 0;
    if (u->timePenaltyRead < TIME_PENALTY_SLOTS)
        u->timePenaltyRead += 1;
    // Past the list there is nothing more: told as the end mark.
    if (u->timePenaltyRead < 0 || u->timePenaltyRead >= TIME_PENALTY_SLOTS)
        return 1;
    return u->timePenalties[u->timePenaltyRead] == -1 ? 1 : 0;
}

int currentTimePenalty(Action* unit)
{
    const BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr || u->timePenaltyRead < 0 || u->timePenaltyRead >= TIME_PENALTY_SLOTS)
        return -1;
    return u->timePenalties[u->timePenaltyRead];
}
