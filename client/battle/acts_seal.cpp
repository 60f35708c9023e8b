// The seal: a growing seal figure appears at the unit (act 150), the unit
// pulses in size a random number of times while a shrinking effect plays
// (act 151), and the seal figure shrinks away (act 152). The seal figure is
// held in ridePair; its grow and shrink state is the effect's gen1.
#include "battle/acts_effect.h"

#include "base/game_math.h"
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/battle_effects.h"
#include "battle/battle_mode.h"
#include "battle/unit_marks.h"
#include "sound/sound_effects.h"

#include <cmath>

namespace {

enum {
    SOUND_SEAL = 212,
    SOUND_PULSE = 213,
    PULSE_EFFECT_KIND = 20,
    PULSE_MOTION = BATTLE_MOTION_HIT,
    STILLING_CONDITIONS = 0x20 | 0x40,
    VANISHING_POP_VALUE = 1,
};

const float PULSE_STEP = 0.01f;
const float NORMAL_SCALE = 1.0f;
const float ENLARGED_SCALE = 1.3f;

// The pulse's state in the unit's Action: the scale it heads for and +1
// while it grows, -1 while it shrinks.
float& pulseTarget(Action* a)
{
    return a->genFloat[0];
}

float& pulseDirection(Action* a)
{
    return a->genFloat[1];
}

// A target scale in tenths (the targets are whole tenths; rounding keeps
// 0.3 from reading as 2 tenths).
int tenthsOf(float scale)
{
    return (int)std::lround(scale * 10.0f);
}

void setPulseTarget(Action* a, float target)
{
    pulseDirection(a) = target > a->scaleX ? 1.0f : -1.0f;
    pulseTarget(a) = target;
}

Action* sealFigure(BattleUnit* u)
{
    return actionFromHandle(u->ridePair);
}

void sealStart(Action* a, BattleUnit* u)
{
    animateUnit(a, u);
    if (sealFigure(u) == nullptr) {
        Action* e = spawnBattleEffect(a, 0, EFFECT_KIND_GROW_SHRINK, 0, 0);
        // No figure could be made: the seal goes on without it.
        if (e == nullptr) {
            endAct(a);
            return;
        }
        u->ridePair = actionHandleOf(e);
        playSe(SOUND_SEAL, a->x);
    }
    if (sealFigure(u)->gen1 == GROW_STATE_FULL)
        endAct(a);
}

void pulseStart(Action* a, BattleUnit* u)
{
    a->linkAction = actionHandleOf(spawnLinkedEffect(a, 0, PULSE_EFFECT_KIND, 0));
    playSe(SOUND_PULSE, a->x);
    const TargetRecord* r = currentRecord(u);
    int seed = (r != nullptr && r->position != TARGET_END_MARK ? r->position : 0) + u->position;
    seedBattleRandom(movieText, seed);
    setPulseTarget(a, (float)randomRange(1, 9) * 0.1f);
    seedBattleRandom(movieText, seed);
    u->attackKind = randomRange(5, 9);
    a->act = PULSE_MOTION;
    setTranslucent(a, 1);
    u->frameCounter = 0;
}

// The scale reached its target: count the pulse and choose the next target.
void pulseReached(Action* a, BattleUnit* u)
{
    int n = u->attackKind;
    u->frameCounter += 1;
    if (u->frameCounter < n - 1) {
        int tenths = tenthsOf(pulseTarget(a));
        if (pulseDirection(a) < 0)
            setPulseTarget(a, (float)randomRange(tenths, 9) * 0.1f);
        else
            setPulseTarget(a, (float)randomRange(1, tenths) * 0.1f);
        playSe(SOUND_PULSE, a->x);
    } else if (u->frameCounter == n - 1) {
        float last = u->popValue == VANISHING_POP_VALUE ? 0.0f
                     : (u->statusFlags & STATUS_ENLARGED) ? ENLARGED_SCALE
                                                           : NORMAL_SCALE;
        int growing = pulseDirection(a) > 0;
        if ((growing && last == 0.0f) || (!growing && last != 0.0f))
            playSe(SOUND_PULSE, a->x);
        setPulseTarget(a, last);
    }
}

void sealPulse(Action* a, BattleUnit* u)
{
    if (!(u->statusFlags & STILLING_CONDITIONS))
        holdStep(a);
    if (u->effectState == EFFECT_STATE_NONE) {
        pulseStart(a, u);
        return;
    }
    float target = pulseTarget(a);
    if (std::fabs(a->scaleX - target) <= PULSE_STEP) {
        a->scaleX = target;
        a->scaleY = target;
        pulseReached(a, u);
    } else {
        float step = a->scaleX < target ? PULSE_STEP : -PULSE_STEP;
        a->scaleX += step;
        a->scaleY += step;
    }
    if (u->frameCounter < u->attackKind + 1)
        return;
    removeHeldEffect(a);
    u->effectState = EFFECT_STATE_NONE;
    if (Action* seal = sealFigure(u))
        seal->gen1 = GROW_STATE_SHRINKING;
    u->frameCounter = 0;
    setTranslucent(a, 0);
    playSe(SOUND_SEAL, a->x);
    a->act = BATTLE_MOTION_STAND;
    endAct(a);
}

void sealEnd(Action* a, BattleUnit* u)
{
    animateUnit(a, u);
    Action* seal = sealFigure(u);
    // Without a seal figure there is nothing to wait for.
    if (seal == nullptr) {
        u->ridePair = 0;
        endAct(a);
        return;
    }
    if (seal->gen1 == GROW_STATE_GONE) {
        removeUnitAttachment(&u->ridePair);
        endAct(a);
    }
}

} // namespace

int playSealAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    case ACT_SEAL_START: sealStart(a, u); return 1;
    case ACT_SEAL_PULSE: sealPulse(a, u); return 1;
    case ACT_SEAL_END: sealEnd(a, u); return 1;
    default: return 0;
    }
}
