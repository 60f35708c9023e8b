// Down, vanishing and revival: a unit at 0 LP falls, a monster vanishes
// (fading with rising sparks on the accelerated display, blinking and
// dissolving without it) and leaves the field, a player or pet stays down
// until revived. Also the acts that show a unit's own number.
#include "battle/acts_strike.h"

#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/battle_effects.h"
#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "battle/ride_record.h"
#include "battle/unit_marks.h"
#include "gfx/display_device.h"
#include "sound/sound_effects.h"

namespace {

// Plays one frame of the unit's current act on each call. The handlers move the unit on in two
// ways: they write u->act to go straight to a follow-up step, or call endAct to take the next
// queued act. A fall by a unit that is neither player nor pet chains through vanishing to leaving
// the field by direct writes, so none of those steps has to be queued. The last variants end with
// endAct instead, so the unit is not killed. frameCounter, counter and effectState carry progress
// between frames.
enum {
    ACT_ZERO_LP = 43,
    ACT_FALL_DOWN = 44,
    ACT_SET_DOWN = 45,
    ACT_VANISH = 46,
    ACT_WAIT_VANISH_EFFECT = 47,
    ACT_DOWN_POSE = 48,
    ACT_LEAVE_FIELD = 49,
    ACT_REVIVE = 77,
    ACT_RELEASE_HITSTOP = 91,
    ACT_APPLY_NUMBER = 154,
    ACT_APPLY_NUMBER_WAIT = 155,
    ACT_SPIRIT_FALL = 159,
    ACT_FALL_DOWN_LAST = 207,
    ACT_VANISH_LAST = 208,
    ACT_WAIT_VANISH_LAST = 209,
    ICON_DOWN = 110169,
    SOUND_STAYS_DOWN = 215,
    SOUND_VANISH = 218,
    VANISH_STARTED = 255,
    VANISH_ALPHA_STEP = 4,
    BLINK_FRAMES = 5,
    BLINKS = 7,                     // the effect starts once more toggles than this
    ALPHA_MASK_BIT = 8,
};

// Scale back, icons B, A and D gone (and the overlay when asked).
void clearDownLook(Action* a, BattleUnit* u, int overlay)
{
    // The scale is reset only while the enlarged bit is set, and the bit goes with it, so a second
    // call leaves the scale alone.
    if (u->statusFlags & STATUS_ENLARGED) {
        a->scaleX = 1.0f;
        a->scaleY = 1.0f;
        u->statusFlags &= ~STATUS_ENLARGED;
    }
    removeUnitAttachment(&u->statusIconB);
    removeUnitAttachment(&u->statusIconA);
    removeUnitAttachment(&u->statusIconD);
    if (overlay)
        removeUnitAttachment(&u->statusOverlay);
}

// Runs again every frame until the motion has played. With last set, the ride check and the player
// or pet test are skipped, so a player or pet vanishes too.
void fallDown(Action* a, BattleUnit* u, int last)
{
    if (actionFromHandle(u->spiritFront) != nullptr) {
        u->act = ACT_SPIRIT_FALL;
        return;
    }
    if (!last && ridePairHasDownUnit(u)) {
        // The pair's dismount that follows plays the fall of its units.
        endAct(a);
        // endAct has already made the next queued act current, so this tests that one: a second
        // fall queued right behind the first is dropped as well.
        if (u->act == ACT_FALL_DOWN)
            endAct(a);
        return;
    }
    a->act = BATTLE_MOTION_DOWN;
    a->animSpeed = 100;
    if (!holdStep(a))
        return;
    if (last) {
        clearDownLook(a, u, 1);
        u->act = ACT_VANISH_LAST;
        return;
    }
    if (!(u->statusFlags & (STATUS_PLAYER | STATUS_PET))) {
        clearDownLook(a, u, 1);
        u->infoFlags |= INFO_DOWN;
        u->act = ACT_VANISH;
        return;
    }
    // A player or pet keeps its overlay (the 0) and gets icon C, which revive takes off again.
    clearDownLook(a, u, 0);
    showStatusIconC(a, ICON_DOWN);
    playSe(SOUND_STAYS_DOWN, a->x);
    u->infoFlags |= INFO_DOWN;
    endAct(a);
}

void vanish(Action* a, BattleUnit* u, int last)
{
    if (isDirect3D()) {
        // The value 255 in frameCounter marks the fade as begun, so the sound plays on its first
        // frame only.
        if (u->frameCounter != VANISH_STARTED) {
            u->frameCounter = VANISH_STARTED;
            playSe(SOUND_VANISH, a->x);
        }
        a->colourMask = ALPHA_MASK_BIT;
        spawnRisingSpark(a);
        // Worked out as an int so that it can pass below zero: from 255, 63 steps leave 3 and the
        // 64th gives -1, stored as 0. Without the clamp the byte would wrap to 255 and the fade
        // would never end.
        int alpha = a->colourOverride[3] - VANISH_ALPHA_STEP;
        a->colourOverride[3] = (uint8_t)(alpha < 0 ? 0 : alpha);
        if (a->colourOverride[3] == 0) {
            a->counter = 0;
            u->frameCounter = 0;
            if (last)
                endAct(a);
            else
                u->act = ACT_LEAVE_FIELD;
        }
        return;
    }
    u->frameCounter += 1;
    // One toggle every 5 frames: with both counters starting at 0, the 8th toggle falls on frame
    // 40 and passes the limit of 7. Eight is even, so the hidden flag is back to its first state
    // when the dissolve starts.
    if (u->frameCounter % BLINK_FRAMES == 0) {
        a->flags ^= ACT_FLAG_HIDDEN;
        a->counter += 1;
    }
    if (a->counter > BLINKS) {
        a->counter = 0;
        a->flags |= ACT_FLAG_ODD_FRAMES;
        playSe(SOUND_VANISH, a->x);
        // A dissolve that cannot be made counts as played: the wait ends.
        spawnLinkedEffect(a, 0, EFFECT_KIND_DISSOLVE, 0);
        u->act = last ? ACT_WAIT_VANISH_LAST : ACT_WAIT_VANISH_EFFECT;
    }
}

void waitVanish(Action* a, BattleUnit* u, int last)
{
    if (u->effectState != EFFECT_STATE_DONE)
        return;
    // Back to none, because the effect acts start a new effect only from that state.
    u->effectState = EFFECT_STATE_NONE;
    if (last)
        endAct(a);
    else
        u->act = ACT_LEAVE_FIELD;
}

void leaveField(Action* a, BattleUnit* u)
{
    // The entry is cleared only while it still names this unit, so another unit at that position
    // keeps its place. This comes before KillAction, so the table is not left pointing at a killed
    // action.
    if (getActiveUnit(u->position) == a)
        setActiveUnit(u->position, nullptr);
    KillAction(a);
}

void revive(Action* a, BattleUnit* u)
{
    removeUnitAttachment(&u->statusIconC);
    removeUnitAttachment(&u->spiritFront);
    for (ActionHandle& h : u->spiritLayers)
        removeUnitAttachment(&h);
    a->act = BATTLE_MOTION_STAND;
    // Both down marks go together: the status bit drives the longer shake of the hit reactions,
    // the info bit was set by the fall.
    u->statusFlags &= ~STATUS_DOWN;
    u->infoFlags &= ~INFO_DOWN;
    endAct(a);
}

void applyNumber(Action* a, BattleUnit* u, int wait)
{
    animateUnit(a, u);
    if (u->popKind != 0)
        popUnitNumber(a, u->popValue, u->popKind);
    applyPopValue(a, u->popValue, u->popKind);
    if (u->popKind == 0)
        popMark(a, BLOW_MARK_ZERO, 0, -20);
    // With wait set, the wait act is written directly, so the queued acts stay where they are.
    if (wait)
        u->act = ACT_WAIT_60;
    else
        endAct(a);
}

} // namespace

