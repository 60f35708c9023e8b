// The acts that start battle effects and wait for them, apply a number once
// an effect has played, cast techniques (the aura, the technique's second
// animation and the full-screen element backdrop), show status icons and
// battlefield effects, and seal a unit in a pulsing effect. Each group's
// player returns 1 when it knew the act.
#pragma once

#include "base/action.h"

enum {
    // Effect acts: start the kind's effect, then wait for it in act 157.
    ACT_EFFECT_1 = 114,
    ACT_EFFECT_WAIT = 116,
    ACT_EFFECT_18 = 134,
    ACT_EFFECT_NOWAIT_7 = 125,
    ACT_EFFECT_NOWAIT_9 = 127,
    ACT_CAST_HOLD = 113,
    ACT_WAIT_EFFECT = 157,
    // Effect-and-apply acts 174-197: start the effect, then act 198.
    ACT_EFFECT_APPLY_13 = 174,
    ACT_EFFECT_APPLY_WAIT = 182,
    ACT_EFFECT_APPLY_34 = 197,
    ACT_APPLY_AFTER_EFFECT = 198,

    // Casting.
    ACT_DEBRIS_RAIN = 85,
    ACT_CHANNEL = 96,
    ACT_CAST = 135,
    ACT_ELEMENT_BURST = 137,
    ACT_CAST_AT_ALL = 210,
    // Icons, battlefield effects and linked figures.
    ACT_CLASS_MARK = 138,
    ACT_CLEAR_ICON_A = 139,
    ACT_CLASS_ICON_D = 140,
    ACT_CLEAR_ICON_D = 141,
    ACT_FIELD_EFFECT = 142,
    ACT_TOGGLE_ICON_B = 144,
    ACT_LINK_EFFECT_ON = 170,
    ACT_LINK_EFFECT_OFF = 171,
    ACT_SPARK_STREAM = 206,

    // Seal.
    ACT_SEAL_START = 150,
    ACT_SEAL_PULSE = 151,
    ACT_SEAL_END = 152,
};

// The effect acts, their waits (157, 113), 125-127 and 174-198
// (acts_effect.cpp).
int playEffectAct(Action* unit, int act);
// Casting 85, 96, 135, 137, 210 and the icon and field acts 138-142, 144,
// 170, 171, 206 (acts_cast.cpp).
int playCastAct(Action* unit, int act);
// The seal 150-152 (acts_seal.cpp).
int playSealAct(Action* unit, int act);

// The effect a unit holds in its linkAction (an aura, a glow), or null. The
// same link holds the attacker of a struck unit: a battle unit is never
// taken for the unit's effect.
Action* heldEffectOf(Action* unit);
// Removes the held effect and empties the link; a link to a unit is kept.
void removeHeldEffect(Action* unit);

// The backdrop row a casting unit's technique class draws (-1: none); act
// 210 has rows of its own for classes 400 and 401.
int backdropRowOfClass(int techniqueClass, int act);
