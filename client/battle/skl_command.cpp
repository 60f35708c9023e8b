#include "battle/skl_command.h"

#include "base/stand_in_calls.h"
#include "battle/attack_builder.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"

#include <cstdint>

int techniqueClassOf(int techniqueValue)
{
    return techniqueValue / 100;
}

int techniqueLevelOf(int techniqueValue)
{
    return techniqueValue % 10;
}

int effectTierOf(int level)
{
    static const int tiers[10] = {3, 3, 3, 2, 2, 2, 1, 1, 1, 0};
    return (level >= 0 && level < 10) ? tiers[level] : 0;
}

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

void setUpTarget(Action* target, int techniqueClass, int level)
{
    BattleUnit* u = getBattleUnit(target);
    if (u == nullptr)
        return;
    u->unitTechniqueClass = techniqueClass;
    u->unitTechniqueLevel = level;
}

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
        bool returns = (value != 0 || (flags & (HIT_NO_REACTION | HIT_GUARD))) &&
                       !(flags & (HIT_STRUCK_BACK | HIT_SPECIAL_120 | HIT_SPECIAL_121)) && !noStagger;
        if (variant == FULL_LIST_CLASS_95) {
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

void applyFollowingRides(Action* command)
{
    (void)command;
    noteStandInCall("applyFollowingRides");
}

int skillFieldsEnd(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return 0;
    const int size = (int)sizeof movieText;
    int at = c->tagCursor;
    int cls = techniqueClassOf(readNumberAt(&at));
    readNumberAt(&at);
    if (!isAttackClass(cls))
        return c->parseCursor;
    int kind = readNumberAt(&at);
    uint8_t counts[BATTLE_GRAMMAR_POSITIONS] = {};
    if (kind == 0 || cls == 72 || cls == 113) {
        collectAttackPositions(movieText, size, cls, &at, counts);
    } else if (kind >= 1 && kind <= 3) {
        // The attacker, then records of position, flags, value and graphics.
        readNumberAt(&at);
        while (!battleTextEnded(movieText, size, at)) {
            if (readNumberAt(&at) == POSITION_CODE_LIST_END)
                break;
            int flags = readNumberAt(&at);
            readNumberAt(&at);
            if (flags & HIT_GRAPHICS)
                for (int i = 0; i < 3; ++i)
                    readNumberAt(&at);
        }
    }
    return at;
}

namespace {

// The end of phase 0 of the attack classes: the cursor stands behind the
// command's fields by the grammar (a list that stopped at a missing unit
// left fields unread), then the ride check, then the wait.
void finishAttackPhase0(Action* command, BattleCommand* c)
{
    c->parseCursor = skillFieldsEnd(command);
    applyFollowingRides(command);
    c->phase = 1;
}

// Attack kinds 1-3: the actor runs its attack motion against a full list.
void playAttackKind(Action* command, int cls, int level, int fpCost, int kind)
{
    battleParse.firstActorPos = -1;
    int aPos = mapPositionCode(readCommandNumber(command));
    Action* a = getActiveUnit(aPos);
    if (a == nullptr)
        return;
    battleParse.actorPos = battleParse.firstActorPos = aPos;
    setUpActor(a, cls, level, fpCost);
    getBattleUnit(a)->attackKind = kind;
    pushAct(command, a, 38);
    if (cls == 105) {
        pushAct(command, a, 147);
        getBattleUnit(a)->afterimageOn = 1;
    } else if (cls == 258) {
        pushAct(command, a, 147);
        BattleUnit* u = getBattleUnit(a);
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
    resumeCurrentAct(a);
}

void skillPhase0(Action* command, BattleCommand* c)
{
    int value = readCommandNumber(command);
    int fpCost = readCommandNumber(command);
    int cls = techniqueClassOf(value);
    int level = techniqueLevelOf(value);
    battleParse.techniqueClass = cls;
    battleParse.techniqueLevel = level;
    if (!isAttackClass(cls)) {
        // The other technique classes are played by the techniques' own handlers.
        noteStandInCall("skillTechniqueClass");
        endBattleCommand(command);
        return;
    }
    int kind = readCommandNumber(command);
    if (kind == 0 || cls == 72 || cls == 113) {
        int protector = -1;
        battleParse.firstActorPos = -1; // no F until the builder reads an attacker
        buildAttackActs(command, cls, level, fpCost, &battleParse.actorPos, &battleParse.firstActorPos,
                        &battleParse.targetPos, &protector);
        resumeCurrentAct(getActiveUnit(battleParse.firstActorPos));
    } else if (kind >= 1 && kind <= 3) {
        playAttackKind(command, cls, level, fpCost, kind);
    }
    finishAttackPhase0(command, c);
}

void skillPhase1(Action* command)
{
    if (!areUnitsSettled(command, 0))
        return;
    Action* f = getActiveUnit(battleParse.firstActorPos);
    BattleUnit* u = getBattleUnit(f);
    if (u != nullptr && !(u->statusFlags & STATUS_DOWN)) {
        if (battleParse.techniqueClass == 105)
            u->afterimageOn = 0;
        faceFromStart(f);
    }
    endBattleCommand(command);
}

} // namespace

void handleSkillCommand(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase == 0)
        skillPhase0(command, c);
    else if (c->phase == 1)
        skillPhase1(command);
    else
        endBattleCommand(command);
}
