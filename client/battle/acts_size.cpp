// Size changes: a unit shrinks out of sight or grows back in under a
// linked effect, and a player takes its partner along when it flees.
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/battle_effects.h"

namespace {

// Changes a unit's scale a little on each call until it reaches 0 or 1, holding a linked effect in
// linkAction meanwhile, and can push fleeing acts onto a partner. playSizeAct picks the handler by
// act number. The size acts run over many calls and end themselves when both scales reach the
// limit, while the partner act ends in a single call.
enum {
    ACT_TAKE_PARTNER_ALONG = 50,
    ACT_SHRINK_OUT = 51,
    ACT_GROW_IN = 52,
    ACT_PARTNER_VANISH = 45,
    ACT_PARTNER_GONE = 49,
    EFFECT_KIND_SHRINK = 20,
    EFFECT_KIND_GROW = 21,
};

// Going from 1 to 0 or back takes about 50 calls.
const float SIZE_STEP = 0.02f;

void removeLinkedEffect(Action* unit)
{
    // The handle is cleared after the kill, so linkAction does not go on naming a removed effect.
    KillAction(actionFromHandle(unit->linkAction));
    unit->linkAction = ACTION_HANDLE_NONE;
}

void takePartnerAlong(Action* unit, BattleUnit* u)
{
    // Only a unit with STATUS_PLAYER looks up a partner; for others the act just ends.
    Action* partner = (u->statusFlags & STATUS_PLAYER) ? getActiveUnit(getPartnerPosition(u->position)) : nullptr;
    if (BattleUnit* p = getBattleUnit(partner)) {
        Action* command = actionFromHandle(p->owningCommand);
        pushAct(command, partner, ACT_FLEE_RUN);
        pushAct(command, partner, ACT_PARTNER_VANISH);
        pushAct(command, partner, ACT_PARTNER_GONE);
        // An idle partner takes the pushed acts at once.
        resumeCurrentAct(partner);
        if (p->act == ACT_IDLE)
            popAct(partner);
    }
    endAct(unit);
}

void shrinkOut(Action* unit, BattleUnit* u)
{
    setTranslucent(unit, 1);
    // Clamping at 0 keeps rounding or a last partial step from making the scale negative: 0.01
    // becomes 0, not -0.01.
    unit->scaleX = unit->scaleX - SIZE_STEP < 0.0f ? 0.0f : unit->scaleX - SIZE_STEP;
    unit->scaleY = unit->scaleY - SIZE_STEP < 0.0f ? 0.0f : unit->scaleY - SIZE_STEP;
    if (u->effectState == EFFECT_STATE_NONE)
        unit->linkAction = actionHandleOf(spawnBattleEffect(unit, 0, EFFECT_KIND_SHRINK, 0, 1));
    holdStep(unit);
    if (unit->scaleX <= 0.0f && unit->scaleY <= 0.0f) {
        removeLinkedEffect(unit);
        endAct(unit);
    }
}

void growIn(Action* unit, BattleUnit* u)
{
    setTranslucent(unit, 1);
    faceFromStart(unit);
    // The clamp at 1 makes the end test below exact: 0.99 becomes 1, not 1.01.
    unit->scaleX = unit->scaleX + SIZE_STEP > 1.0f ? 1.0f : unit->scaleX + SIZE_STEP;
    unit->scaleY = unit->scaleY + SIZE_STEP > 1.0f ? 1.0f : unit->scaleY + SIZE_STEP;
    if (u->effectState == EFFECT_STATE_NONE)
        unit->linkAction = actionHandleOf(spawnBattleEffect(unit, 0, EFFECT_KIND_GROW, 0, 1));
    holdStep(unit);
    if (unit->scaleX >= 1.0f && unit->scaleY >= 1.0f) {
        removeLinkedEffect(unit);
        setTranslucent(unit, 0);
        // Back to NONE, so that the next size act spawns its own effect.
        u->effectState = EFFECT_STATE_NONE;
        endAct(unit);
    }
}

} // namespace

int playSizeAct(Action* unit, int act)
{
    BattleUnit* u = getBattleUnit(unit);
    switch (act) {
    case ACT_TAKE_PARTNER_ALONG: takePartnerAlong(unit, u); return 1;
    case ACT_SHRINK_OUT: shrinkOut(unit, u); return 1;
    case ACT_GROW_IN: growIn(unit, u); return 1;
    default: return 0;
    }
}
