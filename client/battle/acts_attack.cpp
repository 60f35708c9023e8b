// The attack acts besides the strike: throwing, rapid throws, shooting,
// releasing held targets, striking every target at once, dashing through,
// running in for a finishing blow, combo motions, charging across, the
// whirl and the blow a unit takes from itself.
#include "battle/acts_strike.h"

#include "base/game_math.h"
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/battle_effects.h"
#include "battle/battle_shake.h"
#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "battle/thrown_objects.h"
#include "battle/unit_marks.h"
#include "sound/sound_effects.h"

namespace {

enum {
    ACT_THROW = 15,
    ACT_RAPID_THROW = 18,
    ACT_RELEASE_TARGETS = 65,
    ACT_SHOOT = 68,
    ACT_STRIKE_ALL = 84,
    ACT_DASH_THROUGH = 88,
    ACT_RUN_AND_FINISH = 93,
    ACT_COMBO_MOTIONS = 98,
    ACT_CHARGE_ACROSS = 100,
    ACT_WHIRL_STRIKE = 106,
    ACT_SELF_DAMAGE = 214,
    MOTION_THROW = 7,
    MOTION_RELEASE = 6,
    RAPID_CLASS = 95,
    THROWN_WEAPON = 22090,
    RAPID_WEAPON = 22050,
    SOUND_SHOOT = 254,
    SOUND_COMBO_A = 131,
    SOUND_COMBO_B = 132,
    SPARK_COMBO = 110133,
    COMBO_LEVELS = 10,
    COMBO_ENTRIES = 20,
    CHARGE_FRAMES = 8,
    RUN_FRAMES = 16,
    DASH_PAUSE = 4,
    STATUS_ASLEEP = 0x20,
};

// The combo motion rows, one per technique level; a negative entry ends.
const int8_t ComboRows[COMBO_LEVELS][COMBO_ENTRIES] = {
    {7, 8, 16, 15, 10, 11, 13, 12, 14, -1},
    {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, -1},
};

// The part above 10000 is the number of the sound to play, so cue 10254 is a hit cue that plays
// sound 254.
int isHitCue(int cue)
{
    return cue >= 10000 && cue <= 19999;
}

int outsideField(const Action* a)
{
    return a->posX < -200.0f || a->posX > 840.0f || a->posY < -200.0f || a->posY > 680.0f;
}

// T resumes its current act; one that was idle takes its next act.
void resumeTarget(Action* t)
{
    resumeCurrentAct(t);
    BattleUnit* tu = getBattleUnit(t);
    if (tu != nullptr && tu->act == ACT_IDLE)
        popAct(t);
}

// The point 100 px beside T that a boomerang thrower faces.
void besideTarget(Action* a, const BattleUnit* u, Action* t, float* x, float* y)
{
    const BattleUnit* tu = getBattleUnit(t);
    int p = u->position;
    *x = (float)t->x;
    *y = (float)t->y;
    // The point moves only sideways and only in some layouts; otherwise it is the target's own
    // place. For example, a thrower at position 12 with y 250 and a target at position 2 standing
    // at 200, 300 give 100, 300.
    if (tu->position < BATTLE_SIDE_POSITIONS) {
        int front = p >= 0 && p <= 4;
        if (!front && a->y < t->y)
            *x -= 100.0f;
        else if (front && t->y <= a->y)
            *x += 100.0f;
    } else {
        int front = p >= 10 && p <= 14;
        if (!front && t->y < a->y)
            *x += 100.0f;
        else if (front && a->y <= t->y)
            *x -= 100.0f;
    }
}

void throwWeapon(Action* a, BattleUnit* u)
{
    // hitPauseFrames serves here as a started flag: it is set on the first frame so the motion is
    // chosen once, and cleared when the act ends so the next throw chooses again.
    if (u->hitPauseFrames == 0) {
        // The first frame: the throwing motion when it has a hit cue.
        u->hitPauseFrames = 1;
        // motionHasHitCue is given only the unit, so the motion to test has to be in a->act first.
        a->act = MOTION_THROW;
        if (!motionHasHitCue(a))
            a->act = BATTLE_MOTION_ATTACK;
    }
    a->animSpeed = 100;
    TargetRecord* r = currentRecord(u);
    Action* t = targetUnit(u);
    if (u->attackKind != 2) {
        if (r != nullptr && r->position != TARGET_END_MARK)
            faceUnit(a, t);
    } else if (t != nullptr) {
        float x = 0, y = 0;
        besideTarget(a, u, t, &x, &y);
        facePoint(a, x, y);
    }
    // The act can end here and the weapon still leaves below, because a hit cue on the last frame
    // is handled after this block.
    if (holdStep(a)) {
        u->hitPauseFrames = 0;
        endAct(a);
    }
    if (!isHitCue(a->cue))
        return;
    if (u->attackKind != 2) {
        // One weapon for every record from the current one to the end.
        for (int i = u->targetIndex; i >= 0 && i < MAX_TARGET_RECORDS; ++i) {
            if (u->targets[i].position == TARGET_END_MARK)
                break;
            spawnThrownWeapon(a, &u->targets[i], THROWN_WEAPON);
        }
    } else {
        // attackKind 2 sends a single boomerang, whatever the number of records, and keeps its
        // handle in linkAction.
        a->linkAction = actionHandleOf(spawnBoomerang(a));
    }
    playSe(a->cue - 10000, a->x);
    a->cue = 0;
}

// Throws one weapon per hit cue and moves the read index on after each, where throwWeapon launches
// its whole list at one cue. With the list used up it only plays the motion out.
void rapidThrow(Action* a, BattleUnit* u)
{
    a->act = BATTLE_MOTION_ATTACK;
    a->animSpeed = u->unitTechniqueClass == RAPID_CLASS ? 33 : 100;
    TargetRecord* r = currentRecord(u);
    if (r == nullptr || r->position == TARGET_END_MARK) {
        playMotionOnce(a, BATTLE_MOTION_ATTACK);
        a->cue = 0;
        return;
    }
    faceUnit(a, targetUnit(u));
    loopStep(a);
    if (isHitCue(a->cue)) {
        spawnThrownWeapon(a, r, RAPID_WEAPON);
        playSe(a->cue - 10000, a->x);
        // Class 95 starts its motion afresh for each further target; other classes let the loop
        // run on to the next cue.
        int ended = nextTarget(a);
        if (u->unitTechniqueClass == RAPID_CLASS && !ended)
            restartMotion(a);
    }
    a->cue = 0;
}

void releaseTargets(Action* a, BattleUnit* u)
{
    a->act = MOTION_RELEASE;
    if (isHitCue(a->cue)) {
        for (int i = 0; i < MAX_TARGET_RECORDS; ++i) {
            TargetRecord* r = currentRecord(u);
            if (r == nullptr || r->position == TARGET_END_MARK)
                break;
            // targetUnit goes by the current record, so the resume has to come before nextTarget.
            resumeCurrentAct(targetUnit(u));
            nextTarget(a);
        }
        // The loop stops while the end mark is still current; this call steps on from it.
        nextTarget(a);
        a->cue = 0;
    }
    playMotionOnce(a, MOTION_RELEASE);
}

void shoot(Action* a, BattleUnit* u)
{
    a->animSpeed = 100;
    faceUnit(a, targetUnit(u));
    playMotionOnce(a, BATTLE_MOTION_ATTACK);
    if (isHitCue(a->cue)) {
        // A separate index walks the records, so targetIndex stays where it was and all arrows
        // leave at one cue with one sound.
        for (int i = u->targetIndex; i >= 0 && i < MAX_TARGET_RECORDS; ++i) {
            if (u->targets[i].position == TARGET_END_MARK)
                break;
            spawnArrow(a, &u->targets[i], ARROW_GRAPHIC);
        }
        playSe(SOUND_SHOOT, a->x);
        a->cue = 0;
    }
}

// Every record to the end in one frame; a position without a unit is
// passed over.
void strikeAll(Action* a, BattleUnit* u)
{
    for (int i = 0; i < MAX_TARGET_RECORDS; ++i) {
        TargetRecord* r = currentRecord(u);
        if (r == nullptr || r->position == TARGET_END_MARK)
            break;
        Action* t = targetUnit(u);
        BattleUnit* tu = getBattleUnit(t);
        // A blow the unit aims at itself changes nothing.
        if (tu != nullptr && t != a) {
            int f = r->flags;
            int v = r->value;
            t->frozen = 0;
            faceUnit(t, a);
            tu->lastHitFlags = f;
            applyHitExtras(u->position, a);
            if (f & BLOW_DOWN)
                putUnitDown(t);
            if (f & BLOW_WAKES) {
                removeUnitAttachment(&tu->statusIconA);
                tu->statusFlags &= ~STATUS_ASLEEP;
            }
            if (v == 0 && (f & BLOW_ZERO_MARK))
                popMark(t, BLOW_MARK_ZERO, 0, -20);
            else
                popUnitNumber(t, v, BLOW_NUMBER_LP_LOSS);
            if (f & BLOW_EXTRA_SPARK)
                popMark(t, BLOW_MARK_AFTER_VALUE, 0, -20);
            showElementMarks(a, t);
            loseLp(t, v);
            resumeTarget(t);
        }
        if (nextTarget(a))
            break;
    }
    // The screen shakes even if no record was struck, and the act is over after this one call.
    shakeMaxAmplitude = 6;
    shakeOn = 1;
    endAct(a);
}

// Visits the targets one after another, resuming each on contact, then flies on until it leaves
// the field. a->cue is the switch between the two phases: 0 while records remain, 1 once
// nextTarget reports the end.
void dashThrough(Action* a, BattleUnit* u)
{
    a->speed = 10.0f;
    TargetRecord* r = currentRecord(u);
    if (a->cue == 0 && r != nullptr && r->position != TARGET_END_MARK) {
        u->afterimageOn = 1;
        Action* t = targetUnit(u);
        // A blow the unit aims at itself changes nothing.
        if (t == nullptr || t == a) {
            // A position without a unit is passed over.
            if (nextTarget(a))
                a->cue = 1;
        } else {
            turnTowardUnit(a, t, 0, 20);
            // The 20 px reach is twice the speed of 10, so a unit heading straight for its target
            // does not jump over it.
            if (distanceToUnit(a, t) < 20) {
                resumeTarget(t);
                u->hitPauseFrames = DASH_PAUSE;
                if (nextTarget(a))
                    a->cue = 1;
            }
        }
    }
    // The contact frame already counts: 4 is set above and drops to 3 in the same call, so the
    // unit stands still for four calls and moves again on the fifth, unless another contact
    // restarts the pause.
    if (u->hitPauseFrames > 0) {
        u->hitPauseFrames -= 1;
        return;
    }
    a->dir = turnDirection(a->dir, 1);
    loopStep(a);
    stepForward(a);
    if (outsideField(a)) {
        nextTarget(a);
        endAct(a);
    }
}

// Runs forward at speed 6 for 16 calls, about 96 px, then ends the act and sets the target's LP to
// 0 directly, with no number, mark or loseLp.
void runAndFinish(Action* a, BattleUnit* u)
{
    if (u->frameCounter == 0) {
        a->act = BATTLE_MOTION_RUN;
        loopStep(a);
    }
    a->speed = 6.0f;
    stepForward(a);
    u->frameCounter += 1;
    if (u->frameCounter < RUN_FRAMES)
        return;
    u->frameCounter = 0;
    endAct(a);
    // A record without a unit ends without touching any LP.
    if (Action* t = targetUnit(u))
        t->lp = 0;
}

// Shows the outcome of one combo motion; it takes no LP and does not move the read index, so each
// motion of the combo strikes the same record. The flags are tried in order and the first match
// wins: struck back, no LP loss, heal, then a normal hit.
void comboHit(Action* a, BattleUnit* u)
{
    TargetRecord* r = currentRecord(u);
    Action* t = targetUnit(u);
    BattleUnit* tu = getBattleUnit(t);
    // A blow the unit aims at itself changes nothing.
    if (r == nullptr || tu == nullptr || t == a)
        return;
    int f = r->flags;
    tu->lastHitFlags = f;
    if (f & BLOW_STRUCK_BACK) {
        spawnBattleEffect(t, 0, 7, 0, 1);
    } else if (f & BLOW_NO_LP) {
        spawnBattleEffect(t, 0, 9, 0, 1);
    } else if (f & BLOW_HEAL) {
        spawnBattleEffect(t, 0, 8, 0, 1);
    } else {
        tu->act = ACT_HIT_JITTER;
        spawnHitSpark(t, (f & BLOW_PLAIN_SPARK) ? BLOW_SPARK_PLAIN : (f & BLOW_BLUE_SPARK) ? (int)BLOW_SPARK_BLUE : (int)SPARK_COMBO, 0);
        showSpiritElementSparks(a, t);
    }
}

void comboMotions(Action* a, BattleUnit* u)
{
    int level = u->unitTechniqueLevel;
    // Only levels 0-9 have a row.
    if (level < 0 || level >= COMBO_LEVELS) {
        ComboMotionStep = 0;
        endAct(a);
        return;
    }
    // Frame 0 with timer 0 means a motion is about to start, the one moment to take the next entry
    // from the row.
    if (a->frame == 0 && a->frameTimer == 0) {
        if (ComboMotionStep < 0 || ComboMotionStep >= COMBO_ENTRIES)
            ComboMotionStep = 0;
        a->act = ComboRows[level][ComboMotionStep];
        ComboMotionStep += 1;
    }
    // The step was already advanced when the motion was picked, so after it the row is read one
    // entry ahead. At level 0 the ninth motion, 14, leaves the step at 9, where -1 ends the act.
    if (!holdStep(a))
        return;
    comboHit(a, u);
    playSe(randomRange(0, 1) ? SOUND_COMBO_B : SOUND_COMBO_A, a->x);
    restartMotion(a);
    a->cue = 0;
    // A row without an end marker ends after its last entry.
    if (ComboMotionStep >= COMBO_ENTRIES || ComboRows[level][ComboMotionStep] < 0) {
        ComboMotionStep = 0;
        endAct(a);
    }
}

// Every record from the current one to the end takes the sweep's blow.
void sweepAll(Action* a, BattleUnit* u, BlowAct act)
{
    // Stays 1 for the first record only, and is used up even if that record is skipped.
    int first = 1;
    for (int i = 0; i < MAX_TARGET_RECORDS; ++i) {
        TargetRecord* r = currentRecord(u);
        if (r == nullptr || r->position == TARGET_END_MARK)
            break;
        Action* t = targetUnit(u);
        // A blow the unit aims at itself changes nothing.
        if (t != nullptr && t != a)
            landCarrierBlow(a, t, act, first);
        first = 0;
        if (nextTarget(a))
            break;
    }
}

void chargeAcross(Action* a, BattleUnit* u)
{
    a->act = BATTLE_MOTION_ATTACK;
    a->speed = 32.0f;
    a->animSpeed = 25;
    // Eight calls at speed 32 carry the unit about 256 px; the ninth call lands the blows and ends
    // the act.
    if (u->frameCounter < CHARGE_FRAMES) {
        u->frameCounter += 1;
        stepForward(a);
        holdStep(a);
        return;
    }
    sweepAll(a, u, BLOW_CHARGE);
    a->speed = 8.0f;
    a->animSpeed = 100;
    u->frameCounter = 0;
    endAct(a);
}

void whirlStrike(Action* a, BattleUnit* u)
{
    a->animSpeed = 200;
    if (isHitCue(a->cue)) {
        sweepAll(a, u, BLOW_WHIRL);
        a->speed = 8.0f;
        a->animSpeed = 100;
        u->frameCounter = 0;
        a->cue = 0;
    }
    playMotionOnce(a, BATTLE_MOTION_ATTACK);
}

// Applies the current record to the acting unit itself, while a heal goes to the unit at the
// record's position.
void selfDamage(Action* a, BattleUnit* u)
{
    TargetRecord* r = currentRecord(u);
    if (r != nullptr && r->position != TARGET_END_MARK) {
        int f = r->flags;
        int v = r->value;
        applyHitExtras(u->position, a);
        if (!(f & (BLOW_NO_LP | BLOW_HEAL | BLOW_STRUCK_BACK))) {
            loseLp(a, v);
            popUnitNumber(a, v, BLOW_NUMBER_LP_LOSS);
            if (f & BLOW_DOWN)
                putUnitDown(a);
        }
        if (f & BLOW_HEAL) {
            if (Action* x = getActiveUnit(r->position)) {
                gainLp(x, v);
            }
        }
        if (f & BLOW_EXTRA_SPARK)
            popMark(a, BLOW_MARK_AFTER_VALUE, 0, -20);
        showElementMarks(a, a);
    }
    endAct(a);
    nextTarget(a);
}

} // namespace

// Runs one frame of the act and returns 1, or returns 0 when the number is none of these. The
// action needs a battle unit, since helpers such as throwWeapon read u at once.
int playAttackAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    case ACT_THROW: throwWeapon(a, u); return 1;
    case ACT_RAPID_THROW: rapidThrow(a, u); return 1;
    case ACT_RELEASE_TARGETS: releaseTargets(a, u); return 1;
    case ACT_SHOOT: shoot(a, u); return 1;
    case ACT_STRIKE_ALL: strikeAll(a, u); return 1;
    case ACT_DASH_THROUGH: dashThrough(a, u); return 1;
    case ACT_RUN_AND_FINISH: runAndFinish(a, u); return 1;
    case ACT_COMBO_MOTIONS: comboMotions(a, u); return 1;
    case ACT_CHARGE_ACROSS: chargeAcross(a, u); return 1;
    case ACT_WHIRL_STRIKE: whirlStrike(a, u); return 1;
    case ACT_SELF_DAMAGE: selfDamage(a, u); return 1;
    default: return 0;
    }
}
