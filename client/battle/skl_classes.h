// The technique classes of the SKL command, shared between the files that
// hold them (skl_spells.cpp, skl_status.cpp, skl_moves.cpp): each class's
// first-phase function reads the class's fields after the FP cost, pushes
// the acts and target records, and tells how the first phase ends.
#pragma once

#include "base/action.h"

enum SkillPhase0End {
    SKILL_END_M = 0,        // A resumes, the ride check, phase 1
    SKILL_END_R = 1,        // A resumes, phase 1
    SKILL_END_P2 = 2,       // A resumes, the ride check, phase 2
    SKILL_END_R2 = 3,       // A resumes, phase 2
    SKILL_END_NO_ACTOR = 4, // nothing pushed (no unit at A): cursor to the end, phase 1
};

// The first phase of one class; cls and level from the technique value.
typedef int (*SkillClassPlay)(Action* command, int cls, int level, int fpCost);

// Reads A's position code; with a unit there A becomes the actor (and the
// first actor) and is set up. Null when no unit stands there.
Action* readSkillActor(Action* command, int cls, int level, int fpCost);
// The own unit leaves the field with 221, any other with 50, 49.
void pushLeaveField(Action* command, Action* unit, int position);
// A unit's destination point: the midpoint of the home points of two positions.
void setMidpointDestination(Action* unit, int p, int q);
// 1 when T at position t is an extra-side target of the command's actor.
int extraSide(int t);
// Reads one position code of a list: the target's unit, its position in
// *position; null at code 255 (*listEnd 1), a missing unit or the text's
// end. listEnd may be null.
Action* readListTarget(Action* command, int* position, int* listEnd);
// The simple list: position, flags, value and three graphics with
// HIT_GRAPHICS for actor a; alsoIdleFor: a target at that position also
// gets act 0 (-1 none).
void runSimpleList(Action* command, Action* a, int alsoIdleFor);

// The class groups.
int playSkillClass4(Action* command, int cls, int level, int fpCost);
int playSkillClass12(Action* command, int cls, int level, int fpCost);
int playMultiTargetSpell(Action* command, int cls, int level, int fpCost);   // 19-31
int playStatusSpell(Action* command, int cls, int level, int fpCost);        // 32-49, 54-60, 64-68, 86
int playSelfEffect(Action* command, int cls, int level, int fpCost);         // 50-53, 88
int playHeal(Action* command, int cls, int level, int fpCost);               // 61-63, 83
int playSkillClass73(Action* command, int cls, int level, int fpCost);
int playSkillClass82(Action* command, int cls, int level, int fpCost);
int playNewUnits(Action* command, int cls, int level, int fpCost);           // 93
int playSkillClass97(Action* command, int cls, int level, int fpCost);
int playSkillClass98(Action* command, int cls, int level, int fpCost);
int playSealSpell(Action* command, int cls, int level, int fpCost);          // 99-104, 114
int playChargedAttack(Action* command, int cls, int level, int fpCost);      // 106, 111, 116
int playSkillClass107(Action* command, int cls, int level, int fpCost);
int playDrain(Action* command, int cls, int level, int fpCost);              // 108, 109
int playSkillClass112(Action* command, int cls, int level, int fpCost);
int playSkillClass117(Action* command, int cls, int level, int fpCost);
int playFieldSpell(Action* command, int cls, int level, int fpCost);         // 400-402

// Phase 2: waits for the listed answering units and releases the last.
void skillPhase2(Action* command);
