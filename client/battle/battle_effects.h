// Battle effects by kind: spawnBattleEffect makes the Actions of one of the
// 36 effect kinds at a battle unit (a flash, a glow, a magic circle, a burst
// of particles), with the graphic, draw layer, placement, translucency,
// lifetime and sound its row of the kind table gives. An effect made with
// link 1 sets the unit's effectState to 1 and, when it has played, to 2, so
// the unit's act can wait for it.
#pragma once

#include "base/action.h"

enum {
    BATTLE_EFFECT_KINDS = 36,
    EFFECT_KIND_TECHNIQUE_GLOW = 17,
    EFFECT_KIND_GROW_SHRINK = 22,
    EFFECT_KIND_RISING_RING = 23,
    EFFECT_KIND_SPIRAL_FALL = 29,
    EFFECT_KIND_UNIT_GRAPHIC = 30,
    EFFECT_KIND_PROJECTILE = 31,
    EFFECT_KIND_DISSOLVE = 32,
    EFFECT_RUN_PRIORITY = 2,
    EFFECT_LAYER = 204,
    EFFECT_STATE_NONE = 0,
    EFFECT_STATE_PLAYING = 1,
    EFFECT_STATE_DONE = 2,
};

// Kind 22's states, kept in its gen1 field (act stays the motion 0).
enum {
    GROW_STATE_GROWING = 0,
    GROW_STATE_FULL = 1,
    GROW_STATE_SHRINKING = 2,
    GROW_STATE_GONE = 3,
};

// Drawing words of effects: the Action flags of "translucent", "odd-frame
// translucent" and "flickering" for the current display (half alpha with
// Direct3D, every other frame without it). Flickering draws once.
int translucentFlag(void);
int oddFrameTranslucentFlag(void);
int flickeringFlag(void);
// The common start of an effect Action: paused by hit-stop, unshaded,
// animation speed 100, direction 0.
void setEffectDefaults(Action* act);

// The end of an effect linked to its unit: the unit's effectState becomes 2
// unless it is 0 or the unit is gone.
void finishLinkedEffect(Action* effect);

// The size step 0-3 of a technique level: 0-2 give 3, 3-5 give 2, 6-8 give 1,
// 9 gives 0; any level outside 0-9 gives 0 (the base graphic).
int effectTier(int level);

// Makes the effect kind 0-35 at the unit: y offset added by the placements
// that take it, blend 0 none, 1 or 2 extra translucency, link 0 or 1. The
// created Action (the emitter of kinds 23, 29, 32), or null when nothing was
// made; a failure leaves the unit's effectState untouched.
Action* spawnBattleEffect(Action* unit, int offsetY, int kind, int blend, int link);
// spawnBattleEffect with link 1 for an act that waits for the effect's end:
// when nothing can be made the unit's effectState becomes 2 at once, as if the
// effect had played, so the act never waits for an end that cannot come.
Action* spawnLinkedEffect(Action* unit, int offsetY, int kind, int blend);
