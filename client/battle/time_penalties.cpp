/*
 * Steps through a unit's penalties and reads the current one, with the stored count bounded to the
 * list so that a wrong count cannot lead outside it.
 */
#include "battle/time_penalties.h"

#include "battle/battle_units.h"

namespace {

// The entries the unit holds: its count, bounded by the list.
int penaltyEntries(const BattleUnit* u)
{
    if (u->timePenaltyCount < 0)
        return 0;
    return u->timePenaltyCount < TIME_PENALTY_SLOTS ? u->timePenaltyCount : TIME_PENALTY_SLOTS;
}

} // namespace

int nextTimePenalty(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return 0;
    // The index stops at TIME_PENALTY_SLOTS. With 3 entries, moving from 2 to 3 returns 1.
    if (u->timePenaltyRead < TIME_PENALTY_SLOTS)
        u->timePenaltyRead += 1;
    return u->timePenaltyRead < 0 || u->timePenaltyRead >= penaltyEntries(u) ? 1 : 0;
}

int currentTimePenalty(Action* unit, uint32_t* seconds)
{
    const BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr || u->timePenaltyRead < 0 || u->timePenaltyRead >= penaltyEntries(u))
        return 0;
    *seconds = u->timePenalties[u->timePenaltyRead];
    return 1;
}
