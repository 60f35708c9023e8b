/*
 * Plays one technique command over several calls, one phase per call. Phase 0 reads the technique
 * value and FP cost, lets the function classPlay picks for the class push acts and target records,
 * then moves the cursor, resumes the actor and sets the next phase. Phase 1 waits for the units to
 * settle, turns them and ends the command, while phase 2 is left to skillPhase2. The phases share
 * battleParse, so the class and actor positions stored in phase 0 must still stand when phase 1
 * runs. Fields are read strictly in text order.
 */
#include "battle/skl_command.h"

#include "base/system_log.h"
#include "battle/attack_builder.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"
#include "battle/skl_classes.h"
#include "gfx/display_device.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

int techniqueClassOf(int techniqueValue)
{
    // Integer division drops the last two digits: 10503 gives class 105 here and level 3 in
    // techniqueLevelOf. The tens digit reaches neither, so 10513 gives the same pair.
    return techniqueValue / 100;
}

int techniqueLevelOf(int techniqueValue)
{
    return techniqueValue % 10;
}

int effectTierOf(int level)
{
    // Levels 0-2 give tier 3, 3-5 give 2, 6-8 give 1; level 9 and anything outside 0-9 give 0.
    static const int tiers[10] = {3, 3, 3, 2, 2, 2, 1, 1, 1, 0};
    return (level >= 0 && level < 10) ? tiers[level] : 0;
}

// This one test picks the handler in classPlay, allows the ride check in skillEndRunsRides and
// makes skillPhase1 turn the first actor, so adding a class here changes all three.
int isAttackClass(int c)
{
    switch (c) {
    case 0: case 1: case 3: case 5: case 6: case 72: case 84: case 85: case 87: case 105: case 110:
    case 113: case 262: case 266:
        return 1;
    default:
        return (c >= 75 && c <= 81) || (c >= 94 && c <= 96) || (c >= 257 && c <= 260);
    }
}

int isExtraSideTarget(int actorPos, int targetPos)
{
    // An actor at 20 has its extra side at 0-9, one at 21 at 10 and up; from any other actor
    // position the answer is 0.
    return (actorPos == 20 && targetPos >= 0 && targetPos < 10) || (actorPos == 21 && targetPos >= 10);
}

void setUpActor(Action* actor, int techniqueClass, int level, int fpCost)
{
    BattleUnit* u = getBattleUnit(actor);
    if (u == nullptr)
        return;
    u->unitTechniqueClass = techniqueClass;
    u->unitTechniqueLevel = level;
    u->fpCost = fpCost;
}

// Unlike setUpActor this leaves the target's fpCost as it was.
void setUpTarget(Action* target, int techniqueClass, int level)
{
    BattleUnit* u = getBattleUnit(target);
    if (u == nullptr)
        return;
    u->unitTechniqueClass = techniqueClass;
    u->unitTechniqueLevel = level;
}

