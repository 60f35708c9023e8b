#include "battle/effect_creators.h"

#include "base/stand_in_calls.h"

const int RingX[RING_POINTS] = {48, 44, 34, 18, 0, -18, -34, -44, -48, -44, -34, -18, 0, 18, 34, 44};
const int RingAY[RING_POINTS] = {0, 14, 26, 44, 47, 33, 26, 14, 0, -14, -26, -44, -47, -33, -26, -14};
const int RingBY[RING_POINTS] = {0, 14, 26, 44, 47, 44, 26, 14, 0, -14, -26, -44, -47, -44, -26, -14};
BackdropSwing BattleBackdropSwing;
const int BackdropGraphics[BACKDROP_ROWS][BACKDROP_STEPS] = {};

#define STAND_IN_CREATOR(name, ...)            \
    Action* name(__VA_ARGS__)                  \
    {                                          \
        noteStandInCall(#name);                \
        return nullptr;                        \
    }

// Stand-ins until the creators are built.
STAND_IN_CREATOR(spawnUnitOneShot, Action*, int)
STAND_IN_CREATOR(spawnEffectAt, int, int, int, int)
STAND_IN_CREATOR(spawnHitSpark, Action*, int, int)
STAND_IN_CREATOR(spawnUnitPuff, Action*, int)
STAND_IN_CREATOR(spawnPuffAt, float, float, int)
STAND_IN_CREATOR(spawnTrailPuff, float, float, int, int, int)
STAND_IN_CREATOR(spawnDebris, Action*, int)
STAND_IN_CREATOR(spawnRisingSpark, Action*)
STAND_IN_CREATOR(cloneAction, Action*)
STAND_IN_CREATOR(spawnUnitClone, Action*)
STAND_IN_CREATOR(makeRisingRingEmitter, Action*)
STAND_IN_CREATOR(makeSpiralFallEmitter, Action*)
STAND_IN_CREATOR(makeDissolveEmitter, Action*)

void drawBattleBackdrop(int row)
{
    noteStandInCall("drawBattleBackdrop");
    (void)row;
}
