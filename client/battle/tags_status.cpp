/*
 * Runs battle commands that act on one unit, reading their numbers from the command in written
 * order. The value, rebound and penalty commands take two phases: phase 0 queues acts on the unit
 * and sets phase 1, and later calls wait until the units have settled, turn the unit and end the
 * command. The position read in phase 0 is kept in the shared battleParse, because the later calls
 * need it again. The overlay, FP and look commands do their work and end within a single call.
 */
#include "battle/tags_status.h"

#include "battle/attack_builder.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/skl_command.h"
#include "battle/tags_combo.h"
#include "battle/time_penalties.h"
#include "battle/unit_marks.h"

#include <cstdint>

namespace {

enum {
    OVERLAY_STATUS_VARIANT = 2,     // graphic 22327
    REBOUND_HAS_TARGET = 0x80000,   // a target position follows the graphic
};

// The settle phase of the one-unit tags: once the command's units are
// settled the unit at position turns (when one stands there) and the
// command ends.
void settleAndTurn(Action* command, int position)
{
    // While units are unsettled the command stays open, so the handler comes back here on its next
    // call.
    if (!areUnitsSettled(command, 0))
        return;
    if (Action* a = getActiveUnit(position))
        faceFromStart(a);
    endBattleCommand(command);
}

// A unit's popped value: the acts, then the value and its number kind.
void setPop(Action* t, int value, int kind)
{
    BattleUnit* u = getBattleUnit(t);
    u->popValue = value;
    u->popKind = kind;
}

// The kind picks the acts and the popKind: 1 gives popKind 5, 2 gives 3 and 0 gives 6, with two
// more acts when HIT_DOWN is set. Another kind queues no act here but still moves on to phase 1.
void valuePhase0(Action* command, BattleCommand* c)
{
    int kind = readCommandNumber(command);
    battleParse.techniqueLevel = readCommandNumber(command);
    battleParse.targetPos = mapPositionCode(readCommandNumber(command));
    Action* t = getActiveUnit(battleParse.targetPos);
    if (t != nullptr) {
        int flags = readCommandNumber(command);
        int value = readCommandNumber(command);
        battleParse.hitFlags = flags;
        BattleUnit* u = getBattleUnit(t);
        u->unitTechniqueLevel = battleParse.techniqueLevel;
        if (kind == 1) {
            pushAct(command, t, 129);
            pushAct(command, t, 155);
            setPop(t, value, 5);
        } else if (kind == 2) {
            u->soundA = 274;
            pushAct(command, t, 78);
            pushAct(command, t, 155);
            setPop(t, value, 3);
        } else if (kind == 0) {
            u->soundA = 273;
            pushAct(command, t, 78);
            pushAct(command, t, 154);
            pushAct(command, t, 30);
            setPop(t, value, 6);
            if (flags & HIT_DOWN) {
                pushAct(command, t, 44);
                pushAct(command, t, 45);
            }
        }
        resumeCurrentAct(t);
    }
    // With no unit at the position the flags and the value were not read, so the cursor is put at
    // the end of the command's own fields instead of staying where reading stopped.
    c->parseCursor = commandOwnFieldsEnd(command);
    applyFollowingRides(command);
    c->phase = 1;
}

void reboundPhase0(Action* command, BattleCommand* c)
{
    battleParse.actorPos = mapPositionCode(readCommandNumber(command));
    Action* a = getActiveUnit(battleParse.actorPos);
    if (a != nullptr) {
        pushAct(command, a, 24);
        pushAct(command, a, 38);
        // The flags stand before the graphic, and their bit 0x80000 tells whether a target
        // position comes after it. Without the bit no further number is read.
        int flags = readCommandNumber(command);
        battleParse.hitFlags = flags;
        int graphic = readCommandNumber(command);
        // The target position is taken as written: act 158 bounds it.
        if (flags & REBOUND_HAS_TARGET)
            battleParse.targetPos = readCommandNumber(command);
        // The target record goes onto the unit before act 158 is queued; its first value is 0 and
        // its second the graphic.
        pushTarget2(a, battleParse.targetPos, flags, 0, graphic);
        pushAct(command, a, 158);
        pushAct(command, a, 62);
        resumeCurrentAct(a);
    }
    c->parseCursor = commandOwnFieldsEnd(command);
    c->phase = 1;
}

void penaltyPhase0(Action* command, BattleCommand* c)
{
    // A unit still busy with the command before (a merged BST) is waited for.
    const BattleUnit* busy = getBattleUnit(getActiveUnit(mapPositionCode(peekCommandNumber(command))));
    // Peeking leaves the number unread and the phase at 0, so the next call tests the same
    // position again. Reading it before this test would make the retry take the seconds for the
    // position.
    if (busy != nullptr && (busy->queueActive || busy->act != 0))
        return;
    battleParse.actorPos = mapPositionCode(readCommandNumber(command));
    Action* a = getActiveUnit(battleParse.actorPos);
    if (a != nullptr) {
        // The cast keeps the seconds unsigned: 0xFFFFFFFF is a penalty of 4294967295, not -1.
        pushTimePenalty(a, (uint32_t)readCommandNumber(command));
        pushAct(command, a, 161);
        resumeCurrentAct(a);
    }
    c->parseCursor = commandOwnFieldsEnd(command);
    c->phase = 1;
}

} // namespace

void handleValueTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase == 0)
        valuePhase0(command, c);
    else
        settleAndTurn(command, battleParse.targetPos);
}

void handleOverlayTag(Action* command)
{
    battleParse.actorPos = mapPositionCode(readCommandNumber(command));
    if (Action* a = getActiveUnit(battleParse.actorPos))
        showStatusOverlay(a, OVERLAY_STATUS_VARIANT);
    endBattleCommand(command);
}

void handleFpTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    battleParse.actorPos = mapPositionCode(readCommandNumber(command));
    if (Action* a = getActiveUnit(battleParse.actorPos)) {
        // The value as read unsigned, in 64 bits: FP only falls, never below 0.
        int64_t fp = (int64_t)a->fp - (int64_t)(uint32_t)readCommandNumber(command);
        // With 30 FP and a value of 50 the difference is -20 and FP becomes 0. A value of
        // 0xFFFFFFFF ends at 0 as well, where a signed reading would add 1.
        a->fp = fp < 0 ? 0 : (int)fp;
    }
    c->parseCursor = commandOwnFieldsEnd(command);
    endBattleCommand(command);
}

void handleLookTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    battleParse.actorPos = mapPositionCode(readCommandNumber(command));
    if (Action* a = getActiveUnit(battleParse.actorPos)) {
        BattleUnit* u = getBattleUnit(a);
        // The reads must keep this order, since the numbers carry no names. The four point values
        // are bounded together once the last of them is in.
        a->animId = readCommandNumber(command);
        a->lp = readCommandNumber(command);
        a->maxLp = readCommandNumber(command);
        a->fp = readCommandNumber(command);
        a->maxFp = readCommandNumber(command);
        boundServerPoints(&a->lp, &a->maxLp, &a->fp, &a->maxFp);
        // Both numbers are read before either is used, so a unit without a rider still gets the
        // right overlay number.
        int mount = readCommandNumber(command);
        int overlay = readCommandNumber(command);
        // The rider is set again only when the unit's rider handle still leads to an Action and
        // the mount number is not 0.
        if (actionFromHandle(u->rider) != nullptr && mount != 0)
            setUnitRider(a, a->animId, mount);
        setUnitOverlay(a, overlay);
    }
    c->parseCursor = commandOwnFieldsEnd(command);
    endBattleCommand(command);
}

// The rebounding unit is the actor, so the settle phase turns the unit at actorPos, where the
// value command turns the one at targetPos.
void handleReboundTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase == 0)
        reboundPhase0(command, c);
    else
        settleAndTurn(command, battleParse.actorPos);
}

void handlePenaltyTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase == 0)
        penaltyPhase0(command, c);
    else
        settleAndTurn(command, battleParse.actorPos);
}
