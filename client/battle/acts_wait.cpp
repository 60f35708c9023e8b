// The acts that wait and turn: timed waits, the stand point, and facing the
// other side, a covered position, the attacker or the target.
#include "battle/acts_common.h"
#include "battle/battle_acts.h"

namespace {

void faceCoverHome(Action* a, const BattleUnit* u)
{
    int p = u->coverTarget;
    // The position indexes PositionSlotMap, so one outside 0 to BATTLE_POSITIONS - 1 must be
    // dropped first; the facing then stays as it was and the caller still ends the act.
    if (p < 0 || p >= BATTLE_POSITIONS)
        return;
    const int* row = BattlePositionTable[PositionSlotMap[p]];
    facePoint(a, (float)row[2], (float)row[3]);
}

void markStandPoint(Action* a, BattleUnit* u)
{
    Action* t = targetUnit(u);
    if (t == nullptr) {
        endAct(a);
        return;
    }
    // While another unit's target is still busy the act is not ended, so the test repeats on later
    // steps and the stand point is taken only once the target idles. A unit that targets itself
    // would never see itself idle here, hence the first test.
    if (t == a || getBattleUnit(t)->act == ACT_IDLE) {
        markStandPointOf(t);
        endAct(a);
        return;
    }
    // a->act is the motion being drawn, not the script's act number in BattleUnit::act.
    a->act = BATTLE_MOTION_STAND;
    animateUnit(a, u);
}

} // namespace

void markStandPointOf(Action* t)
{
    BattleUnit* tu = getBattleUnit(t);
    if (tu == nullptr)
        return;
    tu->standX = t->x;
    tu->standY = t->y;
}

int playWaitAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    case ACT_WAIT_21:
        waitFrames(a, u, 21);
        return 1;
    case ACT_WAIT_30:
    case ACT_WAIT_60:
    case ACT_WAIT_120:
        animateUnit(a, u);
        waitFrames(a, u, act == ACT_WAIT_30 ? 30 : act == ACT_WAIT_60 ? 60 : 120);
        return 1;
    case ACT_MARK_STAND_POINT:
        markStandPoint(a, u);
        return 1;
    case ACT_FACE_ENEMY_SIDE:
        faceFromStart(a);
        endAct(a);
        return 1;
    case ACT_FACE_COVER_HOME:
        faceCoverHome(a, u);
        endAct(a);
        return 1;
    case ACT_FACE_COVER_UNIT:
        // Without a unit at the covered position the act only ends.
        faceUnit(a, getActiveUnit(u->coverTarget));
        endAct(a);
        return 1;
    case ACT_FACE_ATTACKER:
        faceUnit(a, actionFromHandle(a->linkAction));
        // Unlike the other facing acts, this one does not call endAct; it goes on looping the
        // stand motion.
        a->animSpeed = 100;
        a->act = BATTLE_MOTION_STAND;
        loopStep(a);
        return 1;
    case ACT_TARGET_FACES_ME:
        if (Action* t = targetUnit(u))
            turnTowardUnit(t, a, 1, 0);
        endAct(a);
        return 1;
    case ACT_FACE_TARGET:
        faceUnit(a, targetUnit(u));
        endAct(a);
        return 1;
    default:
        return 0;
    }
}
