// POS and MON: a unit swaps places with its partner; a unit sends out or
// takes back its partner.
#include "battle/battle_tags.h"

#include "base/action_handles.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_status.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/unit_fill.h"

namespace {

// The unit takes over the start and home points of position's row.
void takeRow(BattleUnit* u, int position)
{
    // PositionSlotMap turns the position into a table row; columns 0 and 1 are the start point, 2
    // and 3 the home point. The unit's own position field changes along with them.
    const int* row = BattlePositionTable[PositionSlotMap[position]];
    u->startX = row[0];
    u->startY = row[1];
    u->homeX = row[2];
    u->homeY = row[3];
    u->position = position;
}

// The rider and overlay follow their unit to the table entry it now has.
void reattach(ActionHandle slot, Action* unit, int entry)
{
    // The slot may hold no live Action, and one already marked dead is left alone.
    Action* r = actionFromHandle(slot);
    if (r == nullptr || r->dead)
        return;
    r->linkAction = actionHandleOf(unit);
    r->gen1 = entry;
}

// Called for both sides of a swap, including a partner that does not exist; the null check makes
// that a no-op.
void reattachCarried(Action* unit, int entry)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    reattach(u->rider, unit, entry);
    reattach(u->overlay, unit, entry);
}

// A position without a unit counts as not busy, so waiting on an empty partner position ends at
// once.
int hasActiveQueue(int position)
{
    BattleUnit* u = getBattleUnit(getActiveUnit(position));
    return u != nullptr && u->queueActive;
}

// Does the whole swap in one frame: points, active-unit table, then attached Actions, and only
// then the acts that play it.
void positionPhase0(Action* command)
{
    int code = readCommandNumber(command);
    int aPos = mapPositionCode(code);
    Action* a = getActiveUnit(aPos);
    // The list end code names no unit either: nothing is done.
    if (code == POSITION_CODE_LIST_END || a == nullptr) {
        toSettlePhase(command);
        return;
    }
    int pPos = getPartnerPosition(aPos);
    // When the actor is the unit at OwnBattlePosition, that position moves with it, so later
    // comparisons still find the same unit.
    if (aPos == OwnBattlePosition)
        OwnBattlePosition = pPos;
    Action* p = getActiveUnit(pPos);
    BattleUnit* pu = getBattleUnit(p);
    // A partner in act 32 still changes its table entry below, but keeps its points and gets no
    // act.
    int partnerMoves = pu != nullptr && pu->act != 32;
    takeRow(getBattleUnit(a), pPos);
    if (partnerMoves)
        takeRow(pu, aPos);
    // Both pointers were fetched before either entry is written, so neither unit is lost. Without
    // a partner, p is null and the actor's old position becomes empty.
    setActiveUnit(aPos, p);
    setActiveUnit(pPos, a);
    reattachCarried(a, pPos);
    reattachCarried(p, aPos);
    // The actor now stands at pPos, so the settle phase must look for it there and not at the
    // position that was read.
    battleParse.actorPos = pPos;

    getBattleUnit(a)->soundA = 210;
    pushAct(command, a, 78);
    pushAct(command, a, 11);
    a->speed = 3.0f;
    a->animSpeed = 100;
    resumeCurrentAct(a);
    if (partnerMoves) {
        pushAct(command, p, 11);
        p->speed = 3.0f;
        p->animSpeed = 100;
        resumeCurrentAct(p);
    }
    toSettlePhase(command);
}

void positionPhase1(Action* command)
{
    if (!areUnitsSettled(command, 0))
        return;
    Action* a = getActiveUnit(battleParse.actorPos);
    if (a != nullptr)
        faceFromStart(a);
    Action* p = getActiveUnit(getPartnerPosition(battleParse.actorPos));
    BattleUnit* pu = getBattleUnit(p);
    // A partner that is in act 10 or 32 is not turned.
    if (pu != nullptr && p->act != 10 && pu->act != 32)
        faceFromStart(p);
    endBattleCommand(command);
}

