// The effect acts: a unit starts a battle effect linked to it and waits in
// act 157 until the effect has played; the effect-and-apply acts wait in act
// 198, which then shows and applies the unit's number while it fades in.
// Every linked effect goes through spawnLinkedEffect: an effect that cannot
// be made counts as played, so no wait outlives a failed allocation.
#include "battle/acts_effect.h"

#include "battle/acts_common.h"
#include "battle/acts_strike.h"
#include "battle/battle_acts.h"
#include "battle/battle_effects.h"
#include "battle/effect_marks.h"
#include "battle/unit_marks.h"
#include "gfx/display_device.h"

namespace {

enum {
    NO_KIND = -1,
    CAST_HOLD_OFFSET_Y = -32,
    CAST_HOLD_BIG_FLAG = 0x1000,    // the record's flag that asks for kind 3
    CAST_HOLD_BIG_KIND = 3,
    CAST_HOLD_KIND = 0,
    APPLY_FADE_STEP = 3,
    APPLY_HOLD_FRAMES = 60,
    APPLY_STATE_SHOWN = 3,          // effectState while the number holds
    APPLY_STATE_FADING = 4,         // effectState until the unit is opaque
};

struct ActKind {
    int act;
    int kind;
};

// The effect acts that wait in act 157.
const ActKind WaitingEffects[] = {
    {114, 1}, {115, 2}, {116, NO_KIND}, {117, 4}, {118, 5}, {119, 7}, {120, 8}, {121, 9},
    {122, 10}, {123, 11}, {124, 12}, {128, 13}, {129, 14}, {130, 15}, {131, 23}, {132, 24},
    {133, 25}, {134, 18}, {143, 6}, {145, 29}, {146, 16}, {147, 19}, {148, 20}, {149, 21},
    {153, 33}, {156, 34}, {211, 35},
};

// The effect-and-apply acts that wait in act 198.
const ActKind ApplyingEffects[] = {
    {174, 13}, {175, 1}, {176, 2}, {177, 23}, {178, 16}, {179, 19}, {180, 20}, {181, 21},
    {182, NO_KIND}, {183, 4}, {184, 5}, {185, 7}, {186, 8}, {187, 9}, {188, 10}, {189, 11},
    {190, 12}, {191, 24}, {192, 25}, {193, 14}, {194, 15}, {195, 6}, {196, 33}, {197, 34},
};

// 1 when act is in the table; *kind gets its effect kind.
template <int N>
int findKind(const ActKind (&table)[N], int act, int* kind)
{
    for (const ActKind& row : table) {
        if (row.act == act) {
            *kind = row.kind;
            return 1;
        }
    }
    return 0;
}

// Starts the effect of a waiting act (none for NO_KIND), then the wait act.
void startEffectThenWait(Action* a, BattleUnit* u, int kind, int waitAct)
{
    animateUnit(a, u);
    if (u->effectState == EFFECT_STATE_NONE && kind != NO_KIND)
        spawnLinkedEffect(a, 0, kind, 0);
    u->act = waitAct;
}

void waitEffect(Action* a, BattleUnit* u)
{
    animateUnit(a, u);
    if (u->effectState != EFFECT_STATE_DONE)
        return;
    u->effectState = EFFECT_STATE_NONE;
    a->frozen = 0;
    endAct(a);
}

void castHold(Action* a, BattleUnit* u)
{
    a->act = BATTLE_MOTION_ATTACK;
    holdStep(a);
    if (u->effectState == EFFECT_STATE_NONE) {
        const TargetRecord* r = currentRecord(u);
        int big = r != nullptr && (r->flags & CAST_HOLD_BIG_FLAG);
        spawnLinkedEffect(a, CAST_HOLD_OFFSET_Y, big ? CAST_HOLD_BIG_KIND : CAST_HOLD_KIND, 0);
        // Caster and target stand still until the wait ends.
        if (Action* t = targetUnit(u))
            t->frozen = 1;
        a->frozen = 1;
    }
    u->act = ACT_WAIT_EFFECT;
}

void fadeInStep(Action* a)
{
    a->flags &= ~ACT_FLAG_HIDDEN;
    int alpha = a->colourOverride[3];
    if (alpha + APPLY_FADE_STEP >= 255) {
        a->colourOverride[3] = 255;
        if (!isDirect3D())
            a->flags &= ~ACT_FLAG_ODD_FRAMES;
        setAttachedAlpha(a, 255, 0, 0, ACT_FLAG_HIDDEN | (isDirect3D() ? 0 : ACT_FLAG_ODD_FRAMES));
        return;
    }
    a->colourOverride[3] = (uint8_t)(alpha + APPLY_FADE_STEP);
    if (!isDirect3D())
        a->flags |= ACT_FLAG_ODD_FRAMES;
    setAttachedAlpha(a, -1, APPLY_FADE_STEP, isDirect3D() ? 0 : ACT_FLAG_ODD_FRAMES, ACT_FLAG_HIDDEN);
}

void applyAfterEffect(Action* a, BattleUnit* u)
{
    animateUnit(a, u);
    fadeInStep(a);
    switch (u->effectState) {
    case EFFECT_STATE_DONE: {
        a->frozen = 0;
        const TargetRecord* r = currentRecord(u);
        if (r != nullptr && r->position != TARGET_END_MARK && r->value == 0 && (r->flags & BLOW_ZERO_MARK)) {
            if (Action* t = targetUnit(u))
                popMark(t, BLOW_MARK_ZERO, 0, -20);
        } else if (u->popKind >= 0) {
            popUnitNumber(a, u->popValue, u->popKind);
        }
        applyPopValue(a, u->popValue, u->popKind);
        u->effectState = APPLY_STATE_SHOWN;
        break;
    }
    case APPLY_STATE_SHOWN:
        if (++u->frameCounter >= APPLY_HOLD_FRAMES)
            u->effectState = APPLY_STATE_FADING;
        break;
    case APPLY_STATE_FADING:
        if (a->colourOverride[3] == 255) {
            u->effectState = EFFECT_STATE_NONE;
            u->frameCounter = 0;
            endAct(a);
        }
        break;
    default: break;
    }
}

} // namespace

