// The attack act builder: turns the attack records of one SKL command into
// the scripts the combatants play, acts appended to each unit's act queue
// and target records appended to the attacker's and the defenders' target
// lists. The acts themselves are played by the act interpreter.
#pragma once

#include "base/action.h"

// HitFlags: the flags word of every attack or effect record of the movie
// text, kept in the target records and read by the acts.
enum {
    HIT_STRUCK = 0x1,               // the target is hit (reaction act 26)
    HIT_STRUCK_HARD = 0x2,          // the target is hit (reaction act 160)
    HIT_CLASS5_CLEARED = 0x4,       // cleared from class 5's first record
    HIT_NO_REACTION = 0x8,          // no hit reaction; returns even at value 0
    HIT_NO_RUN = 0x10,              // the attacker does not run to the target
    HIT_DOWN = 0x20,                // the target ends down
    HIT_REMOVES = 0x40,             // the hit removes a unit from the field
    HIT_GUARD = 0x100,              // no hit reaction; adds act 74
    HIT_PROTECTED = 0x200,          // a protector steps in; its position follows
    HIT_NO_RUN_2 = 0x1000,          // as HIT_NO_RUN
    HIT_STRUCK_BACK = 0x2000,       // the attacker takes the hit instead
    HIT_SPECIAL_120 = 0x4000,       // target reaction act 120
    HIT_SPECIAL_121 = 0x8000,       // target reaction act 121
    HIT_ANY_SPECIAL = 0xE000,
    HIT_ANSWERS = 0x10000,          // techniques: the target answers
    HIT_VARIANT = 0x80000,          // class 72/113: sound 257; class 260: a second target
    HIT_GRAPHICS = 0x800000,        // three graphics follow; three more records
    HIT_SECOND_STAYS = 0x10000000,  // class 260: the second target does not return
    HIT_NO_STAGGER = 0x20000000,    // attack kinds 1-3: no 160/26 reaction, no return
};

// Codes of the target-record list the builder writes.
enum {
    ATTACK_NO_TARGET = -1,          // findNextAttackTarget found none
};

// Builds the acts of the attack records at the command's parseCursor (the
// SKL handler has read its own fields). techniqueClass and level are the
// technique's class and level digit, fpCost the SKL's second value; the
// four positions are the parse state's actorPos, firstActorPos, targetPos
// and a scratch protector position, written as the records are read. The
// loop ends at attacker code 255, at a position without a unit and at the
// end of the text; what was pushed stays.
void buildAttackActs(Action* command, int techniqueClass, int level, int fpCost, int* actorPos,
                     int* firstActorPos, int* targetPos, int* protectorPos);

// Only when flags have HIT_GRAPHICS: appends to unit's target list
// (target, flags, graphic1, graphic2), (target, flags, graphic3, 0) and a
// copy of the record that was last in the list before these two. A null
// unit is ignored.
void applyExtraTargets(Action* unit, int target, int flags, int graphic1, int graphic2, int graphic3);

// Looks ahead from the command's parseCursor without consuming anything:
// the target of the first following attack record whose attacker is
// position, as long as the records keep HIT_NO_RUN or HIT_NO_RUN_2; -1 at
// attacker code 255, at a record without those flags or at the text's end.
int findNextAttackTarget(Action* command, int position);