// Plays a target list for the actor in battleParse.actorPos, which must be set first, and returns
// how many listed targets had a unit. Hit records go to the actor, while reaction acts go to each
// target's own queue, in the order they are to be played.
int runFullList(Action* command, int variant, FullListStep afterIdle)
{
    Action* a = getActiveUnit(battleParse.actorPos);
    int played = 0;
    // The list also ends at the end of the text, where the readers give 0.
    while (!commandTextEnded(command)) {
        int code = readCommandNumber(command);
        if (code == POSITION_CODE_LIST_END)
            break;
        int tPos = mapPositionCode(code);
        Action* t = getActiveUnit(tPos);
        if (t == nullptr)
            continue; // only the position code is consumed
        int flags = readCommandNumber(command);
        int value = readCommandNumber(command);
        int g[3] = {0, 0, 0};
        // The three graphics stand in the text only with this flag; reading them without it would
        // swallow the next target's fields.
        if (flags & HIT_GRAPHICS)
            for (int& v : g)
                v = readCommandNumber(command);
        battleParse.targetPos = tPos;
        battleParse.hitFlags = flags;
        pushTarget2(a, tPos, flags, value, g[0]);
        applyExtraTargets(a, tPos, flags, g[0], g[1], g[2]);
        pushAct(command, t, 0);
        if (afterIdle != nullptr)
            afterIdle(command, a, t);

        // The plain variant ignores HIT_NO_STAGGER.
        bool noStagger = (variant != FULL_LIST_PLAIN) && (flags & HIT_NO_STAGGER);
        if (!(flags & (HIT_NO_REACTION | HIT_GUARD))) {
            if (flags & HIT_REMOVES) {
                pushAct(command, t, 32);
                if (tPos == OwnBattlePosition)
                    pushAct(command, t, 221);
                else {
                    pushAct(command, t, 50);
                    pushAct(command, t, 49);
                }
            } else if (value != 0 && (flags & (HIT_STRUCK | HIT_STRUCK_HARD))) {
                // The first match wins, so a special hit outranks being struck back, and the
                // ordinary stagger comes last.
                if (flags & HIT_SPECIAL_121)
                    pushAct(command, t, 121);
                else if (flags & HIT_SPECIAL_120)
                    pushAct(command, t, 120);
                else if (flags & HIT_STRUCK_BACK)
                    pushAct(command, t, 119);
                else if (noStagger)
                    ;
                else if (variant == FULL_LIST_CLASS_95 && !(flags & HIT_DOWN))
                    pushAct(command, t, 28);
                else
                    pushAct(command, t, (flags & HIT_STRUCK_HARD) ? 160 : 26);
            }
        }
        // For an attack list, value 50 with only HIT_STRUCK queues 0, 26, 11; with only HIT_GUARD
        // it queues 0, 11, 74. Value 0 with only HIT_STRUCK queues just 0. Acts 119, 120 and 121
        // are not followed by 11.
        bool returns = (value != 0 || (flags & (HIT_NO_REACTION | HIT_GUARD))) &&
                       !(flags & (HIT_STRUCK_BACK | HIT_SPECIAL_120 | HIT_SPECIAL_121)) && !noStagger;
        if (variant == FULL_LIST_CLASS_95) {
            // Class 95 queues 11 only for a target that also goes down, so there 44 follows it.
            if (returns && (flags & HIT_DOWN))
                pushAct(command, t, 11);
        } else if (returns) {
            pushAct(command, t, 11);
            if (flags & HIT_GUARD)
                pushAct(command, t, 74);
        }
        if (flags & HIT_DOWN)
            pushAct(command, t, 44);
        played += 1;
    }
    return played;
}

// skillPhase0 asks this only when a class ended with SKILL_END_NO_ACTOR; the other endings settle
// the ride check by themselves.
int skillEndRunsRides(int c)
{
    if (isAttackClass(c) || c == 73 || c == 4 || c == 68 || c == 82 || c == 86 || c == 97 || c == 98)
        return 1;
    return (c >= 19 && c <= 49) || (c >= 54 && c <= 67) || c == 83 || c == 106 || c == 111 || c == 116;
}

SkillClassLog SkillClassesLogged;

void resetSkillClassLog(void)
{
    // Clearing the flags lets each unknown class be logged once more.
    memset(&SkillClassesLogged, 0, sizeof SkillClassesLogged);
}

// The position code is consumed even when no unit stands there, but battleParse is changed only
// when one does, so the -1 set by skillPhase0 otherwise remains.
Action* readSkillActor(Action* command, int cls, int level, int fpCost)
{
    int aPos = mapPositionCode(readCommandNumber(command));
    Action* a = getActiveUnit(aPos);
    if (a == nullptr)
        return nullptr;
    battleParse.actorPos = battleParse.firstActorPos = aPos;
    setUpActor(a, cls, level, fpCost);
    return a;
}

void pushLeaveField(Action* command, Action* unit, int position)
{
    if (position == OwnBattlePosition) {
        pushAct(command, unit, 221);
    } else {
        pushAct(command, unit, 50);
        pushAct(command, unit, 49);
    }
}

void setMidpointDestination(Action* unit, int p, int q)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    // Positions go through PositionSlotMap to a table row, whose columns 2 and 3 are the home
    // point; p and q must be valid indexes of that map. Home x values 100 and 301 give 200, as the
    // division drops the half.
    const int* a = BattlePositionTable[PositionSlotMap[p]];
    const int* b = BattlePositionTable[PositionSlotMap[q]];
    u->pointX = (a[2] + b[2]) / 2;
    u->pointY = (a[3] + b[3]) / 2;
}

