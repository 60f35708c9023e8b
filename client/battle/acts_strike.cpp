// The strike (act 14) and the value application shared by every act that
// lands a blow: sparks, the stand point, LP or FP, numbers and marks, the
// down state with the hit-stop, and the queues the blow releases.
#include "battle/acts_strike.h"

#include "base/game_math.h"
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "battle/tags_combo.h"
#include "battle/unit_marks.h"
#include "sound/sound_effects.h"

namespace {

// Icon numbers are built by adding to a base: class 77 gives 110000 + 77 = 110077, and an auxValue
// of 3 gives 110074 + 3, the same icon.
enum {
    MARK_X = 0,
    MARK_Y = -20,
    MARK_LOOK_CHANGE = 22328,
    MARK_EXTRA_A = 22329,
    MARK_EXTRA_B = 22330,
    SOUND_LOOK_CHANGE = 214,
    SPARK_CHARGE = 110133,
    SPARK_WHIRL = 110135,
    SPARK_WHIRL_FIRST = 110014,
    ICON_CLASS_BASE = 110000,
    ICON_SLEEP_CLASS = 110075,
    ICON_AUX_BASE = 110074,
    STATUS_ASLEEP = 0x20,
    SOUND_CARRIER_KIND_1 = 141,
    SOUND_CARRIER_KIND_3 = 142,
    SOUND_CARRIER_OTHER = 255,
    SOUND_BOOMERANG = 143,
    SOUND_SWEEP = 134,
};

int randomSpark(void)
{
    return 110001 + randomRange(0, 2);
}

void sound(int number, Action* at)
{
    if (at != nullptr)
        playSe(number, at->x);
}

void mark(Action* at, int graphic)
{
    if (at != nullptr)
        popMark(at, graphic, MARK_X, MARK_Y);
}

// A graphic of 0 means no spark, so callers can pass the result of classSparkB or sweepSpark
// straight in. Unlike mark() and sound(), it does not test the unit.
void spark(Action* at, int graphic, int direction = 0)
{
    if (graphic > 0)
        spawnHitSpark(at, graphic, direction);
}

// Asked after a blow has landed, when putUnitDown may have set the bit, to choose between the
// short and the long hit pause.
int isDown(Action* unit)
{
    const BattleUnit* b = getBattleUnit(unit);
    return b != nullptr && (b->statusFlags & STATUS_DOWN) ? 1 : 0;
}

// Icon and status bit go together; clearing one alone would leave a sleeping unit without its icon
// or an awake one with it.
void wake(Action* t)
{
    BattleUnit* b = getBattleUnit(t);
    removeUnitAttachment(&b->statusIconA);
    b->statusFlags &= ~STATUS_ASLEEP;
}

// Puts the unit back on its own place before the sparks, so that a shift left by an earlier
// reaction does not add up over several blows.
void snapToStand(Action* t)
{
    const BattleUnit* b = getBattleUnit(t);
    t->posX = (float)b->standX;
    t->posY = (float)b->standY;
}


// The class status icon of a blow on the unit that takes its value.
void classIcon(Action* attacker, Action* x, int flags)
{
    const BattleUnit* a = getBattleUnit(attacker);
    // The class is the attacker's while the icon goes to x; when a blow is struck back, x is the
    // attacker itself. Class 94 needs an auxValue other than 0 but not BLOW_CLASS_ICON.
    int cls = a->unitTechniqueClass;
    if (cls >= 75 && cls <= 80 && (flags & BLOW_CLASS_ICON))
        showStatusIconA(x, ICON_CLASS_BASE + cls);
    else if (cls == 259 && (flags & BLOW_CLASS_ICON))
        showStatusIconA(x, ICON_SLEEP_CLASS);
    else if (cls == 94 && a->auxValue != 0)
        showStatusIconA(x, ICON_AUX_BASE + a->auxValue);
}

// A value of 0 with 0x10000000 shows mark 22459; else the number.
void numberOrZeroMark(Action* at, int flags, int value, int kind)
{
    if (value == 0 && (flags & BLOW_ZERO_MARK))
        mark(at, BLOW_MARK_ZERO);
    else
        popUnitNumber(at, value, kind);
}

// Class 6 takes the value from FP (number kind 3).
void fpLoss(Action* attacker, Action* x, Action* t, int flags, int value)
{
    // x pays the FP and t is the unit passed on for the element marks; the callers here give the
    // same unit for both.
    loseFp(x, value);
    numberOrZeroMark(x, flags, value, BLOW_NUMBER_FP_LOSS);
    if (flags & BLOW_EXTRA_SPARK)
        mark(x, BLOW_MARK_AFTER_VALUE);
    showElementMarks(attacker, t);
}


void strikeValue(Action* a, Action* t, int flags, int value, int cls)
{
    // The order of these tests decides when several bits are set: no-LP wins over heal, and heal
    // over struck back. sweepBlow tests heal before the other two, so the same flags can give
    // another result there.
    if (flags & BLOW_NO_LP) {
        popAct(t);
        countCommandHit(a);
        classIcon(a, t, flags);
        // BLOW_NO_LP protects LP alone: a class 6 blow still takes its value from FP.
        if (cls == 6)
            fpLoss(a, t, t, flags, value);
    } else if (flags & BLOW_HEAL) {
        popAct(t);
        if (cls == 6) {
            fpLoss(a, t, t, flags, value);
            return;
        }
        classIcon(a, t, flags);
        gainLp(t, value);
        numberOrZeroMark(t, flags, value, BLOW_NUMBER_LP_GAIN);
        if (flags & BLOW_EXTRA_SPARK)
            mark(t, BLOW_MARK_AFTER_VALUE);
        showElementMarks(a, t);
        countCommandHit(a);
    } else if (flags & BLOW_STRUCK_BACK) {
        // Both queues are popped, since the attacker has a reaction of its own to play when the
        // blow comes back at it.
        popAct(a);
        popAct(t);
        if (cls == 6) {
            loseFp(a, value);
            popUnitNumber(a, value, BLOW_NUMBER_FP_LOSS);
        } else {
            classIcon(a, a, flags);
            loseLp(a, value);
            if (value == 0 && (flags & BLOW_ZERO_MARK))
                mark(t, BLOW_MARK_ZERO);
            else
                popUnitNumber(a, value, BLOW_NUMBER_LP_LOSS);
            if (flags & BLOW_EXTRA_SPARK)
                mark(a, BLOW_MARK_AFTER_VALUE);
            showElementMarks(a, t);
            countCommandHit(a);
        }
        // The attacker's strike act has just been popped, so its read index moves on here rather
        // than at the end of strike().
        nextTarget(a);
    } else {
        if (cls == 6) {
            fpLoss(a, t, t, flags, value);
        } else {
            classIcon(a, t, flags);
            // A value of 0 shows a mark and no number: the zero mark when the flag asks for it,
            // else the miss mark.
            if (value == 0) {
                mark(t, (flags & BLOW_ZERO_MARK) ? BLOW_MARK_ZERO : BLOW_MARK_MISS);
            } else if (cls != 84 && cls != 85 && cls != 87) {
                loseLp(t, value);
                popUnitNumber(t, value, BLOW_NUMBER_LP_LOSS);
                if (flags & BLOW_EXTRA_SPARK)
                    mark(t, BLOW_MARK_AFTER_VALUE);
                showElementMarks(a, t);
            }
        }
        popAct(t);
    }
}

// The blow of an intermediate cue: the target shakes, nothing is taken.
void intermediateBlow(Action* a, Action* t, int flags, int value, int cue)
{
    BattleUnit* u = getBattleUnit(a);
    BattleUnit* tu = getBattleUnit(t);
    int cls = u->unitTechniqueClass;
    // The reaction is written straight into the target's act and its queue is not popped, so the
    // queued reaction is still there for the final blow.
    if (flags & BLOW_DODGE) {
        tu->act = ACT_DODGE;
    } else if (flags & BLOW_AFTERIMAGE_EVADE) {
        sound(BLOW_SOUND_AFTERIMAGE_EVADE, a);
        tu->afterimageOn = 1;
        tu->act = ACT_DODGE;
    } else if (!(flags & (BLOW_HEAL | BLOW_NO_LP)) && (value != 0 || cls == 6)) {
        snapToStand(t);
        if (flags & BLOW_WAKES)
            wake(t);
        if (flags & BLOW_EXTRA_SPARK)
            spark(t, BLOW_SPARK_EXTRA);
        int dir = 0;
        spark(t, classSparkA(cls, flags, BLOW_STRIKE, &dir), dir);
        spark(t, classSparkB(cls));
        showSpiritElementSparks(a, t);
        tu->act = ACT_HIT_JITTER;
        // The cue carries the sound number on top of 10000 or 20000: 10214 and 20214 both play
        // sound 214. The extras run for the 10000 range alone.
        if (cue < 20000) {
            sound(cue - 10000, a);
            applyHitExtras(u->position, a);
        } else {
            sound(cue - 20000, a);
        }
    }
    // Clearing comboFlag makes the next cue of the 10000 range go to landStrikeBlow. Cues from
    // 20000 up leave the flag as it is and are not counted as command hits.
    if (cue < 20000) {
        countCommandHit(a);
        u->comboFlag = 0;
    }
}

// One frame of act 14's cue step: T is struck when one stands there; with
// none the cue stays and the motion plays on.
void strikeCue(Action* a, BattleUnit* u)
{
    TargetRecord* r = currentRecord(u);
    Action* t = targetUnit(u);
    // A blow the unit aims at itself changes nothing.
    if (r == nullptr || t == nullptr || t == a)
        return;
    BattleUnit* tu = getBattleUnit(t);
    int cue = a->cue;
    int flags = r->flags;
    int value = r->value;
    int cls = u->unitTechniqueClass;
    // The target's state has to be ready before the blow lands: unfrozen, facing the attacker,
    // linked to it and holding the flags, because popping its queue starts the reaction.
    t->frozen = 0;
    faceUnit(t, a);
    tu->unitTechniqueClass = -1;
    t->linkAction = actionHandleOf(getActiveUnit(u->position));
    tu->lastHitFlags = flags;
    // Cues from 20000 up, and a 10000 cue while comboFlag is 1, are intermediate. A struck-back
    // blow goes to landStrikeBlow whatever its cue, which is why that function also has to decode
    // the 20000 range.
    if ((cue >= 20000 || u->comboFlag == 1) && !(flags & BLOW_STRUCK_BACK))
        intermediateBlow(a, t, flags, value, cue);
    else
        landStrikeBlow(a, t, cue);
    // Worked out after the blow, because putUnitDown may just have set STATUS_DOWN on the target.
    // Without a dodge and with a value, or for class 6, the pause is 28 frames for a downed target
    // and 14 for another.
    if ((!(flags & BLOW_DODGE) && value != 0) || cls == 6)
        u->hitPauseFrames = isDown(t) ? STRIKE_PAUSE_DOWN : STRIKE_PAUSE;
    // The cue is used up, so the same cue cannot land the blow again on the next frame.
    a->cue = 0;
}

void strike(Action* a, BattleUnit* u)
{
    a->act = BATTLE_MOTION_ATTACK;
    a->animSpeed = 100;
    // Cues below 10000 are not blows and are left alone here.
    if (a->cue >= 10000)
        strikeCue(a, u);
    // The count drops in the same call that set it: a pause of 14 holds the motion for 14 calls,
    // the one with the blow included.
    if (u->hitPauseFrames > 0) {
        u->hitPauseFrames -= 1;
        return;
    }
    // recoverFrames is 0 while the motion plays and becomes 1 when holdStep reports its end. Ten
    // more calls bring it to 11, and the call after that ends the act.
    if (u->recoverFrames == 0) {
        if (holdStep(a))
            u->recoverFrames = 1;
    } else if (u->recoverFrames > 10) {
        // The eleventh frame after the motion ended.
        endAct(a);
        // Moves to the next record once this strike is over. Both counters are reset too, or the
        // next strike would begin in the middle of its recovery.
        nextTarget(a);
        u->recoverFrames = 0;
        u->hitPauseFrames = 0;
    } else {
        u->recoverFrames += 1;
    }
}

// Who strikes and whose sparks show: a carrier strikes for its thrower,
// the unit in the table at the carrier's position.
Action* throwerOf(Action* striker)
{
    // When the table has no unit at that position, the striker stands in, so callers get a usable
    // Action for the marks and sparks.
    const BattleUnit* s = getBattleUnit(striker);
    Action* thrower = getActiveUnit(s->position);
    return thrower != nullptr ? thrower : striker;
}

// Carriers and boomerangs leave the whole choice to classSparkA, which tests the plain and blue
// flags itself. For the others those two flags win over the act's own spark, and plain wins over
// blue.
int sweepSpark(int flags, BlowAct act, int cls, int first)
{
    if (act == BLOW_CARRIER || act == BLOW_BOOMERANG)
        return classSparkA(cls, flags, act, nullptr);
    if (flags & BLOW_PLAIN_SPARK)
        return BLOW_SPARK_PLAIN;
    if (flags & BLOW_BLUE_SPARK)
        return BLOW_SPARK_BLUE;
    if (act == BLOW_CHARGE)
        return SPARK_CHARGE;
    if (act == BLOW_WHIRL)
        return (flags & BLOW_SPARK_WHIRL) || first ? SPARK_WHIRL : randomSpark();
    return 0;   // act 112 shows its spark itself
}

int sweepSound(const BattleUnit* s, BlowAct act)
{
    switch (act) {
    case BLOW_CARRIER:
        return s->attackKind == 1 ? SOUND_CARRIER_KIND_1 : s->attackKind == 3 ? SOUND_CARRIER_KIND_3 : SOUND_CARRIER_OTHER;
    case BLOW_BOOMERANG: return SOUND_BOOMERANG;
    case BLOW_LOB: return BLOW_SOUND_LOB_IMPACT;
    default: return SOUND_SWEEP;
    }
}

// The value rules of the carriers and sweeps: the LP falls with the spark,
// the number shows for any value, 0x2000 and 0x8000 only release T.
void sweepBlow(Action* striker, Action* owner, Action* t, int flags, int value, BlowAct act, int first)
{
    BattleUnit* s = getBattleUnit(striker);
    BattleUnit* tu = getBattleUnit(t);
    int cls = s->unitTechniqueClass;
    int class95 = act == BLOW_CARRIER && cls == 95;
    // A busy target is first popped out of its act with its counters cleared; the pop further down
    // then releases the reaction to this blow. An idle target needs just the second one.
    if (class95 && tu->act != ACT_IDLE) {
        tu->phaseCounter = 0;
        tu->effectState = 0;
        popAct(t);
    }
    // Dodge and after-image leave before any LP, number or pop. For a class 95 carrier the
    // target's act is not overwritten, since the pop above may already have given it one.
    if (flags & BLOW_DODGE) {
        if (!class95)
            tu->act = ACT_DODGE;
        return;
    }
    if (flags & BLOW_AFTERIMAGE_EVADE) {
        sound(BLOW_SOUND_AFTERIMAGE_EVADE, striker);
        tu->afterimageOn = 1;
        if (!class95)
            tu->act = ACT_DODGE;
        return;
    }
    // LP, sparks, down state and sound come before the target's queue is popped, so the reaction
    // starts with the new LP and STATUS_DOWN in place.
    if (!(flags & (BLOW_STRUCK_BACK | BLOW_HEAL | BLOW_NO_LP)) && value != 0) {
        if (flags & BLOW_WAKES)
            wake(t);
        if (flags & BLOW_EXTRA_SPARK)
            spark(t, BLOW_SPARK_EXTRA);
        spark(t, sweepSpark(flags, act, cls, first));
        if (act == BLOW_WHIRL && first)
            spark(t, SPARK_WHIRL_FIRST);
        showSpiritElementSparks(owner, t);
        loseLp(t, value);
        if (flags & BLOW_DOWN)
            putUnitDown(t);
        sound(sweepSound(s, act), striker);
    }
    // Heal is tested before struck back and no-LP, so a record with several of these bits heals.
    // The value goes to LP here, as the block above skips heals.
    if (flags & BLOW_HEAL) {
        popAct(t);
        gainLp(t, value);
        numberOrZeroMark(t, flags, value, BLOW_NUMBER_LP_GAIN);
        if (flags & BLOW_EXTRA_SPARK)
            mark(t, BLOW_MARK_AFTER_VALUE);
        showElementMarks(owner, t);
        return;
    }
    if (flags & (BLOW_STRUCK_BACK | BLOW_NO_LP)) {
        popAct(t);
        return;
    }
    popAct(t);
    int carrier = act == BLOW_CARRIER || act == BLOW_BOOMERANG;
    // For a carrier or boomerang the flag alone chooses the mark; the other acts also need a value
    // of 0. Without the mark the number is shown, even a 0.
    if (carrier ? (flags & BLOW_ZERO_MARK) : (value == 0 && (flags & BLOW_ZERO_MARK)))
        mark(t, BLOW_MARK_ZERO);
    else
        popUnitNumber(t, value, BLOW_NUMBER_LP_LOSS);
    if (flags & BLOW_EXTRA_SPARK)
        mark(t, BLOW_MARK_AFTER_VALUE);
    showElementMarks(owner, t);
    // The carrier shows the icon for classes 110 and 259, the boomerang
    // (without the carrier's class 110 handling) for 259.
    if (((act == BLOW_CARRIER && cls == 110) || (carrier && cls == 259)) && (flags & BLOW_CLASS_ICON))
        showStatusIconA(t, ICON_SLEEP_CLASS);
    if (class95) {
        // The blow pushes T 8 px back.
        t->angle += 180.0f;
        normalizeHeading(t);
        float speed = t->speed;
        t->speed = 8.0f;
        stepForward(t);
        t->speed = speed;
        t->angle -= 180.0f;
        normalizeHeading(t);
    }
}

} // namespace

