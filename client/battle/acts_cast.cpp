// Casting: a unit channels or casts a technique with its aura (the effect of
// kind 30 showing its effectAnim) while the full-screen element backdrop of
// its class is drawn, releases the technique at the hit cue (projectiles,
// field effects, its targets' reactions), and the acts that show and clear
// status icons and battlefield effects, stream sparks or rain debris.
#include "battle/acts_effect.h"

#include "base/game_math.h"
#include "battle/acts_common.h"
#include "battle/battle_reader.h"
#include "battle/battle_acts.h"
#include "battle/battle_effects.h"
#include "battle/battle_mode.h"
#include "battle/battle_shake.h"
#include "battle/effect_creators.h"
#include "battle/effect_screen.h"
#include "battle/unit_marks.h"
#include "sound/sound_effects.h"

namespace {

enum {
    CAST_MOTION = 6,
    CHANNEL_SPARK = 110074,
    HIT_CUE_FIRST = 10000,
    HIT_CUE_LAST = 19999,
    SCREEN_CENTRE_X = 320,
    CLASS_MARK_BASE = 110075,
    ICON_B_GRAPHIC = 110152,
    ICON_A_BITS = 0x3F0,            // status bits 0x10-0x200
    ICON_D_BITS = 0xFC000,          // status bits 0x4000-0x80000
    SOUND_QUAKE_A = 5,
    SOUND_QUAKE_B = 262,
    SOUND_FIELD = 275,
    SOUND_DEBRIS = 263,
    QUAKE_AMPLITUDE = 6,
    DEBRIS_GRAPHIC = 110007,
    DEBRIS_FRAMES = 270,
    LINK_FADE_STEP = 2,
    CLASS_COVER = 98,
    CLASS_QUAKE = 97,
    CLASS_CAST_AT_ONE = 402,
    CLASS_CAST_AT_ALL = 400,
    CLASS_CAST_AT_ALL_B = 401,
    SUB_KIND_COVER_A = 12,
    SUB_KIND_COVER_B = 13,
};

int isHitCue(int cue)
{
    return cue >= HIT_CUE_FIRST && cue <= HIT_CUE_LAST;
}

// The battlefield effect of classes 50-53 and 88 (0: none); act 142 knows
// only 50-53.
int fieldGraphicOf(int techniqueClass, int withClass88)
{
    switch (techniqueClass) {
    case 50: return 110092;
    case 51: return 110089;
    case 52: return 110090;
    case 53: return 110091;
    case 88: return withClass88 ? 110155 : 0;
    default: return 0;
    }
}

// A null record counts as the end, so callers that get 0 here may read the current record without
// a check.
int atListEnd(BattleUnit* u)
{
    const TargetRecord* r = currentRecord(u);
    return r == nullptr || r->position == TARGET_END_MARK;
}

// Seeds from the text and the sum of the two positions, so the random choices that follow repeat
// for the same input. Positions 3 and 12 give 15, the same number as 5 and 10.
void seedFor(BattleUnit* u)
{
    const TargetRecord* r = currentRecord(u);
    seedBattleRandom(movieText, u->position + (r ? r->position : 0));
}

Action* aura(Action* a)
{
    return heldEffectOf(a);
}

void removeAura(Action* a)
{
    removeHeldEffect(a);
}

// Called on each frame of a cast, but draws only while the aura stands, so removing the aura also
// ends the backdrop.
void drawClassBackdrop(Action* a, BattleUnit* u, int act)
{
    if (aura(a) != nullptr)
        drawBattleBackdrop(backdropRowOfClass(u->unitTechniqueClass, act));
}

// Runs on every frame of a cast; the effectState test keeps it from making a second aura once the
// first has set the state, and lets it try again while none could be made.
void startAura(Action* a, BattleUnit* u)
{
    if (u->effectState == EFFECT_STATE_NONE)
        a->linkAction = actionHandleOf(spawnBattleEffect(a, 0, EFFECT_KIND_UNIT_GRAPHIC, 0, 1));
}

// The technique is released at the hit cue while the aura stands; an aura
// that could not be made (effectState still 0) releases it too, or the
// targets would wait for a reaction that never comes.
int mayRelease(Action* a, const BattleUnit* u)
{
    return aura(a) != nullptr || u->effectState == EFFECT_STATE_NONE;
}

// Starts no aura itself; it sparks the target at each cue, and once more when the motion is over.
void channel(Action* a, BattleUnit* u)
{
    a->act = CAST_MOTION;
    int done = holdStep(a);
    if (a->cue >= HIT_CUE_FIRST) {
        spawnHitSpark(targetUnit(u), CHANNEL_SPARK, 0);
        a->cue = 0;
    }
    drawClassBackdrop(a, u, ACT_CHANNEL);
    if (done) {
        spawnHitSpark(targetUnit(u), CHANNEL_SPARK, 0);
        endAct(a);
    }
}

// Chooses the effect of the release by technique class. The aura goes first, so the backdrop stops
// in this same frame.
void releaseCast(Action* a, BattleUnit* u)
{
    int c = u->unitTechniqueClass;
    removeAura(a);
    // Class 98 takes this branch only with sub kind 12 or 13; with others it falls through to the
    // last branch and resumes its targets.
    if (c == CLASS_COVER && (u->unitSubKind == SUB_KIND_COVER_A || u->unitSubKind == SUB_KIND_COVER_B)) {
        resumeCurrentAct(getActiveUnit(u->coverTarget));
    } else if (c == CLASS_QUAKE) {
        shakeMaxAmplitude = QUAKE_AMPLITUDE;
        shakeOn = 1;
        playSe(SOUND_QUAKE_A, SCREEN_CENTRE_X);
        playSe(SOUND_QUAKE_B, SCREEN_CENTRE_X);
    } else if ((c >= 50 && c <= 53) || c == 88) {
        // Two steps are taken for a list with one record: past the record, then past the end mark.
        // An empty list takes only the second and shows nothing.
        if (!atListEnd(u)) {
            playSe(SOUND_FIELD, a->x);
            showFieldEffect(fieldGraphicOf(c, 1));
            nextTarget(a);
        }
        nextTarget(a);
    } else if (c >= 19 && c <= 31) {
        // One technique projectile per record; a projectile that carries
        // follow-up records moves the read index past them itself.
        while (!atListEnd(u)) {
            seedFor(u);
            spawnBattleEffect(a, 0, EFFECT_KIND_PROJECTILE, 0, 0);
            nextTarget(a);
        }
    } else {
        while (!atListEnd(u)) {
            seedFor(u);
            resumeCurrentAct(targetUnit(u));
            nextTarget(a);
        }
    }
}

// Starts the aura, releases at the hit cue and tidies up when the motion is over. Class 402 is
// held back at the cue; its targets resume at the end instead, while its aura still stands.
void cast(Action* a, BattleUnit* u)
{
    a->act = CAST_MOTION;
    startAura(a, u);
    int done = holdStep(a);
    if (isHitCue(a->cue)) {
        if (mayRelease(a, u) && u->unitTechniqueClass != CLASS_CAST_AT_ONE)
            releaseCast(a, u);
        a->cue = 0;
    }
    drawClassBackdrop(a, u, ACT_CAST);
    if (!done)
        return;
    if (aura(a) != nullptr) {
        removeAura(a);
        if (u->unitTechniqueClass == CLASS_CAST_AT_ONE) {
            while (!atListEnd(u)) {
                resumeCurrentAct(targetUnit(u));
                nextTarget(a);
            }
        }
    }
    // startAura makes an aura only from this state, so the unit's next cast depends on it.
    u->effectState = EFFECT_STATE_NONE;
    endAct(a);
}

// Works like cast, but pops the next act of all listed targets at the cue, and class 400 also
// sends a projectile at each.
void castAtAll(Action* a, BattleUnit* u)
{
    a->act = CAST_MOTION;
    startAura(a, u);
    int done = holdStep(a);
    if (isHitCue(a->cue)) {
        if (mayRelease(a, u)) {
            removeAura(a);
            // The list closes with a record of position 255, or with the
            // end mark when its builder found no unit to close it with.
            while (!atListEnd(u) && currentRecord(u)->position != 255) {
                seedFor(u);
                if (u->unitTechniqueClass == CLASS_CAST_AT_ALL)
                    spawnBattleEffect(a, 0, EFFECT_KIND_PROJECTILE, 0, 0);
                popAct(targetUnit(u));
                nextTarget(a);
            }
            nextTarget(a);
        }
        a->cue = 0;
    }
    drawClassBackdrop(a, u, ACT_CAST_AT_ALL);
    if (!done)
        return;
    removeAura(a);
    u->effectState = EFFECT_STATE_NONE;
    endAct(a);
}

// Handles only the current record and ends in the same call: a projectile for classes 19-31, the
// target's next act for 61-63, nothing for others.
void elementBurst(Action* a, BattleUnit* u)
{
    int c = u->unitTechniqueClass;
    if (c >= 19 && c <= 31)
        spawnBattleEffect(a, 0, EFFECT_KIND_PROJECTILE, 0, 0);
    else if (c >= 61 && c <= 63)
        popAct(targetUnit(u));
    endAct(a);
}

// Each call flips the state, with the status bit and the icon changed together, since the bit
// alone decides which way the next call goes.
void toggleIconB(Action* a, BattleUnit* u)
{
    if (!(u->statusFlags & STATUS_ICON_B)) {
        showStatusIconB(a, ICON_B_GRAPHIC);
        u->statusFlags |= STATUS_ICON_B;
    } else {
        removeUnitAttachment(&u->statusIconB);
        u->statusFlags &= ~STATUS_ICON_B;
    }
    endAct(a);
}

// ridePair holds the handle of the screen fade. A fade that still lives is reused and turned back
// to fading in; otherwise one is made with the record's value2 as graphic, or -1 without a record.
void linkEffectOn(Action* a, BattleUnit* u)
{
    if (actionFromHandle(u->ridePair) == nullptr) {
        const TargetRecord* r = currentRecord(u);
        int graphic = r != nullptr && r->position != TARGET_END_MARK ? r->value2 : -1;
        u->ridePair = actionHandleOf(spawnScreenFade(graphic, LINK_FADE_STEP));
    }
    if (Action* fade = actionFromHandle(u->ridePair))
        fade->act = SCREEN_FADE_IN;
    endAct(a);
}

void linkEffectOff(Action* a, BattleUnit* u)
{
    if (Action* fade = actionFromHandle(u->ridePair)) {
        fade->act = SCREEN_FADE_OUT;
        // Dropping the handle leaves the fade to finish on its own, and the next linkEffectOn
        // makes a new one.
        u->ridePair = 0;
    }
    endAct(a);
}

// Here the record's fields have other meanings: position is the spark graphic, value and value2
// its offset, and flags the number of frames. With flags 30 the act makes one spark a call for 30
// calls; 0 still gives one.
void sparkStream(Action* a, BattleUnit* u)
{
    const TargetRecord* r = currentRecord(u);
    // Without a record there is nothing to stream: the act ends.
    if (r == nullptr || r->position == TARGET_END_MARK) {
        u->frameCounter = 0;
        endAct(a);
        return;
    }
    if (Action* s = spawnHitSpark(a, r->position, 0)) {
        s->posX += (float)r->value;
        s->posY += (float)r->value2;
        s->x = addBattleNumbers(s->x, r->value);
        s->y = addBattleNumbers(s->y, r->value2);
    }
    animateUnit(a, u);
    if (++u->frameCounter >= r->flags) {
        u->frameCounter = 0;
        nextTarget(a);
        endAct(a);
    }
}

// Debris falls on the side opposite the acting unit, for 270 calls.
void debrisRain(Action* a, BattleUnit* u)
{
    int far = u->position >= BATTLE_SIDE_POSITIONS;
    int first = far ? 0 : BATTLE_SIDE_POSITIONS;
    for (int p = first; p < first + BATTLE_SIDE_POSITIONS; ++p) {
        if (randomRange(0, 2) != 0)
            continue;
        int graphic = DEBRIS_GRAPHIC + randomRange(-1, 0);
        int dx = far ? randomRange(-40, 40) : randomRange(-30, 30);
        int dy = far ? randomRange(-80, 0) : randomRange(-60, 0);
        spawnEffectAt(BattlePositionTable[p][2] + dx, BattlePositionTable[p][3] + dy, graphic, 0);
        if (randomRange(0, 30) == 0)
            playSe(SOUND_DEBRIS, SCREEN_CENTRE_X);
    }
    loopStep(a);
    if (++u->frameCounter >= DEBRIS_FRAMES) {
        u->frameCounter = 0;
        playSe(SOUND_DEBRIS, SCREEN_CENTRE_X);
        endAct(a);
    }
}

} // namespace