// The effect acts call this too, once their effect has played. A kind outside these four changes
// nothing.
void applyPopValue(Action* a, int value, int kind)
{
    switch (kind) {
    case BLOW_NUMBER_LP_LOSS: loseLp(a, value); break;
    case BLOW_NUMBER_LP_GAIN: gainLp(a, value); break;
    case BLOW_NUMBER_FP_GAIN: gainFp(a, value); break;
    case BLOW_NUMBER_FP_LOSS: loseFp(a, value); break;
    default: break;
    }
}

int playDownAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    case ACT_ZERO_LP:
        a->lp = 0;
        endAct(a);
        return 1;
    case ACT_FALL_DOWN: fallDown(a, u, 0); return 1;
    case ACT_FALL_DOWN_LAST: fallDown(a, u, 1); return 1;
    case ACT_SET_DOWN:
        u->statusFlags |= STATUS_DOWN;
        endAct(a);
        return 1;
    case ACT_VANISH: vanish(a, u, 0); return 1;
    case ACT_VANISH_LAST: vanish(a, u, 1); return 1;
    case ACT_WAIT_VANISH_EFFECT: waitVanish(a, u, 0); return 1;
    case ACT_WAIT_VANISH_LAST: waitVanish(a, u, 1); return 1;
    case ACT_DOWN_POSE: playMotionOnce(a, BATTLE_MOTION_DOWN); return 1;
    case ACT_LEAVE_FIELD: leaveField(a, u); return 1;
    case ACT_REVIVE: revive(a, u); return 1;
    case ACT_RELEASE_HITSTOP:
        releaseHitStop(a);
        endAct(a);
        return 1;
    case ACT_APPLY_NUMBER: applyNumber(a, u, 0); return 1;
    case ACT_APPLY_NUMBER_WAIT: applyNumber(a, u, 1); return 1;
    default: return 0;
    }
}
