#include "battle/stalled_waits.h"

#include "base/system_log.h"
#include "battle/acts_strike.h"
#include "battle/battle_acts.h"
#include "battle/battle_units.h"

int StalledWaitFrames;

namespace {

int endsOnlyByOthers(int act)
{
    return act == ACT_IDLE;
}

} // namespace

int releaseStalledWaits(void)
{
    int waiting = 0;
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        const BattleUnit* u = getBattleUnit(getActiveUnit(p));
        if (u == nullptr || u->queueActive != 1)
            continue;
        if (!endsOnlyByOthers(u->act)) {
            StalledWaitFrames = 0;
            return 0;
        }
        ++waiting;
    }
    if (waiting == 0 || ++StalledWaitFrames < STALLED_WAIT_FRAMES) {
        if (waiting == 0)
            StalledWaitFrames = 0;
        return 0;
    }
    StalledWaitFrames = 0;
    writeSystemLog("battle: every unit waited with nothing left to release it; the waits end");
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        Action* a = getActiveUnit(p);
        const BattleUnit* u = getBattleUnit(a);
        if (u != nullptr && u->queueActive == 1)
            popAct(a);
    }
    return 1;
}
