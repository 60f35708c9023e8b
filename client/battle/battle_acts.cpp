/*
 * Plays one step of a unit's current act by offering its number to one group player after another
 * until one accepts it.
 */
#include "battle/battle_acts.h"

#include "battle/acts_effect.h"
#include "battle/acts_strike.h"
#include "battle/battle_units.h"

int playBattleAct(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return 0;
    int act = u->act;
    // 136, 212, 213 and numbers outside the act range are no act: the unit
    // keeps the number and does nothing.
    if (act < 0 || act > ACT_LAST || act == 136 || act == 212 || act == 213)
        return 0;
    // The chain stops at the first player that returns nonzero. The number was read once above, so
    // a player that changes the unit's act does not start the new one in the same call.
    return playQueueAct(unit, act) || playMoveAct(unit, act) || playPoseAct(unit, act)
        || playWaitAct(unit, act) || playStatusAct(unit, act) || playStrikeAct(unit, act)
        || playHitAct(unit, act) || playDownAct(unit, act) || playThrownAct(unit, act) || playSizeAct(unit, act)
        || playCloneAct(unit, act) || playLobAct(unit, act) || playSpiritAct(unit, act) || playRideAct(unit, act)
        || playEffectAct(unit, act) || playCastAct(unit, act) || playSealAct(unit, act);
}
