#include "battle/stalled_waits.h"

#include "base/system_log.h"
#include "battle/acts_common.h"
#include "battle/acts_strike.h"
#include "battle/battle_acts.h"

#include <cstring>

StalledWaitWatch StalledWaits;

namespace {

StalledWaitMark markOf(Action* a, const BattleUnit* u)
{
    StalledWaitMark m;
    memset(&m, 0, sizeof m);
    m.unit = actionHandleOf(a);
    m.act = u->act;
    m.actRead = u->actRead;
    m.actWrite = u->actWrite;
    m.targetIndex = u->targetIndex;
    m.targetCount = u->targetCount;
    m.queueActive = u->queueActive;
    m.effectState = u->effectState;
    m.frozen = a->frozen;
    m.x = (int)a->posX;
    m.y = (int)a->posY;
    return m;
}

int drifted(const StalledWaitMark& was, const StalledWaitMark& now)
{
    int dx = now.x - was.x;
    int dy = now.y - was.y;
    return dx * dx + dy * dy > STALLED_WAIT_DRIFT * STALLED_WAIT_DRIFT;
}

// Whether any unit with an active queue moved on since it was last
// watched; the marks follow every unit.
int anyMovedOn(void)
{
    int moved = 0;
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        Action* a = getActiveUnit(p);
        const BattleUnit* u = getBattleUnit(a);
        StalledWaitMark& was = StalledWaits.marks[p];
        if (u == nullptr) {
            memset(&was, 0, sizeof was);
            continue;
        }
        StalledWaitMark now = markOf(a, u);
        StalledWaitMark sameSpot = now;
        sameSpot.x = was.x;
        sameSpot.y = was.y;
        int changed = memcmp(&sameSpot, &was, sizeof was) != 0 || drifted(was, now);
        if (changed && (u->queueActive == 1 || was.queueActive == 1))
            moved = 1;
        if (changed)
            was = now;
    }
    return moved;
}

int anyActiveQueue(void)
{
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        const BattleUnit* u = getBattleUnit(getActiveUnit(p));
        if (u != nullptr && u->queueActive == 1)
            return 1;
    }
    return 0;
}

// A queue acts were pushed to that nothing has started: the unit idles on
// a slot that holds another act.
int notStarted(const BattleUnit* u)
{
    return u->act == ACT_IDLE && u->actRead >= 0 && u->actRead <= u->actWrite &&
           slotAct(u, u->actRead) != ACT_IDLE && slotAct(u, u->actRead) != ACT_QUEUE_END_MARK;
}

// The queues no one started start, as another unit's act would start them;
// the number started.
int startWaitingQueues(void)
{
    int started = 0;
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        Action* a = getActiveUnit(p);
        const BattleUnit* u = getBattleUnit(a);
        if (u != nullptr && u->queueActive == 1 && notStarted(u)) {
            resumeCurrentAct(a);
            started += 1;
        }
    }
    return started;
}

// Every unit with an active queue ends its current act as its own end
// would: the stand point it waited to mark is marked, a frozen unit thaws.
void endStalledActs(void)
{
    for (int p = 0; p < BATTLE_POSITIONS; ++p) {
        Action* a = getActiveUnit(p);
        BattleUnit* u = getBattleUnit(a);
        if (u == nullptr || u->queueActive != 1)
            continue;
        a->frozen = 0;
        if (u->finishingBlow == 1)
            releaseHitStop(a);
        if (u->act == ACT_MARK_STAND_POINT)
            markStandPointOf(targetUnit(u));
        u->frameCounter = 0;
        u->phaseCounter = 0;
        u->recoverFrames = 0;
        u->hitPauseFrames = 0;
        popAct(a);
    }
}

} // namespace

void resetStalledWaits(void)
{
    memset(&StalledWaits, 0, sizeof StalledWaits);
}

int releaseStalledWaits(void)
{
    // A hit-stop whose holders have all left the field has no one left to
    // release it: the rest of the battle would play at a quarter speed.
    if (HitStop == 1 && countFinishingBlows() == 0)
        HitStop = 0;
    if (anyMovedOn() || !anyActiveQueue()) {
        StalledWaits.frames = 0;
        return 0;
    }
    // The units stand still on the passes a hit-stop holds them.
    if (HitStop == 1 && HitStopCounter != 0)
        return 0;
    if (++StalledWaits.frames < (StalledWaits.releases == 0 ? STALLED_WAIT_FRAMES : STALLED_WAIT_FRAMES_AGAIN))
        return 0;
    StalledWaits.frames = 0;
    if (StalledWaits.releases++ == 0)
        writeSystemLog("battle: the units waited on each other with no one left to end the waits; the waits end");
    if (startWaitingQueues() == 0)
        endStalledActs();
    return 1;
}
