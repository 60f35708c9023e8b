// The acts that walk and run: walking in, approaching and running to the
// target, to a point, home and back to the start point when fleeing.
#include "battle/acts_common.h"
#include "battle/battle_acts.h"

#include "base/game_math.h"
#include "battle/effect_creators.h"
#include "battle/ride_record.h"

namespace {

enum {
    SNAP_DISTANCE = 5,          // home, a point and the start point
    RETURN_SPEED_LEAST = 1,     // act 11 walks home at least this fast
    RETURN_SPEED_CUT_SHORT = 4, // the speed the reactions leave for the way home
    APPROACH_DISTANCE = 70,     // acts 3, 9 and 204 stop this far from T
    RUN_TO_DISTANCE = 8,        // act 4 stops this far from T
    CENTRE_DISTANCE = 8,
    STRUGGLE_FRAMES = 120,
    STRUGGLE_SLOWING_FRAMES = 71,
    RUN_STRAIGHT_FRAMES = 16,
    FLEE_PUFF = 110006,
    DASH_PUFF_FIRST = 110004,
    ACT_STRIKE = 14,
};

void setMove(Action* a, int motion, float speed, int animSpeed)
{
    a->act = motion;
    a->speed = speed;
    a->animSpeed = animSpeed;
}

void walkIn(Action* a, BattleUnit* u)
{
    setMove(a, BATTLE_MOTION_WALK, 4.0f, 100);
    facePoint(a, (float)u->homeX, (float)u->homeY);
    stepForward(a);
    loopStep(a);
    if (distanceToPoint(a, (float)u->homeX, (float)u->homeY) < SNAP_DISTANCE) {
        a->posX = (float)u->homeX;
        a->posY = (float)u->homeY;
        u->statusFlags |= STATUS_IN_PLACE;
        u->act = ACT_IDLE;
    }
}

// Runs toward T and ends below the stop distance; without T the act ends.
void runToTarget(Action* a, BattleUnit* u, int motion, int stopDistance)
{
    setMove(a, motion, 8.0f, 100);
    Action* t = targetUnit(u);
    if (t == nullptr) {
        endAct(a);
        return;
    }
    faceUnit(a, t);
    if (distanceToUnit(a, t) < stopDistance)
        endAct(a);
    else
        stepForward(a);
    loopStep(a);
}

void runStraight(Action* a, BattleUnit* u)
{
    setMove(a, BATTLE_MOTION_RUN, 8.0f, 100);
    stepForward(a);
    loopStep(a);
    u->frameCounter += 1;
    if (u->frameCounter >= RUN_STRAIGHT_FRAMES) {
        u->frameCounter = 0;
        endAct(a);
    }
}

void runToPoint(Action* a, BattleUnit* u)
{
    setMove(a, BATTLE_MOTION_RUN, 8.0f, 100);
    facePoint(a, (float)u->pointX, (float)u->pointY);
    stepForward(a);
    loopStep(a);
    if (distanceToPoint(a, (float)u->pointX, (float)u->pointY) < SNAP_DISTANCE) {
        a->posX = (float)u->pointX;
        a->posY = (float)u->pointY;
        endAct(a);
    }
}

void closeIn(Action* a, BattleUnit* u)
{
    // Two slots back a strike: the unit is on its way back home.
    if (slotAct(u, u->actRead - 2) != ACT_STRIKE) {
        runToTarget(a, u, BATTLE_MOTION_RUN, APPROACH_DISTANCE);
        return;
    }
    setMove(a, BATTLE_MOTION_RUN, 8.0f, 100);
    facePoint(a, (float)u->homeX, (float)u->homeY);
    if (distanceToPoint(a, (float)u->homeX, (float)u->homeY) < SNAP_DISTANCE)
        endAct(a);
    else
        stepForward(a);
    loopStep(a);
}

void returnHome(Action* a, BattleUnit* u)
{
    if (ridePairHasDownUnit(u)) {
        // The pair's dismount that follows plays its units' way home and fall.
        endAct(a);
        if (u->act == ACT_FALL)
            endAct(a);
        return;
    }
    int down = u->statusFlags & STATUS_DOWN;
    if (down && !(u->statusFlags & (STATUS_PLAYER | STATUS_PET)) && a->act != BATTLE_MOTION_DOWN) {
        u->act = ACT_FALL;
        return;
    }
    if (a->act != BATTLE_MOTION_DOWN)
        a->act = BATTLE_MOTION_WALK;
    if (slotAct(u, u->actRead - 1) == ACT_READY_POSE)
        a->act = BATTLE_MOTION_RUN;
    turnTowardPoint(a, (float)u->homeX, (float)u->homeY, a->act != BATTLE_MOTION_DOWN, 0);
    // A dodge cut short leaves its backward speed: the way home is walked
    // forward at its size, or the unit would walk away for good.
    if (a->speed < 0)
        a->speed = -a->speed;
    // A reaction cut short leaves a speed that never gets home: the unit walks.
    if (a->speed < (float)RETURN_SPEED_LEAST)
        a->speed = (float)RETURN_SPEED_CUT_SHORT;
    int before = distanceToPoint(a, (float)u->homeX, (float)u->homeY);
    stepForward(a);
    if (a->act == BATTLE_MOTION_DOWN)
        holdStep(a);
    else
        loopStep(a);
    // A step longer than the way left passes home and would swing round it for good: the unit is home.
    if (distanceToPoint(a, (float)u->homeX, (float)u->homeY) < SNAP_DISTANCE || a->speed > (float)before) {
        a->posX = (float)u->homeX;
        a->posY = (float)u->homeY;
        endAct(a);
    }
}

// A dust puff every third frame around a fleeing unit.
void fleePuff(Action* a, BattleUnit* u)
{
    if (u->frameCounter == 0) {
        float x = a->posX + (float)randomRange(-10, 10);
        float y = a->posY + (float)randomRange(-10, 10);
        spawnPuffAt(x, y, FLEE_PUFF);
    }
    u->frameCounter = (u->frameCounter + 1) % 3;
}

void fleeStruggle(Action* a, BattleUnit* u)
{
    if (u->statusFlags & STATUS_DOWN) {
        a->act = BATTLE_MOTION_DOWN;
        holdStep(a);
        turnTowardPoint(a, (float)u->startX, (float)u->startY, 0, 0);
        a->speed = 6.0f;
        endAct(a);
        return;
    }
    fleePuff(a, u);
    a->act = BATTLE_MOTION_WALK;
    facePoint(a, (float)u->startX, (float)u->startY);
    u->phaseCounter += 1;
    a->animSpeed = u->phaseCounter < STRUGGLE_SLOWING_FRAMES ? 100 - u->phaseCounter : 30;
    loopStep(a);
    if (u->phaseCounter >= STRUGGLE_FRAMES) {
        u->phaseCounter = 0;
        u->frameCounter = 0;
        a->speed = 6.0f;
        endAct(a);
    }
}

void fleeRun(Action* a, BattleUnit* u)
{
    int down = u->statusFlags & STATUS_DOWN;
    if (!down)
        fleePuff(a, u);
    a->act = down ? BATTLE_MOTION_DOWN : BATTLE_MOTION_WALK;
    turnTowardPoint(a, (float)u->startX, (float)u->startY, down ? 0 : 1, 0);
    a->speed = 6.0f;
    a->animSpeed = 20;
    stepForward(a);
    if (down)
        holdStep(a);
    else
        loopStep(a);
    if (distanceToPoint(a, (float)u->startX, (float)u->startY) < SNAP_DISTANCE) {
        a->posX = (float)u->startX;
        a->posY = (float)u->startY;
        endAct(a);
    }
}

void runToCentre(Action* a, BattleUnit* u)
{
    setMove(a, BATTLE_MOTION_RUN, 8.0f, 100);
    TargetRecord* r = currentRecord(u);
    int ownSide = r != nullptr && r->position < BATTLE_SIDE_POSITIONS;
    float x = ownSide ? 356.0f : 278.0f;
    float y = ownSide ? 276.0f : 278.0f;
    facePoint(a, x, y);
    if (distanceToPoint(a, x, y) < CENTRE_DISTANCE) {
        a->posX = x;
        a->posY = y;
        if (ownSide)
            facePoint(a, 542.0f, 407.0f);
        else
            facePoint(a, 98.0f, 128.0f);
        endAct(a);
        a->act = BATTLE_MOTION_HIT_BACK;
        u->frameCounter = 0;
    } else {
        stepForward(a);
    }
    loopStep(a);
}

void runToRecordPoint(Action* a, BattleUnit* u)
{
    if (TargetRecord* r = currentRecord(u)) {
        u->pointX = r->position;
        u->pointY = r->flags;
    }
    nextTarget(a);
    u->act = ACT_RUN_TO_POINT;
}

void stepBesideTarget(Action* a, BattleUnit* u)
{
    Action* t = targetUnit(u);
    if (t == nullptr) {
        endAct(a);
        return;
    }
    int tx = (int)t->posX;
    int ty = (int)t->posY;
    // T in the upper-left half of the field: the point lies below right of it.
    if (t->posY < 480.0f - 0.75f * t->posX) {
        u->pointX = tx + 44;
        u->pointY = ty + 40;
    } else {
        u->pointX = tx - 44;
        u->pointY = ty - 30;
    }
    u->act = ACT_RUN_TO_POINT;
}

void dashToTarget(Action* a, BattleUnit* u)
{
    Action* t = targetUnit(u);
    if (t == nullptr) {
        endAct(a);
        return;
    }
    setMove(a, BATTLE_MOTION_RUN, 16.0f, 50);
    faceUnit(a, t);
    if (distanceToUnit(a, t) < APPROACH_DISTANCE) {
        endAct(a);
        a->speed = 8.0f;
        a->animSpeed = 100;
    } else {
        stepForward(a);
    }
    loopStep(a);
    spawnUnitPuff(a, DASH_PUFF_FIRST + (drawRandom() & 3));
}

void warpBehindTarget(Action* a, BattleUnit* u)
{
    Action* t = targetUnit(u);
    if (t == nullptr) {
        endAct(a);
        return;
    }
    a->posX = t->posX;
    a->posY = t->posY;
    a->angle = t->angle - 180.0f;
    normalizeHeading(a);
    a->speed = 50.0f;
    stepForward(a);
    faceUnit(a, t);
    endAct(a);
}

} // namespace

int playMoveAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    case ACT_WALK_IN: walkIn(a, u); return 1;
    case ACT_APPROACH: runToTarget(a, u, BATTLE_MOTION_WALK, APPROACH_DISTANCE); return 1;
    case ACT_RUN_TO_TARGET: runToTarget(a, u, BATTLE_MOTION_RUN, RUN_TO_DISTANCE); return 1;
    case ACT_RUN_STRAIGHT: runStraight(a, u); return 1;
    case ACT_RUN_TO_POINT: runToPoint(a, u); return 1;
    case ACT_CLOSE_IN: closeIn(a, u); return 1;
    case ACT_RETURN_HOME: returnHome(a, u); return 1;
    case ACT_FLEE_STRUGGLE: fleeStruggle(a, u); return 1;
    case ACT_FLEE_RUN: fleeRun(a, u); return 1;
    case ACT_RUN_TO_CENTRE: runToCentre(a, u); return 1;
    case ACT_RUN_TO_RECORD_POINT: runToRecordPoint(a, u); return 1;
    case ACT_STEP_BESIDE_TARGET: stepBesideTarget(a, u); return 1;
    case ACT_DASH_TO_TARGET: dashToTarget(a, u); return 1;
    case ACT_WARP_BEHIND_TARGET: warpBehindTarget(a, u); return 1;
    default: return 0;
    }
}
