// EQU and ITM: a unit changes its equipment graphics; a unit uses an item
// (kind 0 on a list of units, kind 6 on one target, kind 7 on itself).
#include "battle/battle_tags.h"

#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"

namespace {

// Kind 0: every listed unit shows its value (255, a missing unit or the
// text's end ends the list).
void itemOnList(Action* command, Action* a)
{
    pushAct(command, a, 24);
    pushAct(command, a, 38);
    pushAct(command, a, 134);
    pushAct(command, a, 69);
    readCommandNumber(command);
    while (!commandTextEnded(command)) {
        int code = readCommandNumber(command);
        if (code == POSITION_CODE_LIST_END)
            break;
        int tPos = mapPositionCode(code);
        Action* t = getActiveUnit(tPos);
        if (t == nullptr)
            break;
        int value = readCommandNumber(command);
        battleParse.runningTotal = value;
        pushTarget(a, tPos, 0, 0);
        BattleUnit* tu = getBattleUnit(t);
        tu->unitTechniqueLevel = 0;
        pushAct(command, t, 146);
        pushAct(command, t, 155);
        tu->popValue = value;
        tu->popKind = 5;
    }
    pushTarget(a, -1, 0, 0);
}

// Kind 6: the item is thrown at one target; value 1 takes it off the field.
void itemOnTarget(Action* command, Action* a)
{
    const int aPos = battleParse.actorPos;
    pushAct(command, a, 24);
    pushAct(command, a, 38);
    pushAct(command, a, 134);
    pushAct(command, a, 71);
    pushAct(command, a, 0);
    int code = readCommandNumber(command);
    int tPos = mapPositionCode(code);
    Action* t = code == POSITION_CODE_LIST_END ? nullptr : getActiveUnit(tPos);
    // Without a target the actor plays what it has and the command ends.
    if (t == nullptr)
        return;
    int value = readCommandNumber(command);
    BattleUnit* tu = getBattleUnit(t);
    battleParse.targetPos = tPos;
    battleParse.runningTotal = value;
    tu->popValue = value;
    pushTarget(a, tPos, 0, 0);
    pushAct(command, t, 0);
    pushAct(command, t, 150);
    pushAct(command, t, 151);
    pushAct(command, t, 152);
    pushTarget(t, aPos, 0, 0);
    pushAct(command, t, 71);
    pushAct(command, t, 72);
    BattleUnit* au = getBattleUnit(a);
    if (value == 1) {
        au->effectGraphic = 28880;
        pushAct(command, a, 66);
        pushAct(command, a, 55);
        pushAct(command, a, 55);
        pushAct(command, a, 55);
        pushAct(command, t, 49);
    } else {
        au->effectGraphic = 22333;
        pushAct(command, a, 66);
        pushAct(command, a, 56);
        pushAct(command, a, 56);
    }
    pushAct(command, a, 72);
}

void itemOnSelf(Action* command, Action* a)
{
    getBattleUnit(a)->soundA = 438;
    pushAct(command, a, 78);
    pushAct(command, a, 199);
    pushAct(command, a, 36);
    pushAct(command, a, 35);
}

} // namespace

void handleEquipTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase != 0) {
        settleAndEnd(command, 0, 1);
        return;
    }
    Action* a = readTagUnit(command, &battleParse.actorPos);
    if (a != nullptr) {
        BattleUnit* u = getBattleUnit(a);
        u->equipGraphic = readCommandNumber(command);
        u->equipGraphic2 = readCommandNumber(command);
        u->effectGraphic = 22321;
        u->soundA = 209;
        pushAct(command, a, 66);
        pushAct(command, a, 78);
        pushAct(command, a, 64);
        resumeCurrentAct(a);
    }
    toSettlePhase(command);
}

void handleItemTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase != 0) {
        settleAndEnd(command, 0, 1);
        return;
    }
    battleParse.itemKind = readCommandNumber(command);
    const int kind = battleParse.itemKind;
    // A kind without acts has no fields the grammar knows: the command ends.
    if (kind != 0 && kind != 6 && kind != 7) {
        battleParse.actorPos = -1;
        toSettlePhase(command);
        return;
    }
    Action* a = readTagUnit(command, &battleParse.actorPos);
    if (a != nullptr) {
        if (kind == 0)
            itemOnList(command, a);
        else if (kind == 6)
            itemOnTarget(command, a);
        else
            itemOnSelf(command, a);
        resumeCurrentAct(a);
    }
    toSettlePhase(command);
}
