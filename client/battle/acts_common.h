// What the battle acts share: the target unit of the current record, the
// animation steps and the small steps of the act tables (ends, faces,
// waits, plays a motion once).
#pragma once

#include "base/action.h"
#include "battle/battle_units.h"

// The current target record, or null when the read index is off the list.
TargetRecord* currentRecord(BattleUnit* u);
// T: the unit standing at the current record's position, or null.
Action* targetUnit(BattleUnit* u);

// The act ends: the next queued act becomes current.
// The act in queue slot index, the end mark outside the queue.
int slotAct(const BattleUnit* u, int index);
void endAct(Action* unit);
// One animation step looping (returns what the step returned).
int loopStep(Action* unit);
// One animation step holding the last frame; 1 when the motion has played
// (or there is no such motion to play).
int holdStep(Action* unit);
// The hit cue a motion that cannot be played gives as it starts (no sound),
// for the motions that carry hit cues: attack (5) to throw (7).
enum { MOTION_MISSING_CUE = 10000, MOTION_MISSING_CUE_LAST = 7 };
// A loop step, left out while a condition stills the unit.
void animateUnit(Action* unit, const BattleUnit* u);
// Sets the motion and plays it once: a hold step, and the act ends when
// the motion has played; 1 when it ended.
int playMotionOnce(Action* unit, int motion);
// Restarts the current motion from its first frame.
void restartMotion(Action* unit);

// Faces a point or a unit (rate 0, the direction updated); nothing for a
// null unit.
void facePoint(Action* unit, float x, float y);
void faceUnit(Action* unit, Action* other);

// A unit's stand point becomes where it stands now (act 24's mark).
void markStandPointOf(Action* unit);

// Counts frames in frameCounter; at n the counter is 0 and the act ends
// (returns 1).
int waitFrames(Action* unit, BattleUnit* u, int n);

// The direction turned by d, wrapped into 0-7.
int turnDirection(int direction, int d);

// Translucency on or off: half alpha with the accelerated display, drawn on
// alternate frames without it.
void setTranslucent(Action* unit, int on);

// The bookkeeping acts that walk the target records (acts_records.cpp);
// 1 when it played the act.
int playRecordAct(Action* unit, int act);
