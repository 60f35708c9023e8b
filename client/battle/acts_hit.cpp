// The hit reactions the struck unit plays: the jitter, the knock-backs
// (with a spin, with a sound, into another unit), the recoil, the dodge,
// the hurt poses and being blown away. The reactions count phaseCounter up
// every frame; the first K - 1 frames shake the unit in place.
#include "battle/acts_strike.h"

#include "base/game_math.h"
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/battle_shake.h"
#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "battle/unit_marks.h"
#include "gfx/sprmgr.h"
#include "sound/sound_effects.h"

namespace {

// Moves a struck unit through its reaction, one frame per call of playHitAct. The timed reactions
// share phaseCounter as their clock and set it to 0 when they end, or the next one would start
// part-way through. frameCounter counts slide frames in the knock-backs but bounces in the
// bouncing flight, where hitPauseFrames holds the last edge. In the full knock-backs and the
// flights a down unit shakes longer under hit-stop, which is released as the slide or flight
// begins. linkAction names the attacker, which the dodge and the knock into another unit read.
enum {
    ACT_KNOCKBACK = 26,
    ACT_KNOCKBACK_SOUND = 27,
    ACT_RECOIL = 28,
    ACT_HURT_POSE = 30,
    ACT_HURT_POSE_2 = 31,
    ACT_BLOWN_AWAY_BOUNCE = 32,
    ACT_BLOWN_AWAY = 33,
    ACT_BLOWN_OFF_SCREEN = 109,
    ACT_KNOCKBACK_SPIN = 160,
    ACT_KNOCKED_INTO = 203,
    ACT_RETURN_HOME_AFTER = 11,
    SHAKE_K = 14,
    // The shakes test n < K, so a down unit shakes for 27 frames and others for 13.
    SHAKE_K_DOWN = 28,
    SOUND_KNOCKBACK = 132,
    SOUND_BLOWN = 207,
    SOUND_BOUNCE = 208,
    DUST_PUFF = 110006,
    TRAIL_PUFF = 110005,
    DEBRIS = 110004,
    DEBRIS_PIECES = 40,
    MAX_BOUNCES = 3,
    EDGE_LEFT = 1,
    EDGE_RIGHT = 2,
    EDGE_TOP = 3,
    EDGE_BOTTOM = 4,
    STATUS_ASLEEP = 0x20,
    MARK_MISS_GRAPHIC = 22331,
};

int down(const BattleUnit* u)
{
    return (u->statusFlags & STATUS_DOWN) ? 1 : 0;
}

// One of these three bits in the last blow's flags is enough to choose the back motion.
int hurtMotion(const BattleUnit* u)
{
    return (u->lastHitFlags & (0x4 | 0x400 | 0x800)) ? BATTLE_MOTION_HIT_BACK : BATTLE_MOTION_HIT;
}

void turnAround(Action* a)
{
    a->angle += 180.0f;
    normalizeHeading(a);
}

// One shake frame: speed 5, turned around, moved; a down unit keeps the
// hit-stop on.
void shake(Action* a, BattleUnit* u, int downHandling)
{
    // Turning by 180 degrees before every step makes the steps cancel in pairs. Both shake
    // lengths, 13 and 27, are odd, so the heading ends up reversed and the slide or flight that
    // follows goes opposite to the heading the unit had when struck.
    a->speed = 5.0f;
    turnAround(a);
    stepForward(a);
    if (downHandling && down(u)) {
        HitStop = 1;
        u->finishingBlow = 1;
    }
}

// One slide frame of a knock-back: a dust puff every third frame, slowing
// by 0.3 a frame.
void slide(Action* a, BattleUnit* u)
{
    // Started at speed 5, the first step is made at 4.7 and the 16th at about 0.2; from the 17th
    // on the speed is held at 0, since a negative one would move the unit backwards. Over the 20
    // slide frames of a knock-back, puffs come at counts 0, 3 and so on to 18, seven in all.
    if (u->frameCounter % 3 == 0)
        spawnUnitPuff(a, DUST_PUFF);
    u->frameCounter += 1;
    a->speed -= 0.3f;
    if (a->speed < 0.0f)
        a->speed = 0.0f;
    stepForward(a);
}

int outsideField(const Action* a)
{
    // This is the 640 by 480 area used by bounce, widened by 200 on each side: 640 + 200 = 840 and
    // 480 + 200 = 680.
    return a->posX < -200.0f || a->posX > 840.0f || a->posY < -200.0f || a->posY > 680.0f;
}

void sparkOf(Action* at, int graphic)
{
    spawnHitSpark(at, graphic, 0);
}

// Act 203's blow: this unit, knocked back, strikes the unit at its current
// record's position. A position without a unit is passed over.
void knockInto(Action* a, BattleUnit* u)
{
    TargetRecord* r = currentRecord(u);
    Action* x = targetUnit(u);
    BattleUnit* xu = getBattleUnit(x);
    // A blow the unit aims at itself changes nothing.
    if (r == nullptr || xu == nullptr || x == a) {
        // The record is still stepped past, so the next read does not meet it again.
        nextTarget(a);
        return;
    }
    Action* attacker = actionFromHandle(a->linkAction);
    const BattleUnit* au = getBattleUnit(attacker);
    // The class comes from the unit that struck this one, not from this unit; without such a unit
    // it is -1, which passes the class test further down.
    int cls = au != nullptr ? au->unitTechniqueClass : -1;
    Action* source = attacker != nullptr ? attacker : a;
    int f = r->flags;
    int v = r->value;
    // The struck unit now has this one as its attacker, so its dodge waits on this unit's act and
    // not on an older link.
    x->linkAction = actionHandleOf(a);
    xu->lastHitFlags = f;
    // The reaction of the struck unit counts from its first frame, even if it was in the middle of
    // another.
    xu->phaseCounter = 0;
    xu->effectState = 0;
    applyHitExtras(u->position, a);
    if (f & BLOW_DODGE) {
        // The act is written directly and nothing is popped here; the dodge takes the next queued
        // act itself when it ends.
        xu->act = ACT_DODGE;
    } else if (f & BLOW_AFTERIMAGE_EVADE) {
        if (xu->afterimageOn == 0) {
            playSe(BLOW_SOUND_AFTERIMAGE_EVADE, x->x);
            xu->afterimageOn = 1;
            xu->act = ACT_DODGE;
        }
    } else {
        if (!(f & (BLOW_HEAL | BLOW_NO_LP))) {
            if ((f & BLOW_WAKES) && !(f & BLOW_STRUCK_BACK)) {
                removeUnitAttachment(&xu->statusIconA);
                // This bit is one of those that make animateUnit skip its step, so clearing it
                // lets the unit animate again.
                xu->statusFlags &= ~STATUS_ASLEEP;
            }
            if (f & BLOW_EXTRA_SPARK)
                sparkOf(x, BLOW_SPARK_EXTRA);
            sparkOf(x, (f & BLOW_PLAIN_SPARK) ? BLOW_SPARK_PLAIN : (f & BLOW_BLUE_SPARK) ? BLOW_SPARK_BLUE : 110001 + randomRange(0, 2));
            showSpiritElementSparks(source, x);
            if (f & BLOW_DOWN)
                putUnitDown(x);
        }
        // A struck-back record still gets its sparks above, but no loss or mark on this unit.
        if (!(f & (BLOW_STRUCK_BACK | BLOW_HEAL | BLOW_NO_LP))) {
            if (v == 0) {
                popMark(x, (f & BLOW_ZERO_MARK) ? (int)BLOW_MARK_ZERO : (int)MARK_MISS_GRAPHIC, 0, -20);
            } else if (cls != 84 && cls != 85 && cls != 87) {
                loseLp(x, v);
                popUnitNumber(x, v, BLOW_NUMBER_LP_LOSS);
                if (f & BLOW_EXTRA_SPARK)
                    popMark(x, BLOW_MARK_AFTER_VALUE, 0, -20);
                showElementMarks(source, x);
            }
        }
        // Starts the act queued for the struck unit; the evading branches do not come here.
        popAct(x);
    }
    faceUnit(x, a);
    nextTarget(a);
}

// Acts 26, 160 and 203: shake, slide, stand still, end on frame D + 54.
void knockback(Action* a, BattleUnit* u, int act)
{
    // With K = 14 the unit shakes on frames 1 to 13, slides on 14 to 33, then stands until 54. A
    // down unit has K = 28, so D = 14 and everything after the shake comes 14 frames later: the
    // slide runs from 28 to 47 and the end is at 68.
    int n = ++u->phaseCounter;
    int k = down(u) ? SHAKE_K_DOWN : SHAKE_K;
    int d = k - SHAKE_K;
    a->act = hurtMotion(u);
    a->animSpeed = 50;
    if (n < k) {
        shake(a, u, 1);
    } else if (n <= d + 33) {
        if (n == k) {
            a->speed = 5.0f;
            u->frameCounter = 0;
            if (down(u))
                releaseHitStop(a);
        }
        if (act == ACT_KNOCKBACK_SPIN || (u->lastHitFlags & BLOW_EXTRA_SPARK))
            a->dir = turnDirection(a->dir, 1);
        slide(a, u);
        // This is the 11th slide frame, 24 or 38 by the clock. The exact match makes the blow fall
        // once per knock-back.
        if (act == ACT_KNOCKED_INTO && n == d + 24)
            knockInto(a, u);
    }
    holdStep(a);
    if (n < d + 54)
        return;
    u->phaseCounter = 0;
    // The slide's count would otherwise reach the next act, whose first-frame
    // test (the lob's throw) then never passes and leaves its targets waiting.
    u->frameCounter = 0;
    // The speeds set from here on are left for the act that follows.
    int fast = u->lastHitFlags & (BLOW_RECOVER_FAST | BLOW_APPROACH_FAST | BLOW_STRUCK_BACK);
    if (down(u) && !fast) {
        a->speed = 1.0f;
        a->animSpeed = 250;
        endAct(a);
        return;
    }
    a->speed = 6.0f;
    a->animSpeed = 100;
    endAct(a);
    // This has to come after endAct, because only then does u->act hold the act that follows.
    if (!down(u) && u->act == ACT_RETURN_HOME_AFTER)
        a->speed = 4.0f;
}

// Acts 27 and 28: the shake of 14 frames without the down handling.
void shortReaction(Action* a, BattleUnit* u, int act)
{
    int n = ++u->phaseCounter;
    a->animSpeed = 50;
    if (act == ACT_KNOCKBACK_SOUND) {
        a->act = BATTLE_MOTION_HIT;
        if (n == 1)
            playSe(SOUND_KNOCKBACK, a->x);
    } else {
        a->act = hurtMotion(u);
    }
    // Act 27 slides on frames 14 to 33 and ends on 54. Act 28 has no slide: it stands from frame
    // 14 and ends on 44.
    if (n < SHAKE_K) {
        shake(a, u, 0);
    } else if (act == ACT_KNOCKBACK_SOUND && n <= 33) {
        if (n == SHAKE_K) {
            a->speed = 5.0f;
            u->frameCounter = 0;
        }
        slide(a, u);
    }
    holdStep(a);
    int last = act == ACT_KNOCKBACK_SOUND ? 54 : 44;
    if (n >= last) {
        u->phaseCounter = 0;
        u->frameCounter = 0; // the slide's count is not left to the next act
        a->speed = 4.0f;
        a->animSpeed = 100;
        endAct(a);
    }
}

void dodge(Action* a, BattleUnit* u)
{
    a->animSpeed = 100;
    int n = ++u->phaseCounter;
    // The spin turns dir by one of eight steps every second frame, a full circle in 16 frames. The
    // angle is left alone.
    if ((u->lastHitFlags & BLOW_DODGE_SPIN) && n % 2 == 0)
        a->dir = turnDirection(a->dir, 1);
    if (n < 14) {
        a->act = BATTLE_MOTION_WALK;
        // The negative speed backs the unit off without changing its heading, for 13 frames.
        a->speed = -4.0f;
        stepForward(a);
    } else if (n < 28) {
        a->act = BATTLE_MOTION_STAND;
    } else {
        Action* attacker = actionFromHandle(a->linkAction);
        const BattleUnit* au = getBattleUnit(attacker);
        // From frame 28 on the dodge lasts as long as the attacker is still in its strike act, so
        // the unit does not go on in the middle of the blow. An attacker that is gone or is no
        // battle unit ends the wait at once.
        if (au == nullptr || au->act != ACT_STRIKE) {
            if (u->lastHitFlags & BLOW_DODGE_SPIN)
                updateDirection8(a);
            a->act = BATTLE_MOTION_STAND;
            a->speed = (u->lastHitFlags & (BLOW_RECOVER_FAST | BLOW_APPROACH_FAST)) ? 6.0f : 4.0f;
            u->phaseCounter = 0;
            holdStep(a);
            endAct(a);
            return;
        }
    }
    holdStep(a);
}

// The start of being blown away (acts 32, 33 and 109 at n = K).
void blowAway(Action* a, BattleUnit* u, int withSound)
{
    if (withSound)
        playSe(SOUND_BLOWN, a->x);
    // The shake of a down unit set the hit-stop on every frame, so it has to be released here
    // before the flight.
    if (down(u)) {
        releaseHitStop(a);
        u->infoFlags |= INFO_DOWN;
    }
    for (int i = 0; i < DEBRIS_PIECES; ++i)
        spawnDebris(a, DEBRIS);
}

void bounce(Action* a, BattleUnit* u)
{
    short w = 0, h = 0;
    getGraphicSize(a->graphic, &w, &h);
    float half = (float)(w / 2);
    int edge = 0;
    // The edges are tested in this order and the first match wins, so a corner counts as one edge
    // only.
    if (a->posX < half)
        edge = EDGE_LEFT;
    else if (a->posX > 640.0f - half)
        edge = EDGE_RIGHT;
    else if (a->posY < (float)-a->frameOffY)
        edge = EDGE_TOP;
    else if (a->posY > 480.0f)
        edge = EDGE_BOTTOM;
    // The last edge is kept in hitPauseFrames: never twice in a row.
    if (edge == 0 || edge == u->hitPauseFrames)
        return;
    // Left and right mirror the heading across the vertical, top and bottom across the horizontal.
    // For example 150 becomes 30 at the left edge, and at the right edge 30 becomes 510, which is
    // 150 plus a full turn; normalizeHeading follows for such values.
    switch (edge) {
    case EDGE_LEFT: a->angle = 180.0f - a->angle; break;
    case EDGE_RIGHT: a->angle = 540.0f - a->angle; break;
    case EDGE_TOP: a->angle = 360.0f - a->angle; break;
    default: a->angle = -a->angle; break;
    }
    normalizeHeading(a);
    // The unit may still be past this edge on the next frame; mirroring again there would send it
    // back outwards.
    u->hitPauseFrames = edge;
    u->frameCounter += 1;
    playSe(SOUND_BOUNCE, a->x);
}

void blownAway(Action* a, BattleUnit* u, int act)
{
    int n = ++u->phaseCounter;
    int k = down(u) ? SHAKE_K_DOWN : SHAKE_K;
    a->act = hurtMotion(u);
    a->animSpeed = 100;
    if (n < k) {
        shake(a, u, 1);
        holdStep(a);
        return;
    }
    if (n == k) {
        blowAway(a, u, act == ACT_BLOWN_AWAY_BOUNCE);
        // From here frameCounter counts bounces, so a count left by an earlier act would use some
        // of them up.
        u->frameCounter = 0;
        u->hitPauseFrames = 0;
        a->speed = 15.0f;
    }
    if (act == ACT_BLOWN_AWAY_BOUNCE) {
        stepForward(a);
        a->dir = turnDirection(a->dir, 1);
        // After three bounces the edges no longer turn the unit, so it flies on until it is
        // outside the wider field and the act can end.
        if (u->frameCounter < MAX_BOUNCES)
            bounce(a, u);
        else if (outsideField(a)) {
            holdStep(a);
            u->phaseCounter = 0;
            u->frameCounter = 0;
            u->hitPauseFrames = 0;
            endAct(a);
            return;
        }
    } else {
        spawnUnitPuff(a, TRAIL_PUFF);
        a->speed = 15.0f;
        stepForward(a);
        if (outsideField(a)) {
            holdStep(a);
            u->phaseCounter = 0;
            endAct(a);
            return;
        }
    }
    holdStep(a);
}

void blownOffScreen(Action* a, BattleUnit* u)
{
    int n = ++u->phaseCounter;
    int k = down(u) ? SHAKE_K_DOWN : SHAKE_K;
    a->act = BATTLE_MOTION_HIT;
    a->animSpeed = 100;
    if (n < k) {
        // The unit first drifts backwards at 2. At n = K the heading is reversed and the speed
        // becomes a positive 32, so it shoots off the same way it was drifting.
        a->speed = -2.0f;
        if (down(u)) {
            HitStop = 1;
            u->finishingBlow = 1;
        }
    } else {
        if (n == k) {
            blowAway(a, u, 1);
            a->speed = 32.0f;
            turnAround(a);
        }
        if (outsideField(a)) {
            u->phaseCounter = 0;
            // The screen shake starts as the unit passes the outer bounds, on the act's last
            // frame.
            shakeMaxAmplitude = 6;
            shakeOn = 1;
            stepForward(a);
            loopStep(a);
            endAct(a);
            return;
        }
    }
    stepForward(a);
    loopStep(a);
}

} // namespace

int playHitAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    // The jitter has no clock and does not end itself: it goes on until something else changes the
    // unit's act, such as the popAct of a blow.
    case ACT_HIT_JITTER:
        a->act = hurtMotion(u);
        a->animSpeed = 50;
        a->speed = 5.0f;
        turnAround(a);
        stepForward(a);
        holdStep(a);
        return 1;
    case ACT_KNOCKBACK:
    case ACT_KNOCKBACK_SPIN:
    case ACT_KNOCKED_INTO: knockback(a, u, act); return 1;
    case ACT_KNOCKBACK_SOUND:
    case ACT_RECOIL: shortReaction(a, u, act); return 1;
    case ACT_DODGE: dodge(a, u); return 1;
    case ACT_HURT_POSE:
        a->animSpeed = 100;
        playMotionOnce(a, BATTLE_MOTION_HIT);
        return 1;
    case ACT_HURT_POSE_2:
        a->animSpeed = 100;
        playMotionOnce(a, BATTLE_MOTION_HIT_BACK);
        return 1;
    case ACT_BLOWN_AWAY_BOUNCE:
    case ACT_BLOWN_AWAY: blownAway(a, u, act); return 1;
    case ACT_BLOWN_OFF_SCREEN: blownOffScreen(a, u); return 1;
    default: return 0;
    }
}