int extraSide(int t)
{
    return isExtraSideTarget(battleParse.actorPos, t);
}

// The null results can be told apart: the end code sets *listEnd to 1, the end of the text leaves
// it 0 with *position at -1, and a missing unit leaves its mapped position in *position.
Action* readListTarget(Action* command, int* position, int* listEnd)
{
    if (listEnd != nullptr)
        *listEnd = 0;
    *position = -1;
    // Every list also ends at the end of the text.
    if (commandTextEnded(command))
        return nullptr;
    int code = readCommandNumber(command);
    if (code == POSITION_CODE_LIST_END) {
        if (listEnd != nullptr)
            *listEnd = 1;
        return nullptr;
    }
    *position = mapPositionCode(code);
    return getActiveUnit(*position);
}

// Unlike runFullList, this stops at the first target without a unit and leaves the rest of the
// list unread. It takes class and level from battleParse, which skillPhase0 fills before the class
// function runs.
void runSimpleList(Action* command, Action* a, int alsoIdleFor)
{
    const int cls = battleParse.techniqueClass;
    const int level = battleParse.techniqueLevel;
    for (;;) {
        int tPos = -1;
        Action* t = readListTarget(command, &tPos, nullptr);
        if (t == nullptr)
            break;
        int flags = readCommandNumber(command);
        int value = readCommandNumber(command);
        int g[3] = {0, 0, 0};
        if (flags & HIT_GRAPHICS)
            for (int& v : g)
                v = readCommandNumber(command);
        battleParse.targetPos = tPos;
        battleParse.hitFlags = flags;
        pushTarget2(a, tPos, flags, value, g[0]);
        applyExtraTargets(a, tPos, flags, g[0], g[1], g[2]);
        // Targets here get no act 0 of their own, except the one at the position the caller names.
        if (alsoIdleFor >= 0 && tPos == alsoIdleFor)
            pushAct(command, t, 0);
        setUpTarget(t, cls, level);
        if (!(flags & (HIT_NO_REACTION | HIT_GUARD))) {
            if (flags & HIT_REMOVES) {
                pushAct(command, t, 32);
                pushLeaveField(command, t, tPos);
            } else if (value != 0 && (flags & (HIT_STRUCK | HIT_STRUCK_HARD))) {
                pushAct(command, t, (flags & HIT_STRUCK_HARD) ? 160 : 26);
            }
        }
        // Value 30 with only HIT_STRUCK_HARD queues 160, 11; a guarded hit queues 11, 74 whatever
        // its value.
        if (value != 0 || (flags & (HIT_NO_REACTION | HIT_GUARD))) {
            pushAct(command, t, 11);
            if (flags & HIT_GUARD)
                pushAct(command, t, 74);
        }
        // HIT_ANSWERS holds back act 44 here, a flag runFullList does not look at.
        if ((flags & HIT_DOWN) && !(flags & HIT_ANSWERS))
            pushAct(command, t, 44);
    }
}