// MON after the partner's queue has run out: the rest of the fields.
void partnerPlay(Action* command, Action* a)
{
    const int aPos = battleParse.actorPos;
    const int pPos = battleParse.partnerPos;
    BattleUnit* au = getBattleUnit(a);
    pushAct(command, a, 39);
    au->coverTarget = pPos;
    int flags = readCommandNumber(command);
    int value = readCommandNumber(command);
    // Example for the own unit: flags 0 always queues target -2 and act 216; flags 1 does so with
    // value 5, but not with value -1.
    if (aPos == OwnBattlePosition && (flags == 0 || value != -1)) {
        pushTarget(a, -2, 0, 0);
        pushAct(command, a, 216);
    }
    // Queued after the optional -2 entry, so the partner comes second in the target list; the -1
    // pushed at the end closes it.
    pushTarget(a, pPos, 0, 0);
    if (flags != 0) {
        NewUnitFields fields;
        // The record is read before the position is looked at, so the fields are consumed whether
        // a unit is reused or created.
        readNewUnitFields(command, &fields);
        Action* p = getActiveUnit(pPos);
        if (p == nullptr) {
            p = createBattleUnit(pPos);
            setActiveUnit(pPos, p); // no Action to be had: the position stays empty
        }
        fillBattleUnit(p, pPos, fields);
        if (p != nullptr) {
            // The unit starts at zero size, as an extra unit that grows in place does, and act 52
            // is queued for it below.
            p->scaleX = p->scaleY = 0.0f;
            getBattleUnit(p)->act = ACT_IDLE;
            getBattleUnit(p)->soundA = 204;
        }
        au->effectGraphic = 22338;
        pushAct(command, a, 66);
        pushAct(command, a, 65);
        pushAct(command, p, 78);
        pushAct(command, p, 52);
    } else {
        au->effectGraphic = 22339;
        pushAct(command, a, 66);
        pushAct(command, a, 65);
        Action* p = getActiveUnit(pPos);
        BattleUnit* pu = getBattleUnit(p);
        // With no partner to take back, the actor still plays its own acts.
        if (pu != nullptr) {
            // The reset for a down partner must come before the new acts are queued, since it
            // works on the unit's acts.
            if (pu->statusFlags & STATUS_DOWN)
                resetUnitActs(pPos);
            pu->soundA = 205;
            pushAct(command, p, 78);
            pushAct(command, p, 51);
            pushAct(command, p, 49);
        }
    }
    pushTarget(a, -1, 0, 0);
    resumeCurrentAct(a);
    toSettlePhase(command);
}

} // namespace

void handlePositionTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase == 0)
        positionPhase0(command);
    else
        positionPhase1(command);
}

// The phases run 0, 2, 1: read the actor, wait for the partner's queue and play the rest, then
// settle. A missing actor goes straight from 0 or 2 to 1.
void handlePartnerTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase == 0) {
        Action* a = readTagUnit(command, &battleParse.actorPos);
        if (a == nullptr) {
            toSettlePhase(command);
            return;
        }
        battleParse.partnerPos = getPartnerPosition(battleParse.actorPos);
        // Execution falls through to the phase 2 test in the same frame, so an idle partner costs
        // no extra frame. While it waits, the parse cursor stays on the flags field that
        // partnerPlay reads first.
        c->phase = 2;
    }
    if (c->phase == 2) {
        // The partner finishes what it is doing before it is sent out or taken back.
        if (hasActiveQueue(battleParse.partnerPos))
            return;
        // Looked up again because frames may have passed since phase 0, and the unit may be gone.
        Action* a = getActiveUnit(battleParse.actorPos);
        if (a == nullptr) {
            toSettlePhase(command);
            return;
        }
        partnerPlay(command, a);
        return;
    }
    // The partner's queue is tested as well as the settled units, so the command cannot end while
    // the partner is still playing.
    if (!areUnitsSettled(command, 0) || hasActiveQueue(battleParse.partnerPos))
        return;
    Action* a = getActiveUnit(battleParse.actorPos);
    if (a != nullptr)
        faceFromStart(a);
    Action* p = getActiveUnit(battleParse.partnerPos);
    if (p != nullptr)
        faceFromStart(p);
    endBattleCommand(command);
}