int ComboMotionStep = 0;

int classSparkA(int cls, int flags, int act, int* direction)
{
    // Set before any return, so the caller gets a defined direction for every class; class 262
    // alone changes it to 1. A caller that has no use for it passes null.
    if (direction != nullptr)
        *direction = 0;
    // These flags replace the class spark whatever the class, and plain wins when both are set.
    // classSparkB does not look at them, so its second spark still shows.
    if (flags & BLOW_PLAIN_SPARK)
        return BLOW_SPARK_PLAIN;
    if (flags & BLOW_BLUE_SPARK)
        return BLOW_SPARK_BLUE;
    switch (cls) {
    case 0: return 110133;
    case 1: return 110134;
    case 3: return 110135;
    case 5: return 110139;
    case 6: return 110137;
    case 81: return 110174;
    case 84: return 110175;
    case 85: return 110159;
    case 87: return 110160;
    // Class 105 has its own spark in the strike alone, and class 110 in the carrier alone; in
    // other acts both draw a random one.
    case 105: return act == BLOW_STRIKE ? 110135 : randomSpark();
    case 110: return act == BLOW_CARRIER ? 110074 : randomSpark();
    // No first spark: classes 257 and 258 show theirs through classSparkB. Class 259 gets both, a
    // random one here and 110470 there.
    case 257:
    case 258: return 0;
    case 260: return 110473;
    case 262:
        if (direction != nullptr)
            *direction = 1;
        return 110473;
    default:
        if (cls >= 75 && cls <= 80)
            return 110074;
        return randomSpark();
    }
}

