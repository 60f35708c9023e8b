// The acts that change how a unit is drawn and what it shows: FP payment,
// after-images, translucency, sounds, growing and shrinking, the screen
// shake, hiding, marks, alpha, tint and the fades.
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/battle_shake.h"

#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "battle/unit_marks.h"
#include "gfx/display_device.h"
#include "sound/sound_effects.h"

namespace {

// STILLING_CONDITIONS is a pair of statusFlags bits that showMark tests together. ALPHA_MASK_BIT
// is written to colourMask as a whole value, so switching alpha on drops whatever other bits the
// mask held.
enum {
    STILLING_CONDITIONS = 0x20 | 0x40,
    ALPHA_MASK_BIT = 8,             // colourMask bit: draw with the alpha override
    BALLOON_FRAMES = 30,
    SPIN_SPARK = 110154,
    SHAKE_ACT_AMPLITUDE = 6,
    FADE_IN_STEP = 3,
    MARK_OFFSET_X = 0,              // a mark pops up over the unit's feet point
    MARK_OFFSET_Y = -20,
};

// Returns a reference, so the fades read and write the stored byte itself. The byte holds 0 to
// 255, and both fades test their limit before they add or subtract because a byte would wrap
// round.
uint8_t& alphaOf(Action* a)
{
    return a->colourOverride[3];
}

// Without the accelerated display a fading unit blinks on alternate frames.
int blinkFlag(void)
{
    return isDirect3D() ? 0 : ACT_FLAG_ODD_FRAMES;
}

// With the accelerated display this leaves the odd-frames flag as it stands, matching blinkFlag(),
// which gives 0 there for the attached Actions.
void setFadeBlink(Action* a, int on)
{
    if (isDirect3D())
        return;
    if (on)
        a->flags |= ACT_FLAG_ODD_FRAMES;
    else
        a->flags &= ~ACT_FLAG_ODD_FRAMES;
}

void fadeIn(Action* a)
{
    // A fade-out ends with the unit hidden, so the flag has to go first or the rising alpha would
    // not be seen.
    a->flags &= ~ACT_FLAG_HIDDEN;
    int alpha = alphaOf(a);
    // The icons and overlays the unit carries fade with it.
    if (alpha + FADE_IN_STEP > 254) {
        // From alpha 0 the steps run 3, 6 and so on to 252; the 85th call finds 252 + 3 above 254,
        // sets exactly 255 and ends the act.
        alphaOf(a) = 255;
        setFadeBlink(a, 0);
        setAttachedAlpha(a, 255, 0, 0, blinkFlag());
        endAct(a);
        return;
    }
    alphaOf(a) = (uint8_t)(alpha + FADE_IN_STEP);
    setFadeBlink(a, 1);
    setAttachedAlpha(a, -1, FADE_IN_STEP, blinkFlag(), ACT_FLAG_HIDDEN);
}

void fadeOut(Action* a, int step)
{
    int alpha = alphaOf(a);
    // The test comes before the subtraction, so alpha cannot pass below 0 and wrap. From 255, step
    // 3 ends on the 85th call and step 2 on the 128th, where alpha is 1.
    if (alpha <= step) {
        alphaOf(a) = 0;
        setFadeBlink(a, 0);
        a->flags |= ACT_FLAG_HIDDEN;
        // Alpha 0 hides the attached Actions.
        setAttachedAlpha(a, 0, 0, 0, blinkFlag());
        endAct(a);
        return;
    }
    alphaOf(a) = (uint8_t)(alpha - step);
    setFadeBlink(a, 1);
    setAttachedAlpha(a, -1, -step, blinkFlag(), 0);
}

void showMark(Action* a, BattleUnit* u, int timed)
{
    if (timed)
        showTimedMark(a, MARK_OFFSET_X, MARK_OFFSET_Y, BALLOON_FRAMES, u->effectGraphic);
    popMark(a, u->effectGraphic, MARK_OFFSET_X, MARK_OFFSET_Y);
    // A unit with either stilling condition keeps its present frame; the act ends in the same call
    // in both cases.
    if (!(u->statusFlags & STILLING_CONDITIONS))
        holdStep(a);
    endAct(a);
}

// From a scale of 1.0 this takes about 60 calls. Only scaleX is tested, so both scales must start
// equal. STATUS_ENLARGED is set at the end of the growth, not while it runs.
void growBig(Action* a, BattleUnit* u)
{
    a->act = BATTLE_MOTION_HIT_BACK;
    a->scaleX += 0.005f;
    a->scaleY += 0.005f;
    if (a->scaleX >= 1.3f) {
        u->statusFlags |= STATUS_ENLARGED;
        endAct(a);
    }
    loopStep(a);
}

void shrinkBack(Action* a, BattleUnit* u)
{
    a->scaleX -= 0.01f;
    a->scaleY -= 0.01f;
    if (a->scaleX <= 1.0f) {
        // Repeated float steps seldom land on 1.0 exactly, so both scales are set to it; otherwise
        // a small error would stay on the unit after each grow and shrink.
        a->scaleX = 1.0f;
        a->scaleY = 1.0f;
        u->statusFlags &= ~STATUS_ENLARGED;
        endAct(a);
    }
    animateUnit(a, u);
}

// Turns the unit by one direction step per call while it grows; from 1.0 to 2.0 that is about 100
// calls. The spark takes the direction reached at the end, and no status bit records this size.
void spinGrow(Action* a, BattleUnit* u)
{
    a->act = BATTLE_MOTION_HIT_BACK;
    a->scaleX += 0.01f;
    a->scaleY += 0.01f;
    a->dir = turnDirection(a->dir, 1);
    if (a->scaleX >= 2.0f) {
        spawnHitSpark(a, SPIN_SPARK, a->dir);
        endAct(a);
    }
    animateUnit(a, u);
}

} // namespace

