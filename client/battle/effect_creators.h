// Effect Actions the battle makes directly: one-shot animations on a unit or
// at a point (hit sparks, dust and trail puffs), debris, the particle
// emitters behind effect kinds 23, 29 and 32, rising sparks, after-images,
// copies of units that play acts, and the full-screen backdrop of channelled
// techniques. Every creator returns its Action, or null when none can be
// allocated (then nothing is made).
#pragma once

#include "base/action.h"

enum {
    RING_POINTS = 16,
    AFTERIMAGE_FRAMES = 12,
    BACKDROP_ROWS = 6,
    BACKDROP_STEPS = 16,
};

// The two rings of 16 offsets around a point.
extern const int RingX[RING_POINTS];
extern const int RingAY[RING_POINTS];
extern const int RingBY[RING_POINTS];

// The backdrop's swing step, kept from call to call and battle to battle.
struct BackdropSwing {
    int step;       // 0-15
    int falling;    // 1 while the step shrinks
};
extern BackdropSwing BattleBackdropSwing;
// The backdrop's graphic of a row at a swing step (0 outside the table).
int backdropGraphicAt(int row, int step);

Action* spawnUnitOneShot(Action* unit, int graphic);
Action* spawnEffectAt(int x, int y, int graphic, int direction);
Action* spawnHitSpark(Action* unit, int graphic, int direction);
Action* spawnUnitPuff(Action* unit, int graphic);
Action* spawnPuffAt(float x, float y, int graphic);
Action* spawnTrailPuff(float x, float y, int graphic, int sorted, int layer);
Action* spawnDebris(Action* unit, int graphic);
Action* spawnRisingSpark(Action* unit);
// A full copy of an Action and its battle-unit work area (handles copied as
// they are), run priority 2; null when the source has no work area or none
// can be allocated.
Action* cloneAction(Action* source);
Action* spawnUnitClone(Action* unit);
// One frame of the full-screen pattern of a row 0-5 (others draw nothing).
void drawBattleBackdrop(int row);

// The emitters behind effect kinds 23 (rising ring), 29 (spiral fall) and
// 32 (dissolve), made invisible at the unit's figure centre; the spawner
// calls them.
Action* makeRisingRingEmitter(Action* unit);
Action* makeSpiralFallEmitter(Action* unit);
Action* makeDissolveEmitter(Action* unit);