int classSparkB(int cls)
{
    switch (cls) {
    case 257: return 110476;
    case 258: return 110477;
    case 259: return 110470;
    default: return 0;
    }
}

void putUnitDown(Action* unit)
{
    BattleUnit* b = getBattleUnit(unit);
    if (b == nullptr)
        return;
    // finishingBlow marks this unit as a holder of the shared HitStop. Each unit put down needs a
    // later releaseHitStop, or the stop stays on.
    b->statusFlags |= STATUS_DOWN;
    b->finishingBlow = 1;
    HitStop = 1;
}

void releaseHitStop(Action* unit)
{
    // The unit is still counted here because its finishingBlow is cleared afterwards. With two
    // holders the first release counts 2 and keeps the stop, the second counts 1 and ends it;
    // clearing first would end it one unit too early.
    if (countFinishingBlows() < 2)
        HitStop = 0;
    if (BattleUnit* b = getBattleUnit(unit))
        b->finishingBlow = 0;
}

void popUnitNumber(Action* unit, int value, int kind)
{
    if (unit != nullptr)
        popNumber(unit->x, unit->y - BLOW_NUMBER_RISE, value, kind, BLOW_NUMBER_FONT);
}

void applyHitExtras(int p, Action* unit)
{
    applyHitExtrasOf(p, getBattleUnit(unit));
}

