#include "battle/battle_acts.h"

#include "base/stand_in_calls.h"
#include "battle/battle_units.h"
#include "gfx/animation.h"

namespace {

enum {
    MOTION_STAND = 0,
    MOTION_WALK = 1,
    MOTION_DOWN = 10,
    STILLING_CONDITIONS = 0x20 | 0x40,  // status bits that stop a unit's animation
    HOME_SNAP_DISTANCE = 5,
};

// A loop step, left out while a condition stills the unit.
void animate(Action* a, const BattleUnit* u)
{
    if (!(u->statusFlags & STILLING_CONDITIONS))
        stepBattleAnimation(a, 0);
}

void idle(Action* a, BattleUnit* u)
{
    a->animSpeed = 100;
    if (u->statusFlags & STATUS_DOWN) {
        a->act = MOTION_DOWN;
        stepBattleAnimation(a, 1);
        return;
    }
    if (a->act != MOTION_STAND) {
        a->act = MOTION_STAND;
        animate(a, u);
    } else if (a->flags & ACT_FLAG_KEEP_ANIMATING) {
        animate(a, u);
    }
}

void walkIn(Action* a, BattleUnit* u)
{
    a->act = MOTION_WALK;
    a->speed = 4.0f;
    a->animSpeed = 100;
    turnTowardPoint(a, (float)u->homeX, (float)u->homeY, 1, 0);
    stepForward(a);
    stepBattleAnimation(a, 0);
    if (distanceToPoint(a, (float)u->homeX, (float)u->homeY) < HOME_SNAP_DISTANCE) {
        a->posX = (float)u->homeX;
        a->posY = (float)u->homeY;
        u->statusFlags |= STATUS_IN_PLACE;
        u->act = ACT_IDLE;
    }
}

} // namespace

void playBattleAct(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    switch (u->act) {
    case ACT_QUEUE_RAN_OUT:
        u->act = ACT_IDLE;
        u->queueActive = 0;
        idle(unit, u);
        return;
    case ACT_IDLE:
        idle(unit, u);
        return;
    case ACT_STAND:
        unit->animSpeed = 100;
        unit->act = MOTION_STAND;
        animate(unit, u);
        return;
    case ACT_WALK_IN:
        walkIn(unit, u);
        return;
    case 136:
    case 212:
    case 213:
        return;
    default:
        break;
    }
    if (u->act < 0 || u->act > ACT_LAST)
        return;
    // Stand-in until the acts are played: the act ends at once (221, which
    // ends the movie, stays current as it does when played).
    noteStandInCall("playBattleAct");
    if (u->act != ACT_END_MOVIE)
        popAct(unit);
}
