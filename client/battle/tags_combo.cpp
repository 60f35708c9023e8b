#include "battle/tags_combo.h"

#include "battle/attack_builder.h"
#include "battle/battle_acts.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"
#include "battle/effect_screen.h"
#include "battle/skl_command.h"

#include <initializer_list>

namespace {

enum {
    COMBO_PHASE_COUNT_IN = 1,   // the attackers run up and count themselves in
    COMBO_PHASE_RELEASE = 2,    // released one by one, each strike counts on
    COMBO_PHASE_SETTLE = 3,
    HIT_REMOVES_STRUCK = HIT_STRUCK | HIT_STRUCK_HARD,
    HIT_SKIPS_BANNER = 0x4 | 0x400,
    HIT_TARGET_KNOCKED = (int)0x80000000u,
};

// Appends the acts of an attacker leaving the field.
void pushLeave(Action* command, Action* unit, int position)
{
    if (position == OwnBattlePosition) {
        pushAct(command, unit, 221);
    } else {
        pushAct(command, unit, 50);
        pushAct(command, unit, 49);
    }
}

// One listed attacker record: the attacker's acts and record, the
// target's reaction to it.
void playAttacker(Action* command, Action* a, Action* t, int flags, int value, const int g[3])
{
    const int aPos = battleParse.actorPos;
    const int tPos = battleParse.targetPos;
    BattleUnit* ua = getBattleUnit(a);
    ua->unitTechniqueClass = -1;
    int recorded = value;
    if (!(flags & HIT_ANY_SPECIAL)) {
        battleParse.runningTotal = addBattleNumbers(battleParse.runningTotal, value);
        recorded = battleParse.runningTotal;
    }
    pushTarget2(a, tPos, flags, recorded, g[0]);
    for (int act : {24, 7, 9, 10, (int)ACT_COUNT_HIT, 0})
        pushAct(command, a, act);
    applyExtraTargets(a, tPos, flags, g[0], g[1], g[2]);
    pushAct(command, a, 14);
    if (!(flags & HIT_ANY_SPECIAL))
        ua->comboFlag = 1;

    if (flags & HIT_REMOVES) {
        if ((flags & HIT_REMOVES_STRUCK) && (flags & HIT_STRUCK_BACK)) {
            pushAct(command, a, 32);
            pushAct(command, t, 125);
            pushAct(command, t, 0);
            pushLeave(command, a, aPos);
        }
    } else if (value != 0 && (flags & HIT_REMOVES_STRUCK)) {
        if (flags & HIT_TARGET_KNOCKED) {
            pushAct(command, t, 127);
            pushAct(command, t, 0);
        } else if (flags & HIT_SPECIAL_120) {
            pushAct(command, t, 126);
            pushAct(command, t, 0);
        } else if (flags & HIT_STRUCK_BACK) {
            pushAct(command, a, (flags & HIT_STRUCK_HARD) ? 160 : 26);
            pushAct(command, t, 125);
            pushAct(command, t, 0);
        }
    }

    if ((flags & HIT_DOWN) && (flags & HIT_STRUCK_BACK)) {
        pushAct(command, a, 11);
        pushAct(command, a, 44);
    } else {
        pushAct(command, a, 7);
        pushAct(command, a, 11);
        pushAct(command, a, 10);
    }
    resumeCurrentAct(a);
    battleParse.firstActorPos = aPos;
}

// The target's closing acts by the last record's flags and value.
void closeTarget(Action* command, Action* t, int flags, int value, int lastAttacker)
{
    BattleUnit* ut = getBattleUnit(t);
    const int tPos = battleParse.targetPos;
    if (flags & HIT_ANY_SPECIAL) {
        // The last act queued on T goes: the end mark takes its slot.
        if (ut->actWrite >= 0 && ut->actWrite < ACT_QUEUE_SLOTS) {
            ut->actQueue[ut->actWrite] = ACT_QUEUE_END_MARK;
            ut->actWrite -= 1;
        }
        return;
    }
    if ((flags & HIT_REMOVES) && (flags & HIT_REMOVES_STRUCK)) {
        pushAct(command, t, 32);
        pushLeave(command, t, tPos);
    } else if (!(flags & HIT_REMOVES) && value != 0 && (flags & HIT_REMOVES_STRUCK)) {
        pushAct(command, t, (flags & HIT_STRUCK_HARD) ? 160 : 26);
    }
    if (!(value == 0 && !(flags & HIT_NO_REACTION)) && tPos != lastAttacker)
        pushAct(command, t, 11);
    if ((flags & HIT_DOWN) && tPos != lastAttacker)
        pushAct(command, t, 44);
}

void comboPhase0(Action* command, BattleCommand* c)
{
    c->listIndex = 0;
    c->listCount = 0;
    battleParse.runningTotal = 0;
    battleParse.targetPos = mapPositionCode(readCommandNumber(command));
    Action* t = getActiveUnit(battleParse.targetPos);
    if (t != nullptr) {
        pushAct(command, t, 0);
        int lastFlags = 0, lastValue = 0;
        Action* last = nullptr;
        // The list ends at code 255, at a position without a unit and at
        // the end of the text.
        while (!commandTextEnded(command)) {
            int code = readCommandNumber(command);
            if (code == POSITION_CODE_LIST_END)
                break;
            int aPos = mapPositionCode(code);
            Action* a = getActiveUnit(aPos);
            if (a == nullptr)
                break;
            int flags = readCommandNumber(command);
            int value = readCommandNumber(command);
            int g[3] = {0, 0, 0};
            if (flags & HIT_GRAPHICS)
                for (int& v : g)
                    v = readCommandNumber(command);
            // Past the list's room a record plays nothing: an attacker not
            // listed would never be released.
            if (c->listCount >= COMMAND_LIST_POSITIONS)
                continue;
            c->listPositions[c->listCount++] = aPos;
            battleParse.actorPos = aPos;
            battleParse.hitFlags = flags;
            playAttacker(command, a, t, flags, value, g);
            last = a;
            lastFlags = flags;
            lastValue = value;
        }
        if (last != nullptr) {
            getBattleUnit(last)->comboFlag = 0;
            closeTarget(command, t, lastFlags, lastValue, battleParse.actorPos);
        }
    }
    // A list that stopped early leaves fields unread: the ride check starts
    // behind the command's own fields.
    c->parseCursor = commandOwnFieldsEnd(command);
    applyFollowingRides(command);
    // Without a target nothing was pushed: the command settles and ends.
    c->phase = t != nullptr ? COMBO_PHASE_COUNT_IN : COMBO_PHASE_SETTLE;
}

// Whether a listed attacker is still on its way in: one that waits idle
// has counted in, or counts no more (its queue ran out, or it is listed
// again and counts its next strike only after the release).
int anyAttackerOnItsWay(const BattleCommand* c)
{
    for (int i = 0; i < c->listCount && i < COMMAND_LIST_POSITIONS; ++i) {
        const BattleUnit* u = getBattleUnit(getActiveUnit(c->listPositions[i]));
        if (u != nullptr && u->queueActive == 1 && u->act != ACT_IDLE)
            return 1;
    }
    return 0;
}

void comboRelease(BattleCommand* c)
{
    if (c->listCount <= 0 || c->listCount > COMMAND_LIST_POSITIONS) {
        c->phase = COMBO_PHASE_SETTLE;
        return;
    }
    if (c->listIndex >= 0 && c->listIndex < c->listCount) {
        Action* a = getActiveUnit(c->listPositions[c->listIndex]);
        BattleUnit* u = getBattleUnit(a);
        // An attacker that left the table, or whose queue has run out (one
        // listed twice played both its strikes), would never strike again.
        if (u == nullptr || u->queueActive == 0)
            c->listIndex += 1;
        else if (u->act == 0)
            popAct(a);
    }
    if (c->listIndex < c->listCount - 1)
        return;
    if (!(battleParse.hitFlags & HIT_SKIPS_BANNER) && c->listCount >= 2)
        showComboBanner(c->listCount, battleParse.firstActorPos);
    c->phase = COMBO_PHASE_SETTLE;
}

} // namespace

void countCommandHit(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    Action* command = actionFromHandle(u->owningCommand);
    // Only a command task's work area holds the count.
    if (command == nullptr || (command->callback != battleCommandProc && command->callback != battleMovieProc))
        return;
    getBattleCommand(command)->listIndex += 1;
}

void handleComboTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    switch (c->phase) {
    case 0:
        comboPhase0(command, c);
        break;
    case COMBO_PHASE_COUNT_IN:
        // An attacker listed twice counts its second strike in only after
        // the release: the count waits for the attackers on their way.
        if (c->listIndex >= c->listCount || !anyAttackerOnItsWay(c)) {
            c->listIndex = 0;
            c->phase = COMBO_PHASE_RELEASE;
        }
        break;
    case COMBO_PHASE_RELEASE:
        comboRelease(c);
        break;
    default:
        if (!areUnitsSettled(command, 0))
            return;
        if (Action* t = getActiveUnit(battleParse.targetPos))
            if (!(getBattleUnit(t)->statusFlags & STATUS_DOWN))
                faceFromStart(t);
        endBattleCommand(command);
        break;
    }
}
