// The acts of the queue itself: idling, standing, parking, the queue's end
// and the movie's end.
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/battle_movie.h"

namespace {

enum {
    CLASS_HELD_POSE_A = 72,     // technique classes whose last pose stays
    CLASS_HELD_POSE_B = 113,
};

void idle(Action* a, BattleUnit* u)
{
    // A time penalty waiting in the current slot is not held up by idling.
    if (u->actRead <= u->actWrite && slotAct(u, u->actRead) == ACT_TIME_PENALTY)
        endAct(a);
    a->animSpeed = 100;
    if (u->statusFlags & STATUS_DOWN) {
        a->act = BATTLE_MOTION_DOWN;
        holdStep(a);
        return;
    }
    if (u->unitTechniqueClass == CLASS_HELD_POSE_A || u->unitTechniqueClass == CLASS_HELD_POSE_B) {
        int before = slotAct(u, u->actRead - 1);
        if (before == ACT_MOTION_13_ONCE || before == ACT_MOTION_15_ONCE)
            return;
    }
    if (a->act != BATTLE_MOTION_STAND) {
        a->act = BATTLE_MOTION_STAND;
        animateUnit(a, u);
    } else if (a->flags & ACT_FLAG_KEEP_ANIMATING) {
        animateUnit(a, u);
    }
}

} // namespace

int playQueueAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    case ACT_IDLE:
        idle(a, u);
        return 1;
    case ACT_STAND:
        a->animSpeed = 100;
        a->act = BATTLE_MOTION_STAND;
        animateUnit(a, u);
        return 1;
    case ACT_PARK:
        endAct(a);
        u->act = ACT_IDLE;
        return 1;
    case ACT_QUEUE_RAN_OUT:
        u->act = ACT_IDLE;
        u->queueActive = 0;
        idle(a, u);
        return 1;
    case ACT_END_MOVIE:
        // Repeated every frame: the act stays current.
        sequencerBusy = 0;
        endRequest = 1;
        return 1;
    default:
        return 0;
    }
}