// Works on the work area instead of the Action, so the caller can pass records that belong to no
// unit. A null area or a missing record changes nothing.
void applyHitExtrasOf(int p, BattleUnit* u)
{
    TargetRecord* r = u != nullptr ? currentRecord(u) : nullptr;
    if (r == nullptr)
        return;
    int f = r->flags;
    int back = f & BLOW_STRUCK_BACK;
    // On a struck-back blow the extras belong to the acting unit at p, otherwise to the unit the
    // record names. mark() and sound() accept an empty position.
    Action* s = getActiveUnit(back ? p : r->position);
    if (f & BLOW_MARK_22329)
        mark(s, MARK_EXTRA_A);
    if (f & BLOW_MARK_22330)
        mark(s, MARK_EXTRA_B);
    // The look change reads the two records after R; a list that ends
    // before them changes nothing.
    if ((f & BLOW_CHANGE_LOOK) && u->targetIndex + 3 < MAX_TARGET_RECORDS) {
        // With the index at 4, record 5 gives the position and rider, record 6 the overlay, and
        // reading goes on at 7. The bound covers that new index as well as the two records read.
        const TargetRecord& look = u->targets[u->targetIndex + 1];
        const TargetRecord& over = u->targets[u->targetIndex + 2];
        u->targetIndex += 3;
        Action* s2 = getActiveUnit(back ? p : look.position);
        if (s2 != nullptr) {
            mark(s2, MARK_LOOK_CHANGE);
            sound(SOUND_LOOK_CHANGE, s2);
            setUnitRider(s2, look.value, look.value2);
            setUnitOverlay(s2, over.value);
        }
    }
    if (f & BLOW_MARK_22330_B)
        mark(s, MARK_EXTRA_B);
    if (f & BLOW_MARK_22328) {
        // r was fetched before the look change moved the index, so this still uses the position of
        // the record the blow began with.
        Action* x = getActiveUnit(back ? p : r->position);
        mark(x, MARK_LOOK_CHANGE);
        sound(SOUND_LOOK_CHANGE, x);
    }
}

