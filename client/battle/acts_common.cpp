#include "battle/acts_common.h"

#include "battle/battle_acts.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"

namespace {

enum {
    STILLING_CONDITIONS = 0x20 | 0x40,  // status bits that stop a unit's animation
};

} // namespace

TargetRecord* currentRecord(BattleUnit* u)
{
    if (u == nullptr || u->targetIndex < 0 || u->targetIndex >= MAX_TARGET_RECORDS)
        return nullptr;
    return &u->targets[u->targetIndex];
}

Action* targetUnit(BattleUnit* u)
{
    TargetRecord* r = currentRecord(u);
    return r == nullptr ? nullptr : getActiveUnit(r->position);
}

void endAct(Action* unit)
{
    popAct(unit);
}

int loopStep(Action* unit)
{
    return stepBattleAnimation(unit, 0);
}

int holdStep(Action* unit)
{
    int played = canPlayBattleMotion(unit);
    int starts = unit->act != unit->lastAct || unit->dir != unit->lastDir || unit->animId != unit->lastAnimId;
    int ended = stepBattleAnimation(unit, 1) != 0;
    // A frozen unit's motion stands still, played or not.
    if (!played && unit->frozen != 1) {
        // A motion that cannot be played (no animation, or none with the
        // motion) ends on the frame it starts; an attack, cast or throw
        // gives the hit cue its frames would have carried as it starts:
        // the act and a blow waiting for either would hold the turn for good.
        if (starts && unit->act >= BATTLE_MOTION_ATTACK && unit->act <= MOTION_MISSING_CUE_LAST)
            unit->cue = MOTION_MISSING_CUE;
        return 1;
    }
    return ended ? 1 : 0;
}

void animateUnit(Action* unit, const BattleUnit* u)
{
    if (!(u->statusFlags & STILLING_CONDITIONS))
        loopStep(unit);
}

int playMotionOnce(Action* unit, int motion)
{
    unit->act = motion;
    if (holdStep(unit)) {
        endAct(unit);
        return 1;
    }
    return 0;
}

void restartMotion(Action* unit)
{
    unit->frame = 0;
    unit->frameTimer = 0;
}

void facePoint(Action* unit, float x, float y)
{
    turnTowardPoint(unit, x, y, 1, 0);
}

void faceUnit(Action* unit, Action* other)
{
    if (other != nullptr)
        turnTowardUnit(unit, other, 1, 0);
}

int waitFrames(Action* unit, BattleUnit* u, int n)
{
    u->frameCounter += 1;
    if (u->frameCounter >= n) {
        u->frameCounter = 0;
        endAct(unit);
        return 1;
    }
    return 0;
}

int turnDirection(int direction, int d)
{
    return ((direction + d) % 8 + 8) % 8;
}

void setTranslucent(Action* unit, int on)
{
    int flag = isDirect3D() ? ACT_FLAG_HALF_ALPHA : ACT_FLAG_ODD_FRAMES;
    if (on)
        unit->flags |= flag;
    else
        unit->flags &= ~flag;
}

int slotAct(const BattleUnit* u, int index)
{
    if (index < 0 || index >= ACT_QUEUE_SLOTS)
        return ACT_QUEUE_END_MARK;
    return u->actQueue[index];
}