Action* heldEffectOf(Action* unit)
{
    Action* x = unit != nullptr ? actionFromHandle(unit->linkAction) : nullptr;
    return x != nullptr && getBattleUnit(x) == nullptr ? x : nullptr;
}

void removeHeldEffect(Action* unit)
{
    // A struck unit's link to its attacker is not an effect to remove.
    if (heldEffectOf(unit) != nullptr)
        removeUnitAttachment(&unit->linkAction);
}

int playEffectAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    int kind = NO_KIND;
    if (findKind(WaitingEffects, act, &kind)) {
        startEffectThenWait(a, u, kind, ACT_WAIT_EFFECT);
        return 1;
    }
    if (findKind(ApplyingEffects, act, &kind)) {
        startEffectThenWait(a, u, kind, ACT_APPLY_AFTER_EFFECT);
        return 1;
    }
    switch (act) {
    case ACT_WAIT_EFFECT: waitEffect(a, u); return 1;
    case ACT_CAST_HOLD: castHold(a, u); return 1;
    case ACT_APPLY_AFTER_EFFECT: applyAfterEffect(a, u); return 1;
    case 125:
    case 126:
    case ACT_EFFECT_NOWAIT_9:
        // Kinds 7, 8 and 9, not linked: nothing waits for them.
        animateUnit(a, u);
        if (u->effectState == EFFECT_STATE_NONE)
            spawnBattleEffect(a, 0, act - ACT_EFFECT_NOWAIT_7 + 7, 0, 0);
        endAct(a);
        return 1;
    default: return 0;
    }
}
