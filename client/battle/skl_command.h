// The SKL command: one technique of the movie text. Its technique value
// selects a technique class, the class decides which fields follow and
// which acts and target records the actor and its targets get. This file
// holds the command's frames, the class dispatch, the attack classes and
// the pieces the technique classes share (actor and target set-up, the
// full and simple target lists); the other classes are in skl_spells.cpp,
// skl_status.cpp and skl_moves.cpp.
#pragma once

#include "base/action.h"

#include <cstdint>

// The SKL tag handler (one frame of the command).
void handleSkillCommand(Action* command);

// techniqueClass and techniqueLevel of a technique value.
int techniqueClassOf(int techniqueValue);
int techniqueLevelOf(int techniqueValue);
// The effect tier of a level digit: 3, 3, 3, 2, 2, 2, 1, 1, 1, 0 for digits
// 0-9 (0 outside).
int effectTierOf(int level);
// 1 when the attack classes (kind 0 and classes 72 and 113 build with
// buildAttackActs) handle techniqueClass.
int isAttackClass(int techniqueClass);
// 1 for an extra-side target: the actor at 20 and the target below 10, or
// the actor at 21 and the target at 10 or above.
int isExtraSideTarget(int actorPos, int targetPos);

// The actor's set-up: unitTechniqueClass, unitTechniqueLevel and fpCost.
void setUpActor(Action* actor, int techniqueClass, int level, int fpCost);
// The target's set-up: unitTechniqueClass and unitTechniqueLevel.
void setUpTarget(Action* target, int techniqueClass, int level);

// The rules of one full target list.
enum {
    FULL_LIST_PLAIN = 0,            // the list as every class reads it
    FULL_LIST_ATTACK = 1,           // attack kinds 1-3: HIT_NO_STAGGER suppresses 160/26 and the return
    FULL_LIST_CLASS_95 = 2,         // attack kinds 1-3 of class 95
    FULL_LIST_NO_STAGGER = 3,       // class 4: HIT_NO_STAGGER suppresses 160/26 and the return
};
// Called after T: 0 of each record (class 116 adds its own acts there).
typedef void (*FullListStep)(Action* command, Action* actor, Action* target);
// The full list (skip) of the actor at battleParse.actorPos, read at the
// command's parseCursor: records of position, flags, value and three
// graphics with HIT_GRAPHICS, until code 255 or the text's end; a position
// without a unit consumes only its code. Sets battleParse.targetPos and
// hitFlags as it goes. Returns the number of records played.
int runFullList(Action* command, int variant, FullListStep afterIdle);

// The ride check after a command (tags_ride.cpp): the RID tags of a pair
// with a unit down that follow the command's own fields are played by it:
// the pair's unit dismounts into two prepared units. It reads on from the
// command's own end by the grammar and stops at the first other tag, at a
// rider position without a unit, or at the end of the text.
void applyFollowingRides(Action* command);

// 1 when the first phase of techniqueClass ends with the ride check (its
// ends M, M+ and P2), also when it found no unit at its actor.
int skillEndRunsRides(int techniqueClass);

// Technique classes without a handler end their command at once; each is
// written to the system log once per battle (classes past the table share
// the last slot).
enum { SKILL_CLASS_LOG_SLOTS = 403 };
struct SkillClassLog {
    uint8_t logged[SKILL_CLASS_LOG_SLOTS + 1];
};
extern SkillClassLog SkillClassesLogged;
void resetSkillClassLog(void);