int playStatusAct(Action* a, int act)
{
    // The record acts get the first try; when one is played, nothing below may run, or the act
    // would be handled twice.
    if (playRecordAct(a, act))
        return 1;
    // The cases below use u without a test, so the Action has to belong to a battle unit.
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    case ACT_PAY_FP:
        holdStep(a);
        applyFpCost(a);
        break;
    case ACT_AFTERIMAGE_ON: u->afterimageOn = 1; break;
    case ACT_AFTERIMAGE_OFF: u->afterimageOn = 0; break;
    case ACT_TRANSLUCENT_ON: setTranslucent(a, 1); break;
    case ACT_TRANSLUCENT_OFF: setTranslucent(a, 0); break;
    case ACT_SOUND_A: playSe(u->soundA, a->x); break;
    case ACT_SOUND_B: playSe(u->soundB, a->x); break;
    case ACT_SOUND_C: playSe(u->soundC, a->x); break;
    case ACT_SHAKE_ON:
        // The shake's amplitude and switch are shared by the whole battle, not kept per unit, so
        // ACT_SHAKE_OFF from another unit stops this shake too.
        shakeMaxAmplitude = SHAKE_ACT_AMPLITUDE;
        shakeOn = 1;
        break;
    case ACT_SHAKE_OFF: shakeOn = 0; break;
    case ACT_HIDE:
        a->flags |= ACT_FLAG_HIDDEN;
        loopStep(a);
        break;
    case ACT_SHOW:
        a->flags &= ~ACT_FLAG_HIDDEN;
        loopStep(a);
        break;
    case ACT_ALPHA_ON: a->colourMask = ALPHA_MASK_BIT; break;
    case ACT_ALPHA_OFF: a->colourMask = 0; break;
    case ACT_TINT_ON: a->flagMask = 255; break;
    case ACT_TINT_OFF: a->flagMask = 0; break;
    // The acts below end when their own rule says.
    case ACT_GROW_BIG: growBig(a, u); return 1;
    case ACT_SHRINK_BACK: shrinkBack(a, u); return 1;
    case ACT_SPIN_GROW: spinGrow(a, u); return 1;
    case ACT_SHOW_MARK: showMark(a, u, 0); return 1;
    case ACT_SHOW_BALLOON: showMark(a, u, 1); return 1;
    case ACT_FADE_IN: fadeIn(a); return 1;
    case ACT_FADE_OUT: fadeOut(a, 3); return 1;
    case ACT_FADE_OUT_SLOW: fadeOut(a, 2); return 1;
    default: return 0;
    }
    // Cases that break out of the switch are done in one call and end here. The default case
    // returns before this point, so an act this function does not know stays untouched for the
    // caller.
    endAct(a);
    return 1;
}