namespace {

// The end of phase 0 of the attack classes: the cursor stands behind the
// command's fields by the grammar (a list that stopped at a missing unit
// left fields unread), then the ride check, then the wait.
// Attack kinds 1-3: the actor runs its attack motion against a full list.
int playAttackKind(Action* command, int cls, int level, int fpCost, int kind)
{
    // Cleared before the lookup, so a missing actor leaves no first actor for phase 1 to turn.
    battleParse.firstActorPos = -1;
    int aPos = mapPositionCode(readCommandNumber(command));
    Action* a = getActiveUnit(aPos);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    battleParse.actorPos = battleParse.firstActorPos = aPos;
    setUpActor(a, cls, level, fpCost);
    getBattleUnit(a)->attackKind = kind;
    pushAct(command, a, 38);
    // Act 147 is queued for every class but 94 and 96. Class 105 also switches on the afterimage,
    // which skillPhase1 switches off again unless the actor went down.
    if (cls == 105) {
        pushAct(command, a, 147);
        getBattleUnit(a)->afterimageOn = 1;
    } else if (cls == 258) {
        pushAct(command, a, 147);
        BattleUnit* u = getBattleUnit(a);
        // The destination is the midpoint of table rows 15 and 5, taken directly without
        // PositionSlotMap. It is set before the acts 8, 6 and 10 are queued.
        u->pointX = (BattlePositionTable[15][2] + BattlePositionTable[5][2]) / 2;
        u->pointY = (BattlePositionTable[15][3] + BattlePositionTable[5][3]) / 2;
        pushAct(command, a, 8);
        pushAct(command, a, 6);
        pushAct(command, a, 10);
    } else if (cls != 94 && cls != 96) {
        pushAct(command, a, 147);
    }
    pushAct(command, a, 53);
    pushAct(command, a, 24);
    // Kind 3 takes act 18 in place of 15, and kind 2 follows 15 with 41 and 23.
    if (kind == 3) {
        pushAct(command, a, 18);
    } else {
        pushAct(command, a, 15);
        if (kind == 2) {
            pushAct(command, a, 41);
            pushAct(command, a, 23);
        }
    }
    runFullList(command, cls == 95 ? FULL_LIST_CLASS_95 : FULL_LIST_ATTACK, nullptr);
    return SKILL_END_M;
}

// The attack classes: the attack kind chooses the attack records, the
// attack list or nothing more.
int playAttackClass(Action* command, int cls, int level, int fpCost)
{
    int kind = readCommandNumber(command);
    // Classes 72 and 113 go to the builder whatever their kind, but the kind field is read first
    // in any case, so the cursor stands right for it.
    if (kind == 0 || cls == 72 || cls == 113) {
        int protector = -1;
        battleParse.firstActorPos = -1; // no F until the builder reads an attacker
        buildAttackActs(command, cls, level, fpCost, &battleParse.actorPos, &battleParse.firstActorPos,
                        &battleParse.targetPos, &protector);
        resumeCurrentAct(getActiveUnit(battleParse.firstActorPos));
        return SKILL_END_NO_ACTOR; // F resumed above; the cursor, the ride check, phase 1
    }
    if (kind >= 1 && kind <= 3)
        return playAttackKind(command, cls, level, fpCost, kind);
    // Any other kind pushes nothing; skillPhase0 moves the cursor past the fields left unread.
    return SKILL_END_NO_ACTOR;
}

bool inRange(int c, int lo, int hi)
{
    return c >= lo && c <= hi;
}

// Maps a class to its first-phase function, null when it has none. No class meets two of these
// tests, so their order does not matter; a new range must keep it so.
SkillClassPlay classPlay(int c)
{
    if (isAttackClass(c))
        return playAttackClass;
    if (inRange(c, 19, 31))
        return playMultiTargetSpell;
    if (inRange(c, 32, 49) || inRange(c, 54, 60) || inRange(c, 64, 68) || c == 86)
        return playStatusSpell;
    if (inRange(c, 50, 53) || c == 88)
        return playSelfEffect;
    if (inRange(c, 61, 63) || c == 83)
        return playHeal;
    if (inRange(c, 99, 104) || c == 114)
        return playSealSpell;
    if (c == 106 || c == 111 || c == 116)
        return playChargedAttack;
    if (c == 108 || c == 109)
        return playDrain;
    if (inRange(c, 400, 402))
        return playFieldSpell;
    switch (c) {
    case 4: return playSkillClass4;
    case 12: return playSkillClass12;
    case 73: return playSkillClass73;
    case 82: return playSkillClass82;
    case 93: return playNewUnits;
    case 97: return playSkillClass97;
    case 98: return playSkillClass98;
    case 107: return playSkillClass107;
    case 112: return playSkillClass112;
    case 117: return playSkillClass117;
    default: return nullptr;
    }
}

// A class without a handler: its fields cannot be known, so the command
// ends at once (the movie goes on with the next command) and the class is
// logged once per battle.
void endUnknownClass(Action* command, int cls)
{
    // Classes outside the table share the one slot behind it, so only the first of them is logged
    // until the log is reset. The array therefore needs SKILL_CLASS_LOG_SLOTS + 1 entries.
    int slot = (cls >= 0 && cls < SKILL_CLASS_LOG_SLOTS) ? cls : SKILL_CLASS_LOG_SLOTS;
    if (!SkillClassesLogged.logged[slot]) {
        SkillClassesLogged.logged[slot] = 1;
        char line[64];
        snprintf(line, sizeof line, "battle: technique class %d has no handler, command ended", cls);
        writeSystemLog(line);
    }
    endBattleCommand(command);
}

void skillPhase0(Action* command, BattleCommand* c)
{
    int value = readCommandNumber(command);
    int fpCost = readCommandNumber(command);
    int cls = techniqueClassOf(value);
    int level = techniqueLevelOf(value);
    battleParse.techniqueClass = cls;
    battleParse.techniqueLevel = level;
    // Both positions are cleared for each command, so that an actor left from an earlier one is
    // not resumed or turned.
    battleParse.actorPos = -1;
    battleParse.firstActorPos = -1;
    SkillClassPlay play = classPlay(cls);
    if (play == nullptr) {
        endUnknownClass(command, cls);
        return;
    }
    int end = play(command, cls, level, fpCost);
    // The cursor stands behind the command's fields by the grammar: a list
    // that stopped at a missing unit leaves fields unread.
    c->parseCursor = commandOwnFieldsEnd(command);
    if (end != SKILL_END_NO_ACTOR)
        resumeCurrentAct(getActiveUnit(battleParse.actorPos));
    // The ride check comes after the cursor has been set behind this command's fields. An attack
    // class ending with SKILL_END_NO_ACTOR still gets it, since skillEndRunsRides answers 1 for
    // it.
    if (end == SKILL_END_M || end == SKILL_END_P2 || (end == SKILL_END_NO_ACTOR && skillEndRunsRides(cls)))
        applyFollowingRides(command);
    c->phase = (end == SKILL_END_P2 || end == SKILL_END_R2) ? 2 : 1;
}

// Turns the unit at a position when it stands there.
void turnUnitAt(int position)
{
    Action* u = getActiveUnit(position);
    if (u != nullptr)
        faceFromStart(u);
}

void skillPhase1(Action* command)
{
    const int cls = battleParse.techniqueClass;
    // Returning here keeps the phase at 1, so the wait is repeated on the next call. Class 68
    // alone passes 1 to the check.
    if (!areUnitsSettled(command, cls == 68 ? 1 : 0))
        return;
    Action* a = getActiveUnit(battleParse.actorPos);
    BattleUnit* ua = getBattleUnit(a);
    if (isAttackClass(cls) || cls == 73 || cls == 112) {
        // The first actor (A for 112) turns unless it went down.
        Action* f = cls == 112 ? a : getActiveUnit(battleParse.firstActorPos);
        BattleUnit* u = getBattleUnit(f);
        if (u != nullptr && !(u->statusFlags & STATUS_DOWN)) {
            if (cls == 105 || cls == 112)
                u->afterimageOn = 0;
            faceFromStart(f);
        }
    } else if (cls == 98 && battleParse.subKind == 7) {
        // Every unit of A's target list that is not leaving or gone turns.
        for (int i = 0; ua != nullptr && i < ua->targetCount && i < MAX_TARGET_RECORDS; ++i) {
            int p = ua->targets[i].position;
            if (p == -1)
                break;
            Action* t = getActiveUnit(p);
            BattleUnit* ut = getBattleUnit(t);
            // Act 10 is tested on the Action and act 32 on its BattleUnit, two separate fields.
            if (ut != nullptr && t->act != 10 && ut->act != 32)
                faceFromStart(t);
        }
    } else if (!(cls >= 19 && cls <= 31) && !(cls >= 400 && cls <= 402)) {
        turnUnitAt(battleParse.actorPos);
    }
    endBattleCommand(command);
    // The charged attack classes show their actor again: the hidden flag goes, along with half
    // alpha under Direct3D or the odd-frames flag otherwise.
    if ((cls == 106 || cls == 111 || cls == 116) && a != nullptr) {
        a->cue = 0;
        a->flags &= ~(int)ACT_FLAG_HIDDEN;
        a->flags &= isDirect3D() ? ~(int)ACT_FLAG_HALF_ALPHA : ~(int)ACT_FLAG_ODD_FRAMES;
    }
}

} // namespace

// A phase set during a call is acted on at the next one. A phase outside 0-2 ends the command, so
// it cannot hang there.
void handleSkillCommand(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase == 0)
        skillPhase0(command, c);
    else if (c->phase == 1)
        skillPhase1(command);
    else if (c->phase == 2)
        skillPhase2(command);
    else
        endBattleCommand(command);
}
