/*
 * Turns one target record of an attacker's technique into a projectile Action that flies or
 * stands, hits and vanishes by itself. spawnTechniqueProjectile copies the record into the
 * projectile's own BattleUnit work area and picks place, speed and flight pattern from the
 * technique class. From then on projectileProc runs each frame: it finds the target again, waits
 * once for it to be idle, and hands over to the frame function of the pattern. Those functions
 * decide when contact happens and call hitStep, which applies the record's flags and value to the
 * target.
 */
#include "battle/projectiles.h"

#include "base/game_math.h"
#include "battle/acts_strike.h"
#include "battle/battle_effects.h"
#include "battle/battle_shake.h"
#include "battle/battle_units.h"
#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "battle/unit_marks.h"
#include "gfx/animation.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"
#include "sound/sound_effects.h"

#include <cmath>

namespace {

// A projectile keeps its state in the BattleUnit work area: act 0 until it
// has started, targets[0] the record it resolves, position its attacker's,
// hitPauseFrames the pause after its hit. Beside those:
//   phaseCounter   the start delay; it goes on falling after it has run out,
//                  and class 400's bob reads its low five bits
//   auxValue       the trail puffs' counter
//   recoverFrames  the fade counter of a standing projectile
//   comboFlag      the flight pattern (Flight)
//   genFloat[0]    the homing turn rate, degrees per frame
// The Action's cue is the hit cue: the animation's cue, or 1 once the
// falling and homing patterns have hit.
enum Flight { STANDING_CUES, STANDING_END, FALLING, HOMING };

enum HitKind { HIT_FIRST_CUE, HIT_SECOND_CUE, HIT_AT_END, HIT_FALLING, HIT_HOMING };

// The FLAG_ values are bits of a record's flags. FLAG_NO_BLOW_ALL is 0x10000, 0x20000 and 0x40000
// together, so it covers healing too.
enum {
    FLAG_DOWNED = 0x2,
    FLAG_DODGE = 0x8,
    FLAG_DOWN_BLOW = 0x20,
    FLAG_DOWN_STOP = 0x40,
    FLAG_NO_BLOW_A = 0x10000,
    FLAG_HEAL = 0x20000,
    FLAG_NO_BLOW_B = 0x40000,
    FLAG_NO_BLOW_ALL = 0x70000,
    FLAG_ICON_A_OFF = 0x100000,
    FLAG_FOLLOW_UPS = 0x800000,
    FLAG_ZERO_MARK = 0x10000000,
    FLAG_CAUGHT = 0x20000000,
    CARRY_CLASS = 400,
    SPARK_DOWNED = 110008,
    SPARK_CATCH_FALLING = 110469,
    SPARK_CATCH_HOMING = 110475,
    SPARK_CAUGHT_TARGET = 110474,
    MARK_ZERO = 22459,
    MARK_DOWNED = 22454,
    COLOUR_HEAL = 5,
    COLOUR_DAMAGE = 6,
    NUMBER_FONT = 2,
    FIELD_LEFT = -200,
    FIELD_RIGHT = 840,
    FIELD_TOP = -200,
    FIELD_BOTTOM = 680,
};

BattleUnit* work(Action* p)
{
    return (BattleUnit*)p->yobi;
}

int inRange(int v, int first, int last)
{
    return v >= first && v <= last;
}

int isHomingClass(int c)
{
    return c == 22 || c == 26 || c == 30;
}

int isFallingClass(int c)
{
    return c == 19 || c == 23 || c == 27;
}

int isTranslucentStandingClass(int c)
{
    return c == 21 || c == 25 || c == 29;
}

int graphicHeight(Action* a)
{
    loadGraphicSurface(a->graphic);
    short w = 0, h = 0;
    getGraphicSize(a->graphic, &w, &h);
    return h;
}

void followScreen(Action* p)
{
    // The shake is added to the drawn place only; added to posX and posY here it would pile up
    // from frame to frame.
    p->x = (int)p->posX + shakeOffsetX;
    p->y = (int)p->posY + shakeOffsetY;
}

// The homing turn: toward a point by at most rate degrees, the rate being a
// fraction of a degree in the first frames.
void turnAtMost(Action* p, float x, float y, float rate)
{
    float t = (float)atan2Deg(x - p->posX, y - p->posY);
    float d = t - p->angle;
    // Brings the difference into the half turns either side of 0, so the turn takes the short way:
    // from 350 to 10 the raw -340 becomes 20, and a rate of 0.5 leads to 350.5.
    while (d > 180.0f)
        d -= 360.0f;
    while (d <= -180.0f)
        d += 360.0f;
    if (std::fabs(d) <= rate)
        p->angle += d;
    else
        p->angle += d >= 0.0f ? rate : -rate;
    normalizeHeading(p);
}

int homingSound(int graphic)
{
    if (graphic == 110044 || graphic == 110045)
        return 269;
    if (graphic == 110046 || graphic == 110047)
        return 268;
    return 0;
}

void showValue(Action* t, const TargetRecord& r, int colourSet)
{
    if (r.value == 0 && (r.flags & FLAG_ZERO_MARK))
        popMark(t, MARK_ZERO, 0, 0);
    else
        popNumber(t->x, t->y - 80, r.value, colourSet, NUMBER_FONT);
}

void blowSparks(Action* a, Action* t, int flags, int withDowned)
{
    if (withDowned && (flags & FLAG_DOWNED))
        spawnHitSpark(t, SPARK_DOWNED, 0);
    spawnHitSpark(t, hitSparkGraphic(flags), 0);
    if (a != nullptr)
        showSpiritElementSparks(a, t);
}

void fallingDamageSound(Action* p)
{
    int g = p->animId;
    if (inRange(g, 110032, 110034)) {
        playSe(263, p->x);
        playSe(132, p->x);
    } else if (inRange(g, 110035, 110037)) {
        playSe(263, p->x);
    } else if (inRange(g, 110038, 110040)) {
        playSe(132, p->x);
    } else {
        playSe(131, p->x);
    }
}

// The hit pause the projectile holds after its hit.
void setHitPause(BattleUnit* u, const BattleUnit* tu)
{
    // Reads the down status of the target, so it has to run after hitStep has set STATUS_DOWN for
    // a felling blow.
    u->hitPauseFrames = (tu->statusFlags & STATUS_DOWN) ? PROJECTILE_HIT_PAUSE_DOWN : PROJECTILE_HIT_PAUSE;
}

void carryAwayStep(Action* p, Action* t, BattleUnit* tu, const TargetRecord& r)
{
    // When neither flag is set nothing more happens to the target here: homingFrame drags it along
    // and calls popAct once the projectile is out of the field.
    if (r.flags & FLAG_DODGE) {
        tu->act = 29;
        return;
    }
    if (r.flags & FLAG_ZERO_MARK)
        popMark(t, MARK_ZERO, 0, 0);
    int sound = homingSound(p->animId);
    if (sound != 0)
        playSe(sound, p->x);
    if (r.flags & FLAG_ZERO_MARK)
        popAct(t);
}

// Resolves the projectile's record on its target T.
void hitStep(Action* p, Action* t, int kind, int cue)
{
    BattleUnit* u = work(p);
    BattleUnit* tu = getBattleUnit(t);
    const TargetRecord r = u->targets[0];
    Action* a = getActiveUnit(u->position);
    int flags = r.flags;
    if (kind != HIT_HOMING && u->unitTechniqueClass != CARRY_CLASS)
        faceFromStart(t);
    t->linkAction = a != nullptr ? actionHandleOf(a) : (ActionHandle)ACTION_HANDLE_NONE;
    tu->lastHitFlags = flags;
    if (kind == HIT_SECOND_CUE) {
        // An intermediate cue: the target jitters, nothing is taken.
        if (!(flags & FLAG_DODGE) && !(flags & FLAG_NO_BLOW_ALL) && r.value != 0) {
            blowSparks(a, t, flags, 1);
            tu->act = 25;
            // The cue carries its sound: 20131 plays sound 131, and for a first cue 10131 does the
            // same.
            playSe(cue - 20000, p->x);
            setHitPause(u, tu);
        }
        return;
    }
    // Extra marks and the change of look of the record.
    applyHitExtrasOf(u->position, u);
    if (u->unitTechniqueClass == CARRY_CLASS) {
        carryAwayStep(p, t, tu, r);
        return;
    }
    if (flags & FLAG_DODGE) {
        tu->act = 29;
        return;
    }
    int flying = kind == HIT_FALLING || kind == HIT_HOMING;
    if (!(flags & (FLAG_NO_BLOW_A | FLAG_HEAL | FLAG_NO_BLOW_B)) && r.value != 0) {
        if (!flying)
            blowSparks(a, t, flags, kind != HIT_AT_END);
        loseLp(t, r.value);
        if (flags & FLAG_DOWN_BLOW) {
            tu->statusFlags |= STATUS_DOWN;
            // At the animation's end a felling blow sets HitStop only when FLAG_DOWN_STOP is
            // there; the other kinds that get this far set it each time.
            if (kind != HIT_AT_END || (flags & FLAG_DOWN_STOP)) {
                HitStop = 1;
                tu->finishingBlow = 1;
            }
        }
        if (kind == HIT_FIRST_CUE)
            playSe(cue - 10000, 320);
    }
    // Each of the four outcomes from here calls popAct once, which a new branch has to do as well;
    // the dodge above sets act 29 instead.
    if (flags & (FLAG_NO_BLOW_A | FLAG_NO_BLOW_B)) {
        popAct(t);
    } else if (flags & FLAG_HEAL) {
        popAct(t);
        gainLp(t, r.value);
        showValue(t, r, COLOUR_HEAL);
        if (flags & FLAG_DOWNED)
            popMark(t, MARK_DOWNED, 0, 0);
        if (a != nullptr)
            showElementMarks(a, t);
    } else if ((flags & FLAG_CAUGHT) && kind == HIT_FIRST_CUE) {
        popAct(t);
        spawnHitSpark(t, SPARK_CAUGHT_TARGET, 0);
    } else {
        if (flying && r.value != 0)
            blowSparks(a, t, flags, 1);
        if (flags & FLAG_ICON_A_OFF) {
            removeUnitAttachment(&tu->statusIconA);
            tu->statusFlags &= ~0x20;
        }
        if (kind == HIT_HOMING)
            turnTowardUnit(t, p, 1, 0);
        popAct(t);
        showValue(t, r, COLOUR_DAMAGE);
        if (flags & FLAG_DOWNED)
            popMark(t, MARK_DOWNED, 0, 0);
        if (a != nullptr)
            showElementMarks(a, t);
        if (kind == HIT_FALLING) {
            fallingDamageSound(p);
        } else if (kind == HIT_HOMING) {
            int sound = homingSound(p->animId);
            if (sound != 0)
                playSe(sound, p->x);
        }
    }
    // A first cue pauses even for value 0; the other kinds need a value. Without a pause a falling
    // projectile vanishes in the frame it hits.
    if (!(flags & FLAG_DODGE) && (kind == HIT_FIRST_CUE || r.value != 0))
        setHitPause(u, tu);
}

// The trail puffs of the falling and homing patterns, one every third frame
// (every second frame for the graphics that say so).
void trailPuff(Action* p, BattleUnit* u)
{
    int g = p->animId;
    int puff = 0, spread = 0, period = 3, layer = 200, sorted = 0;
    if (u->comboFlag == FALLING) {
        if (inRange(g, 110032, 110037))
            puff = 110007;
        else if (inRange(g, 110038, 110040))
            puff = 110006, period = 2;
    } else {
        layer = 202;
        sorted = 1;
        if (g == 110044)
            puff = 110007, spread = 10;
        else if (g == 110045)
            puff = 110007, spread = 6;
        else if (g == 110046)
            puff = 110006, spread = 4, period = 2;
        else if (g == 110047)
            puff = 110006, spread = 2;
    }
    if (puff == 0)
        return;
    // The counter goes 0, 1, 2 for period 3 and a puff is made at 0; a value left outside the
    // period starts over.
    if (u->auxValue < 0 || u->auxValue >= period)
        u->auxValue = 0;
    if (u->auxValue == 0) {
        float x = p->posX, y = p->posY;
        if (spread != 0) {
            x += (float)randomRange(-spread, spread);
            y += (float)randomRange(-spread, spread);
        }
        spawnTrailPuff(x, y, puff, sorted, layer);
    }
    u->auxValue = (u->auxValue + 1) % period;
}

// The start delay: 1 while it still holds the projectile. The frame it runs
// out returns 0 with *first set.
int holdByDelay(BattleUnit* u, int* first)
{
    // A delay of 2 holds for two calls (1, then 0) and lets go at -1, the one value that sets
    // *first. Counting on downward keeps *first from being set again.
    u->phaseCounter -= 1;
    *first = u->phaseCounter == -1;
    return u->phaseCounter >= 0;
}

void standingCuesFrame(Action* p, Action* t, BattleUnit* u)
{
    // Cues are resolved before the animation steps, so a cue raised by a step is met on the next
    // call. Clearing it keeps the hit from repeating while the animation stands in its pause.
    if (p->cue >= 10000) {
        hitStep(p, t, p->cue < 20000 ? HIT_FIRST_CUE : HIT_SECOND_CUE, p->cue);
        p->cue = 0;
    }
    if (u->phaseCounter > 0) {
        u->phaseCounter -= 1;
        return;
    }
    if (u->recoverFrames == 0) {
        if (u->hitPauseFrames > 0) {
            u->hitPauseFrames -= 1;
        } else if (stepBattleAnimation(p, 1) != 0) {
            // These graphics vanish with their last frame; the others turn translucent and linger
            // until recoverFrames reaches PROJECTILE_FADE_FRAMES.
            if (inRange(p->animId, 110140, 110151)) {
                KillAction(p);
                return;
            }
            p->flags |= translucentFlag();
            u->recoverFrames = 1;
        }
    }
    if (u->recoverFrames > 0) {
        if (u->recoverFrames >= PROJECTILE_FADE_FRAMES) {
            KillAction(p);
            return;
        }
        u->recoverFrames += 1;
    }
}

void standingEndFrame(Action* p, Action* t)
{
    if (stepBattleAnimation(p, 1) != 0) {
        // hitStep reads the work area after KillAction, so this relies on a killed Action staying
        // readable until the callback is over. The catch branches of the flying patterns do the
        // same with its place.
        KillAction(p);
        hitStep(p, t, HIT_AT_END, 0);
    }
}

void fallingFrame(Action* p, Action* t, BattleUnit* u)
{
    const TargetRecord& r = u->targets[0];
    p->drawPriority = (uint8_t)(t->drawPriority + 20);
    // The middle of the target's figure in height, used both as the line the projectile must pass
    // and as the point it aims at.
    float m = t->posY + (float)t->frameOffY + (float)(graphicHeight(t) / 2);
    // A caught projectile ends as soon as it is within 50 pixels above that line, before hitStep
    // could take LP.
    if ((r.flags & FLAG_CAUGHT) && p->cue == 0 && m - 50.0f < p->posY) {
        p->posX += (float)(shakeOffsetX / 2);
        p->posY += (float)(shakeOffsetY / 2);
        followScreen(p);
        KillAction(p);
        spawnHitSpark(p, SPARK_CATCH_FALLING, 0);
        spawnHitSpark(t, SPARK_CAUGHT_TARGET, 0);
        popAct(t);
        return;
    }
    if (p->cue == 0 && m < p->posY) {
        hitStep(p, t, HIT_FALLING, 0);
        p->cue = 1;
    }
    int first = 0;
    if (holdByDelay(u, &first))
        return;
    if (first) {
        playSe(262, p->x);
        // A random number of steps in advance keeps projectiles of the same graphic from moving in
        // time with each other.
        for (int i = randomRange(0, 32); i > 0; --i)
            stepBattleAnimation(p, 0);
    }
    if (u->hitPauseFrames > 0) {
        u->hitPauseFrames -= 1;
        if (!(r.flags & FLAG_NO_BLOW_ALL)) {
            shakeOn = 1;
            // Level 5 gives 5 / 2 + 1 = 3; the shake is switched off when the projectile dies
            // below.
            shakeMaxAmplitude = u->unitTechniqueLevel / 2 + 1;
        }
        return;
    }
    stepBattleAnimation(p, 0);
    // Aiming anew each frame follows a target that moves. The step comes before the speed gain, so
    // the first one, at speed 0, covers nothing.
    turnTowardPoint(p, t->posX, m, 0, 0);
    stepForward(p);
    p->speed += 0.5f;
    if (p->cue == 0) {
        trailPuff(p, u);
    } else {
        KillAction(p);
        shakeOn = 0;
    }
}

int carriesTarget(const TargetRecord& r)
{
    return !(r.flags & (FLAG_DODGE | FLAG_ZERO_MARK));
}

int bobHeight(int counter)
{
    // The low five bits make a wave of 32 frames between 0 and 64: 8 gives 0, 0 and 16 give 32, 24
    // gives 64. The counter is negative by then and runs downward, which the mask still folds into
    // 0-31.
    int c = counter & 31;
    if (c < 16)
        return (c - 8) * (c - 8) / 2;
    return 64 - (c - 24) * (c - 24) / 2;
}

void homingFrame(Action* p, Action* t, BattleUnit* u)
{
    const TargetRecord& r = u->targets[0];
    int carry = u->unitTechniqueClass == CARRY_CLASS;
    int d = distanceToUnit(p, t);
    // The catch at 70 pixels comes before the hit at 8, so a caught projectile does not reach
    // hitStep; class 400 ignores the flag.
    if (!carry && (r.flags & FLAG_CAUGHT) && p->cue == 0 && d <= 70) {
        p->posX += (float)shakeOffsetX;
        p->posY += (float)shakeOffsetY;
        followScreen(p);
        KillAction(p);
        spawnHitSpark(p, SPARK_CATCH_HOMING, 0);
        spawnHitSpark(t, SPARK_CAUGHT_TARGET, 0);
        popAct(t);
        return;
    }
    if (p->cue == 0 && d <= 8) {
        hitStep(p, t, HIT_HOMING, 0);
        p->cue = 1;
    }
    int first = 0;
    if (holdByDelay(u, &first))
        return;
    if (first) {
        int sound = homingSound(p->animId);
        if (sound != 0)
            playSe(sound, p->x);
    }
    if (u->hitPauseFrames > 0) {
        u->hitPauseFrames -= 1;
    } else {
        stepBattleAnimation(p, 0);
        if (p->cue == 0) {
            // The turn rate grows by 0.1 degree a frame, which tightens the curve until it meets
            // the target: at speed 8 a rate of 3 circles with a radius of about 153 pixels, a rate
            // of 10 with about 46.
            p->genFloat[0] += 0.1f;
            turnAtMost(p, t->posX, t->posY, p->genFloat[0]);
        } else if (p->posX < (float)FIELD_LEFT || p->posX > (float)FIELD_RIGHT || p->posY < (float)FIELD_TOP ||
                   p->posY > (float)FIELD_BOTTOM) {
            // After the hit the projectile flies straight on; a carried target is released only
            // when it leaves the field, 200 pixels beyond the 640 by 480 screen.
            if (carry && carriesTarget(r))
                popAct(t);
            KillAction(p);
            return;
        }
        stepForward(p);
    }
    // The target rides 35 pixels above the projectile plus the bob, and turns by one of its eight
    // directions a frame.
    if (carry && p->cue != 0 && carriesTarget(r)) {
        t->act = 8;
        t->posX = p->posX + (float)shakeOffsetX;
        t->posY = p->posY - 35.0f - (float)bobHeight(u->phaseCounter) + (float)shakeOffsetY;
        t->dir = (t->dir + 1) % 8;
    }
    trailPuff(p, u);
}

int projectileProc(Action* p)
{
    BattleUnit* u = work(p);
    // The target is looked up every frame: one that has left the field
    // cannot be resolved, and the projectile goes with it.
    Action* t = getActiveUnit(u->targets[0].position);
    BattleUnit* tu = getBattleUnit(t);
    if (tu == nullptr) {
        KillAction(p);
        return 0;
    }
    // Waits for the target to be idle before starting, and only this once; a target busy with
    // another act holds the projectile where it is.
    if (u->act == 0) {
        if (tu->act != ACT_IDLE)
            return 0;
        u->act = 1;
    }
    switch (u->comboFlag) {
    case STANDING_END:
        standingEndFrame(p, t);
        break;
    case FALLING:
        fallingFrame(p, t, u);
        break;
    case HOMING:
        homingFrame(p, t, u);
        break;
    default:
        standingCuesFrame(p, t, u);
        break;
    }
    followScreen(p);
    return 0;
}

void pushRecord(BattleUnit* u, const TargetRecord& r)
{
    // One slot stays free for the end mark, which has to follow the last record; when the table is
    // full the new record is dropped.
    if (u->targetCount < 0 || u->targetCount + 1 >= MAX_TARGET_RECORDS)
        return;
    u->targets[u->targetCount] = r;
    u->targets[u->targetCount + 1].position = TARGET_END_MARK;
    u->targetCount += 1;
}

} // namespace