void landStrikeBlow(Action* a, Action* t, int cue)
{
    BattleUnit* u = getBattleUnit(a);
    BattleUnit* tu = getBattleUnit(t);
    TargetRecord* r = currentRecord(u);
    if (u == nullptr || tu == nullptr || r == nullptr)
        return;
    // Flags and value are taken before applyHitExtras, which can move the read index on; fetching
    // the record again after it could give a different one.
    int flags = r->flags;
    int value = r->value;
    int cls = u->unitTechniqueClass;
    // Runs ahead of the dodge and evade tests, so the extra marks and the look change happen even
    // when the blow misses.
    applyHitExtras(u->position, a);
    if (flags & BLOW_DODGE) {
        tu->act = ACT_DODGE;
        return;
    }
    if (flags & BLOW_AFTERIMAGE_EVADE) {
        // When the after-image is already on, neither the sound nor the dodge is started again.
        if (tu->afterimageOn == 0) {
            sound(BLOW_SOUND_AFTERIMAGE_EVADE, a);
            tu->afterimageOn = 1;
            tu->act = ACT_DODGE;
        }
        return;
    }
    if (!(flags & (BLOW_HEAL | BLOW_NO_LP)) && (value != 0 || cls == 6)) {
        // Position, sparks and down state are settled first; strikeValue at the end pops the
        // queue, and the reaction then finds them in place.
        snapToStand(t);
        int dir = 0;
        int sparkA = classSparkA(cls, flags, BLOW_STRIKE, &dir);
        if (!(flags & BLOW_STRUCK_BACK)) {
            if (flags & BLOW_WAKES)
                wake(t);
            if (flags & BLOW_EXTRA_SPARK)
                spark(t, BLOW_SPARK_EXTRA);
            spark(t, sparkA, dir);
            spark(t, classSparkB(cls));
            showSpiritElementSparks(a, t);
            if (flags & BLOW_DOWN)
                putUnitDown(t);
            // Taking off 10000 is enough here: without struck back, strikeCue sends cues from
            // 20000 up to intermediateBlow.
            sound(cue - 10000, a);
        } else {
            // On a struck-back blow the extra spark and the down state go to the attacker, while
            // the class sparks still show on the target.
            if (flags & BLOW_EXTRA_SPARK)
                spark(a, BLOW_SPARK_EXTRA);
            spark(t, sparkA, dir);
            spark(t, classSparkB(cls));
            showSpiritElementSparks(a, t);
            // The attacker becomes the one hit, so the flags its reaction can read are replaced by
            // this single bit.
            u->lastHitFlags = BLOW_STRUCK_BACK;
            if (flags & BLOW_DOWN)
                putUnitDown(a);
            // Either range can arrive here: 10134 and 20134 both give sound 134.
            sound(cue - (cue >= 20000 ? 20000 : 10000), a);
        }
    }
    strikeValue(a, t, flags, value, cls);
}

