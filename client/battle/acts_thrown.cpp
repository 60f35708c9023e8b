// The flight of thrown objects: weapons and arrows flying at their target
// (caught, dodged or landing their blow), flying on out of the field, and
// the boomerang going out, striking its targets one after the other, and
// coming back to its thrower. The carriers play these acts like units; they
// hold their own target records and find T in the unit table every frame.
#include "battle/acts_strike.h"

#include "base/game_math.h"
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "sound/sound_effects.h"

namespace {

// CATCH_RANGE is wider than HIT_RANGE so that fly() can have a weapon caught before it is near
// enough to strike. TURN_RATE limits the boomerang's turns; the other flights pass 0 in its place.
enum {
    ACT_FLY = 16,
    ACT_FLY_AWAY = 17,
    ACT_FLY_STRIKE = 19,
    ACT_BOOMERANG_OUT = 20,
    ACT_BOOMERANG_HIT = 21,
    ACT_BOOMERANG_BACK = 22,
    ACT_BOOMERANG_TURN = 215,
    ACT_THROWER_THROW = 15,
    ACT_THROWER_WAIT = 23,
    THROWER_CATCH_MOTION = 12,
    CATCH_RANGE = 70,
    HIT_RANGE = 20,
    BACK_RANGE = 100,
    CATCH_BACK_RANGE = 60,
    TURN_RATE = 10,
    ARROW_GRAPHIC_ANIMATED = 110016,
    CATCH_SPARK = 110469,
    CATCH_SPARK_OTHER = 110473,
    CATCH_SPARK_TARGET = 110474,
    SOUND_BOOMERANG_CAUGHT = 216,
    BOOMERANG_TURN_CLASS = 266,
};

int outsideField(const Action* a)
{
    // The limits lie well outside the visible scene, so an object is out of sight before it is
    // removed. An object exactly on a limit still counts as inside.
    return a->posX < -200.0f || a->posX > 840.0f || a->posY < -200.0f || a->posY > 680.0f;
}

void removeCarrier(Action* c)
{
    KillAction(c);
}

// The heading from the carrier to a point, without turning it.
float headingToward(Action* c, float x, float y)
{
    // Lets turnTowardPoint work out the heading on the carrier itself, then puts the old angle
    // back, so the caller can compare the two before it decides to turn.
    float angle = c->angle;
    turnTowardPoint(c, x, y, 0, 0);
    float h = c->angle;
    c->angle = angle;
    return h;
}

// A thrown weapon with the catch flag comes within reach: T catches it.
void caught(Action* c, BattleUnit* cu, Action* t)
{
    BattleUnit* tu = getBattleUnit(t);
    removeCarrier(c);
    cu->act = ACT_FLY_AWAY;
    if (cu->attackKind == 1) {
        spawnEffectAt(c->x, c->y - 103, CATCH_SPARK, 0);
    } else if (cu->attackKind == 3) {
        // Where the carrier is one step further on.
        float x = c->posX, y = c->posY, speed = c->speed;
        // The spark belongs 20 units ahead of the carrier, so the carrier is stepped there, the
        // spark placed, and position and speed restored.
        c->speed = 20.0f;
        stepForward(c);
        spawnEffectAt((int)c->posX, (int)c->posY - 90, CATCH_SPARK, 0);
        c->posX = x;
        c->posY = y;
        c->speed = speed;
    } else {
        spawnEffectAt(c->x, c->y - 68, CATCH_SPARK_OTHER, 0);
    }
    spawnHitSpark(t, CATCH_SPARK_TARGET, 0);
    // A target that is busy is popped out of its act with its counters cleared, and the pop below
    // then releases the catch. sweepBlow does the same for class 95. No LP is taken on this path.
    if (tu->act != ACT_IDLE) {
        tu->phaseCounter = 0;
        tu->effectState = 0;
        popAct(t);
    }
    popAct(t);
}

void fly(Action* c, BattleUnit* cu)
{
    TargetRecord* r = currentRecord(cu);
    Action* t = targetUnit(cu);
    if (r == nullptr || t == nullptr) {
        // T has gone: the object flies on and leaves the field.
        cu->act = ACT_FLY_AWAY;
        stepForward(c);
        return;
    }
    int f = r->flags;
    // On a dodge the object keeps its heading and flies past instead of following the target.
    if (!(f & BLOW_DODGE))
        turnTowardUnit(c, t, 0, 0);
    int d = distanceToUnit(c, t);
    // A cue of 0 means that no blow has landed yet. With the catch flag this is tested first and
    // from further off, so such a weapon is caught at under 70 instead of striking at under 20.
    if ((f & BLOW_CATCH) && d < CATCH_RANGE && c->cue == 0) {
        caught(c, cu, t);
        return;
    }
    if (d < HIT_RANGE && c->cue == 0) {
        landCarrierBlow(c, t, BLOW_CARRIER, 0);
        // Marks the blow as done; without it the object would strike again on each frame it stays
        // within range.
        c->cue = 1;
    }
    // landCarrierBlow may have set the pause just above, so the object stops in the very frame of
    // the blow. The animated arrow goes on playing while it hangs there.
    if (cu->hitPauseFrames > 0) {
        cu->hitPauseFrames -= 1;
        if (c->animId == ARROW_GRAPHIC_ANIMATED)
            loopStep(c);
        return;
    }
    loopStep(c);
    stepForward(c);
    // Reached when the pause has run out: after a pause of 14 the object makes one more step on
    // the 15th call. It is then removed, unless the blow was dodged or evaded, when it flies on
    // out of the field.
    if (c->cue == 1) {
        cu->act = ACT_FLY_AWAY;
        if (!(f & (BLOW_DODGE | BLOW_AFTERIMAGE_EVADE)))
            removeCarrier(c);
    }
}

void flyAway(Action* c)
{
    stepForward(c);
    if (outsideField(c))
        removeCarrier(c);
}

void flyStrike(Action* c, BattleUnit* cu)
{
    TargetRecord* r = currentRecord(cu);
    Action* t = targetUnit(cu);
    BattleUnit* tu = getBattleUnit(t);
    // Without a record or a target there is nothing to strike, so the object goes on along its
    // present heading.
    if (r == nullptr || tu == nullptr) {
        cu->act = ACT_FLY_AWAY;
        stepForward(c);
        return;
    }
    int f = r->flags;
    int v = r->value;
    if (!(f & BLOW_DODGE))
        turnTowardUnit(c, t, 0, 0);
    // No cue or pause is needed here: each way through this block changes the act to ACT_FLY_AWAY,
    // so the blow lands once.
    if (distanceToUnit(c, t) < CATCH_RANGE) {
        Action* thrower = getActiveUnit(cu->position);
        // The sparks and marks are credited to the thrower, or to the carrier itself when the
        // thrower has left the table.
        Action* owner = thrower != nullptr ? thrower : c;
        faceUnit(t, c);
        t->linkAction = actionHandleOf(thrower);
        tu->lastHitFlags = f;
        applyHitExtras(cu->position, c);
        if (f & (BLOW_DODGE | BLOW_AFTERIMAGE_EVADE)) {
            if (f & BLOW_AFTERIMAGE_EVADE) {
                playSe(BLOW_SOUND_AFTERIMAGE_EVADE, c->x);
                tu->afterimageOn = 1;
            }
            tu->act = ACT_DODGE;
            cu->act = ACT_FLY_AWAY;
            stepForward(c);
            return;
        }
        if (v != 0) {
            if (f & BLOW_EXTRA_SPARK)
                spawnHitSpark(t, BLOW_SPARK_EXTRA, 0);
            // Plain wins over blue, and without either flag the spark is random; the technique
            // class plays no part here, unlike in classSparkA.
            int spark = (f & BLOW_PLAIN_SPARK) ? BLOW_SPARK_PLAIN : (f & BLOW_BLUE_SPARK) ? BLOW_SPARK_BLUE : 110001 + randomRange(0, 2);
            spawnHitSpark(t, spark, 0);
            showSpiritElementSparks(owner, t);
            loseLp(t, v);
            if (f & BLOW_DOWN)
                putUnitDown(t);
        }
        // Popped after the LP loss and the down state, so the reaction starts from the result of
        // the blow.
        popAct(t);
        if (f & BLOW_ZERO_MARK)
            popMark(t, BLOW_MARK_ZERO, 0, -20);
        else
            popUnitNumber(t, v, BLOW_NUMBER_LP_LOSS);
        if (f & BLOW_EXTRA_SPARK)
            popMark(t, BLOW_MARK_AFTER_VALUE, 0, -20);
        showElementMarks(owner, t);
        removeCarrier(c);
        cu->act = ACT_FLY_AWAY;
    }
    stepForward(c);
}

void boomerangOut(Action* c, BattleUnit* cu)
{
    // homeX and homeY are the point where the outward flight ends, not the thrower. The act
    // changes within 20 of it, but this frame still moves, so the flight does not stop at the
    // change.
    turnTowardPoint(c, (float)cu->homeX, (float)cu->homeY, 0, TURN_RATE);
    if (distanceToPoint(c, (float)cu->homeX, (float)cu->homeY) < HIT_RANGE)
        cu->act = ACT_BOOMERANG_HIT;
    stepForward(c);
    loopStep(c);
}

void boomerangHit(Action* c, BattleUnit* cu)
{
    // The cue is 0 while records are left and 1 once the list is done. At most one record is
    // handled per call.
    if (c->cue == 0) {
        TargetRecord* r = currentRecord(cu);
        Action* t = targetUnit(cu);
        if (r == nullptr || r->position == TARGET_END_MARK) {
            c->cue = 1;
        } else if (t == nullptr) {
            // A position without a unit is passed over.
            if (nextTarget(c))
                c->cue = 1;
        } else {
            turnTowardUnit(c, t, 0, TURN_RATE);
            Action* thrower = actionFromHandle(c->linkAction);
            const BattleUnit* tw = getBattleUnit(thrower);
            // The thrower keeps turning to watch the boomerang, except while its throwing act is
            // still playing.
            if (tw != nullptr && tw->act != ACT_THROWER_THROW)
                faceUnit(thrower, c);
            if (distanceToUnit(c, t) < HIT_RANGE) {
                landCarrierBlow(c, t, BLOW_BOOMERANG, 0);
                // A result other than 0 from nextTarget means the list has ended. The next target
                // is approached from where this one was hit.
                if (nextTarget(c))
                    c->cue = 1;
            }
        }
    }
    // Holds the return as well: after the last blow the cue is already 1, but the act changes once
    // the pause has run out.
    if (cu->hitPauseFrames > 0) {
        cu->hitPauseFrames -= 1;
        return;
    }
    loopStep(c);
    stepForward(c);
    if (c->cue == 1)
        cu->act = ACT_BOOMERANG_BACK;
}

void boomerangBack(Action* c)
{
    Action* thrower = actionFromHandle(c->linkAction);
    BattleUnit* tw = getBattleUnit(thrower);
    if (tw == nullptr) {
        // Without its thrower the boomerang leaves the field.
        flyAway(c);
        loopStep(c);
        return;
    }
    int d = distanceToUnit(c, thrower);
    int keep = 0;
    if (d < BACK_RANGE) {
        // The difference is brought into -179 to 180 so that it gives the shorter way round: with
        // heading 350 and the thrower at 10, -340 becomes 20.
        int diff = (int)headingToward(c, thrower->posX, thrower->posY) - (int)c->angle;
        if (diff > 180)
            diff -= 360;
        else if (diff < -179)
            diff += 360;
        // Near the thrower but pointing well away from it, the boomerang flies straight on. At 10
        // per frame it could otherwise circle the thrower without getting close; once it is 100
        // away it turns again.
        keep = diff < -69 || diff > 70;
    }
    if (!keep) {
        turnTowardUnit(c, thrower, 0, TURN_RATE);
        if (d < CATCH_BACK_RANGE) {
            // A thrower still in its throwing act is released first. The act is read again after
            // that, because the pop may have brought it to ACT_THROWER_WAIT, in which case the
            // catch motion is left out.
            if (tw->act == ACT_THROWER_THROW)
                popAct(thrower);
            if (tw->act != ACT_THROWER_WAIT) {
                thrower->act = THROWER_CATCH_MOTION;
                loopStep(thrower);
                popAct(thrower);
            }
        }
        // Inside the heading test, so a boomerang passing close by while it points away is not
        // caught on that frame.
        if (d < HIT_RANGE) {
            playSe(SOUND_BOOMERANG_CAUGHT, c->x);
            removeCarrier(c);
        }
    }
    stepForward(c);
    loopStep(c);
}

void boomerangTurn(Action* c, BattleUnit* cu)
{
    Action* thrower = actionFromHandle(c->linkAction);
    if (thrower != nullptr)
        turnTowardUnit(c, thrower, 0, TURN_RATE);
    Action* t = targetUnit(cu);
    // The flight steers toward the thrower, but the test is against the current target, so the act
    // takes effect when the path passes within 20 of that unit.
    if (t != nullptr && distanceToUnit(c, t) < HIT_RANGE) {
        if (cu->unitTechniqueClass == BOOMERANG_TURN_CLASS) {
            if (BattleUnit* tu = getBattleUnit(t))
                tu->frameCounter = 0;
            popAct(t);
            nextTarget(c);
            // Class 266 goes on to the remaining records: the target's queue is popped, the index
            // moves on, and boomerangHit takes over from the next call.
            cu->act = ACT_BOOMERANG_HIT;
            if (thrower != nullptr)
                turnTowardUnit(c, thrower, 0, 0);
            // The carrier was just aimed at the thrower, so half a turn sends it straight away
            // from it; without a thrower its present heading is reversed. The speed is halved each
            // time this branch runs.
            c->angle += 180.0f;
            normalizeHeading(c);
            c->speed /= 2.0f;
        } else {
            playSe(SOUND_BOOMERANG_CAUGHT, c->x);
            removeCarrier(c);
        }
    }
    stepForward(c);
    loopStep(c);
}

} // namespace

int playThrownAct(Action* c, int act)
{
    // The work area is the carrier's own, with its own records and pause, and is passed on
    // untested. Acts outside this group return 0, so the caller can try another player.
    BattleUnit* cu = getBattleUnit(c);
    switch (act) {
    case ACT_FLY: fly(c, cu); return 1;
    case ACT_FLY_AWAY: flyAway(c); return 1;
    case ACT_FLY_STRIKE: flyStrike(c, cu); return 1;
    case ACT_BOOMERANG_OUT: boomerangOut(c, cu); return 1;
    case ACT_BOOMERANG_HIT: boomerangHit(c, cu); return 1;
    case ACT_BOOMERANG_BACK: boomerangBack(c); return 1;
    case ACT_BOOMERANG_TURN: boomerangTurn(c, cu); return 1;
    default: return 0;
    }
}