int hitSparkGraphic(int flags)
{
    // The order of the tests decides when several bits are set: 0xC00 gives 110099, as 0x800 goes
    // before 0x400.
    if (flags & 0x4)
        return 110000;
    if (flags & 0x800)
        return 110099;
    if (flags & 0x400)
        return 110098;
    return 110001 + randomRange(0, 2);
}

Action* spawnTechniqueProjectile(Action* attacker)
{
    BattleUnit* s = getBattleUnit(attacker);
    if (s == nullptr || s->targetIndex < 0 || s->targetIndex >= MAX_TARGET_RECORDS)
        return nullptr;
    const TargetRecord r = s->targets[s->targetIndex];
    Action* t = getActiveUnit(r.position);
    if (t == nullptr)
        return nullptr;
    Action* p = GetAction(EFFECT_RUN_PRIORITY, (int)sizeof(BattleUnit));
    if (p == nullptr)
        return nullptr;
    setEffectDefaults(p);
    BattleUnit* u = work(p);
    u->position = s->position;
    u->targets[0].position = TARGET_END_MARK;
    u->actQueue[0] = ACT_QUEUE_END_MARK;
    u->actWrite = -1;
    pushRecord(u, r);
    if (r.flags & FLAG_FOLLOW_UPS) {
        // The two follow-up records go with the projectile (the look change
        // of its hit reads them), then a copy of the record itself.
        int i = s->targetIndex;
        if (i + 2 < MAX_TARGET_RECORDS) {
            const TargetRecord first = s->targets[i + 1];
            const TargetRecord second = s->targets[i + 2];
            // Both follow-ups take the position of the first one and the flags of the main record;
            // the second adds only its value.
            pushRecord(u, TargetRecord{first.position, r.flags, first.value, first.value2});
            pushRecord(u, TargetRecord{first.position, r.flags, second.value, 0});
            pushRecord(u, r);
        }
        s->targetIndex += 3;
    }
    // Read after the skip above, so a first record with follow-ups, now at index 3, gets a random
    // delay, while a plain first record starts at once.
    u->phaseCounter = s->targetIndex != 0 ? randomRange(0, 30) : 0;
    u->unitTechniqueClass = s->unitTechniqueClass;
    u->unitTechniqueLevel = s->unitTechniqueLevel;
    int c = s->unitTechniqueClass;
    int g2 = s->effectAnim2;
    if (c == CARRY_CLASS || isHomingClass(c)) {
        p->animId = g2;
        p->posX = 320.0f;
        p->posY = 260.0f;
        p->flags |= ACT_FLAG_DEPTH_SORTED;
        u->comboFlag = HOMING;
        p->speed = (float)randomRange(4, 8);
        // Aims at the target and then swings up to 90 degrees to either side, so the turning in
        // homingFrame draws a curve.
        turnTowardUnit(p, t, 0, 0);
        p->angle += (float)randomRange(-90, 90);
        normalizeHeading(p);
    } else if (isFallingClass(c)) {
        p->animId = g2 + randomRange(0, 2);
        p->posX = t->posX + (r.position < BATTLE_SIDE_POSITIONS ? -100.0f : 100.0f);
        p->posY = t->posY - 200.0f - (float)(graphicHeight(t) / 2);
        p->drawPriority = (uint8_t)(t->drawPriority + 20);
        p->speed = 0.0f;
        u->comboFlag = FALLING;
    } else if (isTranslucentStandingClass(c)) {
        p->animId = g2 + randomRange(0, 2);
        p->posX = t->posX;
        p->posY = t->posY + (float)(t->frameOffY / 2);
        p->flags |= translucentFlag();
        p->drawPriority = 201;
        u->comboFlag = STANDING_CUES;
    } else if (c == 31) {
        p->animId = g2;
        p->posX = t->posX;
        p->posY = t->posY;
        p->flags |= translucentFlag();
        p->drawPriority = 201;
        u->comboFlag = STANDING_END;
    } else {
        p->animId = g2 + randomRange(0, 2);
        p->posX = t->posX;
        p->posY = (float)(t->y + 1);
        p->flags |= ACT_FLAG_DEPTH_SORTED;
        u->comboFlag = STANDING_CUES;
    }
    p->callback = projectileProc;
    p->x = (int)p->posX;
    p->y = (int)p->posY;
    return p;
}