void landCarrierBlow(Action* striker, Action* t, BlowAct act, int first)
{
    BattleUnit* s = getBattleUnit(striker);
    TargetRecord* r = currentRecord(s);
    BattleUnit* tu = getBattleUnit(t);
    if (s == nullptr || r == nullptr || tu == nullptr)
        return;
    // Read before applyHitExtras, which may move the striker's read index to a later record.
    int flags = r->flags;
    int value = r->value;
    Action* owner = throwerOf(striker);
    // For a charge the target turns to a fixed point chosen by the striker's side, not to where
    // the striker happens to be while it runs through.
    if (act == BLOW_CHARGE) {
        if (s->position < BATTLE_SIDE_POSITIONS)
            facePoint(t, 278.0f, 278.0f);
        else
            facePoint(t, 356.0f, 276.0f);
    } else {
        faceUnit(t, striker);
    }
    // The link names the thrower, not the carrier, and is set with the flags before sweepBlow pops
    // the target's queue.
    t->linkAction = actionHandleOf(owner);
    tu->lastHitFlags = flags;
    applyHitExtras(s->position, striker);
    sweepBlow(striker, owner, t, flags, value, act, first);
    if (act == BLOW_CARRIER || act == BLOW_BOOMERANG) {
        if (value != 0 && !(flags & BLOW_DODGE)) {
            // Read after the blow so that a fresh STATUS_DOWN counts. A boomerang takes a quarter
            // in whole frames: 14 / 4 = 3 and 28 / 4 = 7. Charge and whirl leave the striker's
            // pause as it was.
            int pause = isDown(t) ? STRIKE_PAUSE_DOWN : STRIKE_PAUSE;
            s->hitPauseFrames = act == BLOW_BOOMERANG ? pause / 4 : pause;
        }
    }
}

void landLobBlow(Action* thrower, Action* t, const TargetRecord* record)
{
    if (thrower == nullptr || t == nullptr || record == nullptr || getBattleUnit(t) == nullptr
        || getBattleUnit(thrower) == nullptr)
        return;
    // The thrower is both striker and owner, as no carrier with a work area takes part. The record
    // comes from the caller, so no read index is used or moved.
    sweepBlow(thrower, thrower, t, record->flags, record->value, BLOW_LOB, 0);
}

int playStrikeAct(Action* unit, int act)
{
    BattleUnit* u = getBattleUnit(unit);
    switch (act) {
    case ACT_STRIKE: strike(unit, u); return 1;
    // Acts other than the strike are handed on, and the result of playAttackAct tells the caller
    // whether one was played.
    default: return playAttackAct(unit, act);
    }
}