// Returns -1 for a class without a backdrop. Classes 19-30 repeat four rows, so class 24 gives 5 %
// 4, row 1.
int backdropRowOfClass(int techniqueClass, int act)
{
    if (act == ACT_CAST_AT_ALL) {
        if (techniqueClass == CLASS_CAST_AT_ALL)
            return 3;
        return techniqueClass == CLASS_CAST_AT_ALL_B ? 1 : -1;
    }
    if (techniqueClass >= 19 && techniqueClass <= 30)
        return (techniqueClass - 19) % 4;
    if (techniqueClass == 31)
        return 4;
    return techniqueClass == 86 ? 5 : -1;
}

// Returns 1 when the act was played here, 0 when the number is not one of these. The acts written
// out in the switch itself end in the same call.
int playCastAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    case ACT_CHANNEL: channel(a, u); return 1;
    case ACT_CAST: cast(a, u); return 1;
    case ACT_CAST_AT_ALL: castAtAll(a, u); return 1;
    case ACT_ELEMENT_BURST: elementBurst(a, u); return 1;
    case ACT_CLASS_MARK: {
        int c = u->unitTechniqueClass;
        // Class 98 picks its mark by sub kind, the others in cycles of six: class 39 gives 7 % 6,
        // graphic 110076.
        showStatusIconA(a, CLASS_MARK_BASE + (c == CLASS_COVER ? u->unitSubKind : (c - 32) % 6));
        animateUnit(a, u);
        endAct(a);
        return 1;
    }
    case ACT_CLEAR_ICON_A:
        removeUnitAttachment(&u->statusIconA);
        // The icon stands for several status bits, so all six are cleared with it.
        u->statusFlags &= ~ICON_A_BITS;
        loopStep(a);
        endAct(a);
        return 1;
    case ACT_CLASS_ICON_D:
        showStatusIconD(a, u->unitTechniqueClass - 99, 1);
        animateUnit(a, u);
        endAct(a);
        return 1;
    case ACT_CLEAR_ICON_D:
        removeUnitAttachment(&u->statusIconD);
        u->statusFlags &= ~ICON_D_BITS;
        loopStep(a);
        endAct(a);
        return 1;
    case ACT_FIELD_EFFECT:
        if (int g = fieldGraphicOf(u->unitTechniqueClass, 0))
            showFieldEffect(g);
        endAct(a);
        return 1;
    case ACT_TOGGLE_ICON_B: toggleIconB(a, u); return 1;
    case ACT_LINK_EFFECT_ON: linkEffectOn(a, u); return 1;
    case ACT_LINK_EFFECT_OFF: linkEffectOff(a, u); return 1;
    case ACT_SPARK_STREAM: sparkStream(a, u); return 1;
    case ACT_DEBRIS_RAIN: debrisRain(a, u); return 1;
    default: return 0;
    }
}
