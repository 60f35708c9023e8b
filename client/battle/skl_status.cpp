// The status techniques of the SKL command: the status spells (classes
// 32-49, 54-60, 64-68, 86), the self effects (50-53, 88), the class-98
// family with its sub-kinds, the seals (99-104, 114) and class 117. They
// read a status list: each record a position and flags.
#include "battle/battle_status.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/skl_classes.h"
#include "battle/skl_command.h"

#include <initializer_list>

namespace {

constexpr int STATUS_TAKES_HOLD = 0x80000;    // the status change takes hold on T

void pushActs(Action* command, Action* unit, std::initializer_list<int> acts)
{
    for (int act : acts)
        pushAct(command, unit, act);
}

// One status-list record's unit: TR(A: T, flags, 0) and T set up. Null
// at the list's end; *flags (and *value when withValue) read.
Action* statusRecord(Action* command, Action* a, int cls, int level, int* tPos, int* flags, int* value)
{
    // The position is read first, and a null unit returns before flags or value are read, so those
    // two numbers are taken from the command only for a record that has a unit.
    Action* t = readListTarget(command, tPos, nullptr);
    if (t == nullptr)
        return nullptr;
    *flags = readCommandNumber(command);
    // Only records that carry a third number may be read with a value pointer. The caller chooses
    // by class or sub-kind, and a wrong choice would shift every later read in the list.
    if (value != nullptr)
        *value = readCommandNumber(command);
    battleParse.targetPos = *tPos;
    battleParse.hitFlags = *flags;
    pushTarget(a, *tPos, *flags, 0);
    setUpTarget(t, cls, level);
    return t;
}

// The slowing of class 68 and class 98 sub-kind 11: T starts afresh.
void slowTarget(Action* command, Action* t, int tPos, int flags, int value)
{
    // The reset has to come before the pushes, so that the acts queued below belong to the fresh
    // start.
    resetUnitActs(tPos);
    BattleUnit* ut = getBattleUnit(t);
    ut->act = 0;
    pushAct(command, t, 145);
    // Without the flag the value is dropped and T gets only 145 and 38. With it the queue reads
    // 145, 77, 155, 38, and the number to pop up is stored in T's record.
    if (flags & STATUS_TAKES_HOLD) {
        t->speed = 8.0f;
        pushActs(command, t, {77, 155});
        ut->popValue = value;
        ut->popKind = 5;
    }
    pushAct(command, t, 38);
}

} // namespace

// Queues the caster's opening acts, then walks the status list. statusRecord enters each target on
// the caster and the class picks that target's reaction. A missing actor returns before any act is
// pushed.
int playStatusSpell(Action* command, int cls, int level, int fpCost)
{
    // The leading number is not used here, but it must be consumed so that readSkillActor starts
    // at its own field.
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    pushActs(command, a, {24, 53, 38});
    int base = 110056;
    if (cls == 86)
        base = 110052;
    else if ((cls >= 64 && cls <= 66) || cls == 68)
        base = 110081;
    // The tier is added to the base of the class. With a tier of 2, class 86 gets 110054, class 65
    // gets 110083 and class 32 gets 110058.
    getBattleUnit(a)->effectAnim = base + effectTierOf(level);
    pushActs(command, a, {135, 62});
    for (;;) {
        int tPos = -1, flags = 0, value = 0;
        Action* t = statusRecord(command, a, cls, level, &tPos, &flags, cls == 68 ? &value : nullptr);
        if (t == nullptr)
            break;
        BattleUnit* ut = getBattleUnit(t);
        // This clears the pop-up kind before the class is looked at, because slowTarget sets it to
        // 5 for class 68 and a later clearing would undo that.
        ut->popKind = -1;
        const bool hold = (flags & STATUS_TAKES_HOLD) != 0;
        // Class 54 is left out of this range because it has its own branch below, with a second
        // act when the status holds.
        if (cls >= 55 && cls <= 60) {
            pushAct(command, t, extraSide(tPos) ? 184 : 118);
        } else if (cls >= 64 && cls <= 66) {
            pushAct(command, t, extraSide(tPos) ? 174 : 128);
        } else if (cls >= 32 && cls <= 49) {
            pushAct(command, t, 117);
            if (hold) {
                // The class is recorded on the target, not the caster, and only when the status
                // holds. A target that resists keeps the class it had.
                ut->unitTechniqueClass = cls;
                pushAct(command, t, 138);
            }
        } else if (cls == 67) {
            pushAct(command, t, extraSide(tPos) ? 177 : 131);
            if (hold)
                pushAct(command, t, 139);
        } else if (cls == 54) {
            pushAct(command, t, 143);
            if (hold)
                pushAct(command, t, 144);
        } else if (cls == 86) {
            pushAct(command, t, 132);
            if (hold)
                pushActs(command, t, {45, 43, 44});
        } else if (cls == 68) {
            slowTarget(command, t, tPos, flags, value);
        }
    }
    // The entry with position -1 closes the caster's target entries, and it is pushed even when
    // the list was empty.
    pushTarget(a, -1, 0, 0);
    return SKILL_END_M;
}

// There is no list to walk: a single flags number follows the actor, and the caster is entered as
// its own target.
int playSelfEffect(Action* command, int cls, int level, int fpCost)
{
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    int flags = readCommandNumber(command);
    pushActs(command, a, {24, 53, 38, 135});
    // The list-end code in place of flags means no effect entry. The closing -1 entry is still
    // pushed, so the caster's targets are ended either way.
    if (flags != POSITION_CODE_LIST_END)
        pushTarget(a, battleParse.actorPos, flags, 0);
    pushTarget(a, -1, 0, 0);
    pushAct(command, a, 62);
    getBattleUnit(a)->effectAnim = 110056 + effectTierOf(level);
    return SKILL_END_R;
}

// Class 114 shares this path with the seals but differs in its caster acts and in leaving the
// target's technique class alone.
int playSealSpell(Action* command, int cls, int level, int fpCost)
{
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    // Together with the second choice below, a seal's caster queues 24, 53, 37, 38, 135, 62, 38,
    // while class 114 queues 24, 53, 38, 135, 62.
    if (cls == 114)
        pushActs(command, a, {24, 53, 38});
    else
        pushActs(command, a, {24, 53, 37, 38});
    getBattleUnit(a)->effectAnim = 110056 + effectTierOf(level);
    if (cls == 114)
        pushActs(command, a, {135, 62});
    else
        pushActs(command, a, {135, 62, 38});
    for (;;) {
        int tPos = -1, flags = 0;
        Action* t = statusRecord(command, a, cls, level, &tPos, &flags, nullptr);
        if (t == nullptr)
            break;
        pushAct(command, t, 153);
        if (flags & STATUS_TAKES_HOLD) {
            BattleUnit* ut = getBattleUnit(t);
            if (cls != 114)
                ut->unitTechniqueClass = cls;
            pushAct(command, t, 140);
            // Classes 100, 102 and 104 use sound 274; 99, 101, 103 and 114 use 253. The sound is
            // stored before act 78 is queued, as elsewhere in these techniques.
            ut->soundA = (cls == 100 || cls == 102 || cls == 104) ? 274 : 253;
            pushActs(command, t, {78, 35});
        }
    }
    pushTarget(a, -1, 0, 0);
    return SKILL_END_R;
}

int playSkillClass117(Action* command, int cls, int level, int fpCost)
{
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    pushActs(command, a, {24, 53, 38, 147, 62});
    for (;;) {
        int tPos = -1, flags = 0;
        Action* t = statusRecord(command, a, cls, level, &tPos, &flags, nullptr);
        if (t == nullptr)
            break;
        // Act 0 makes T wait until another unit's blow or act pops its queue, so what is pushed
        // after it plays only once T is released.
        pushAct(command, t, 0);
        if (flags & STATUS_TAKES_HOLD) {
            pushAct(command, t, 54);
        } else {
            getBattleUnit(t)->effectGraphic = 22331;
            pushAct(command, t, 66);
        }
        // These go to the caster, once for each record: three targets queue the pair 71, 72 three
        // times.
        pushActs(command, a, {71, 72});
    }
    return SKILL_END_R;
}

namespace {

// Sub-kind 7: the unit at T and the unit at its partner position change
// places, as a position swap does.
void swapWithPartner(Action* command, Action* a, int tPos)
{
    int partner = getPartnerPosition(tPos);
    // Without a valid partner position nothing has been changed yet, so the record simply has no
    // effect.
    if (partner < 0 || partner >= BATTLE_POSITIONS)
        return;
    pushTarget(a, partner, 0, 0);
    // Both units are fetched before either place is written; otherwise the second write would put
    // the same unit in both. Either may be null, in which case the other just moves over.
    Action* atT = getActiveUnit(tPos);
    Action* atPartner = getActiveUnit(partner);
    setActiveUnit(tPos, atPartner);
    setActiveUnit(partner, atT);
    for (int p : {tPos, partner}) {
        Action* u = getActiveUnit(p);
        BattleUnit* b = getBattleUnit(u);
        if (b == nullptr)
            continue;
        // The unit's record has to agree with the table again: its position, start point and home
        // point are all taken from the row of the new place.
        const int* row = BattlePositionTable[PositionSlotMap[p]];
        b->position = p;
        b->startX = row[0];
        b->startY = row[1];
        b->homeX = row[2];
        b->homeY = row[3];
    }
    // The own position and the actor follow a moved unit.
    if (OwnBattlePosition == tPos)
        OwnBattlePosition = partner;
    else if (OwnBattlePosition == partner)
        OwnBattlePosition = tPos;
    // Later steps look the actor up by position, so the stored number must follow the unit when
    // the caster itself was swapped.
    if (battleParse.actorPos == tPos)
        battleParse.actorPos = partner;
    else if (battleParse.actorPos == partner)
        battleParse.actorPos = tPos;
    // The unit named by the record now stands at the partner position, so the target position
    // follows it there.
    battleParse.targetPos = partner;
    Action* moved = getActiveUnit(partner);
    if (moved != nullptr) {
        getBattleUnit(moved)->soundA = 210;
        pushActs(command, moved, {78, 11});
        moved->speed = 3.0f;
        moved->animSpeed = 100;
    }
    Action* other = getActiveUnit(tPos);
    BattleUnit* ob = getBattleUnit(other);
    // A unit whose current act is 32 gets neither a target entry nor a walk, though its place in
    // the table has already changed.
    if (ob != nullptr && ob->act != 32) {
        pushTarget(a, tPos, 0, 0);
        pushAct(command, other, 11);
        other->speed = 3.0f;
        other->animSpeed = 100;
    }
}

// Sub-kinds 12 and 13: a second actor B steps in for A. Returns 0 when B
// is code 255 or has no unit.
int coverActor(Action* command, Action* a, int sub, int cls, int level)
{
    int bPos = -1;
    Action* b = readListTarget(command, &bPos, nullptr);
    if (b == nullptr)
        return 0;
    getBattleUnit(a)->coverTarget = bPos;
    setUpTarget(b, cls, level);
    BattleUnit* ub = getBattleUnit(b);
    if (sub == 12) {
        pushAct(command, b, 147);
        // The split is by B's position: 7 gives the pair 10 and 15, while 12 gives 5 and 0.
        if (bPos < 10)
            setMidpointDestination(b, 10, 15);
        else
            setMidpointDestination(b, 5, 0);
        pushActs(command, b, {8, 6, 10});
        ub->soundA = 288;
        pushActs(command, b, {78, 83, 34, 89, 84, 35, 87});
        pushLeaveField(command, b, bPos);
        runSimpleList(command, b, battleParse.actorPos);
    } else {
        setMidpointDestination(b, 15, 5);
        pushActs(command, b, {8, 6, 10, 62, 133, 88});
        pushLeaveField(command, b, bPos);
        // Each record here is a position, flags and a value. The targets are entered on B, not on
        // A, since B acts in A's stead.
        for (;;) {
            int tPos = -1;
            Action* t = readListTarget(command, &tPos, nullptr);
            if (t == nullptr)
                break;
            int flags = readCommandNumber(command);
            int value = readCommandNumber(command);
            pushTarget2(b, tPos, flags, value, 0);
            setUpTarget(t, cls, level);
            // A may be listed as a target too. It then waits on act 0 behind the opening acts
            // already in its queue before it reacts.
            if (t == a)
                pushAct(command, t, 0);
            pushActs(command, t, {146, 155});
            getBattleUnit(t)->popValue = value;
            getBattleUnit(t)->popKind = 5;
        }
    }
    pushTarget(b, -1, 0, 0);
    pushAct(command, b, 72);
    return 1;
}

} // namespace

// The sub-kind comes before the actor in the command and decides both how the list is read and
// what each target does.
int playSkillClass98(Action* command, int cls, int level, int fpCost)
{
    readCommandNumber(command);
    int sub = readCommandNumber(command);
    battleParse.subKind = sub;
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    BattleUnit* ua = getBattleUnit(a);
    ua->unitSubKind = sub;
    pushActs(command, a, {24, 53, 37, 38});
    ua->effectAnim = 110056 + effectTierOf(level);
    pushActs(command, a, {135, 62});
    if (sub == 12 || sub == 13) {
        // Without B the command ends as M: A's own acts play out.
        coverActor(command, a, sub, cls, level);
        return SKILL_END_M;
    }
    // Status records carry flags, and for sub-kind 11 a value as well; position records carry only
    // a position. A sub-kind in neither group ends after the caster's opening acts.
    const bool statusList = (sub >= 0 && sub <= 5) || sub == 9 || sub == 10 || sub == 11 || sub == 14;
    const bool positionList = sub >= 6 && sub <= 8;
    if (!statusList && !positionList)
        return SKILL_END_M;
    for (;;) {
        int tPos = -1, flags = 0, value = 0;
        Action* t = nullptr;
        if (statusList) {
            t = statusRecord(command, a, cls, level, &tPos, &flags, sub == 11 ? &value : nullptr);
        } else {
            // Unlike statusRecord, this read neither enters nor sets up the target, so sub-kinds
            // 6, 7 and 8 push their own entries below.
            t = readListTarget(command, &tPos, nullptr);
            battleParse.targetPos = tPos;
        }
        if (t == nullptr)
            break;
        BattleUnit* ut = getBattleUnit(t);
        const bool hold = (flags & STATUS_TAKES_HOLD) != 0;
        // Negative sub-kinds were turned away above, so this covers 0 to 5. Sub-kind 14 matches no
        // branch: its targets are entered and set up but get no act.
        if (sub <= 5) {
            pushAct(command, t, 117);
            if (hold) {
                ut->unitTechniqueClass = cls;
                ut->unitSubKind = sub;
                pushAct(command, t, 138);
            }
        } else if (sub == 9) {
            pushAct(command, t, 132);
            if (hold)
                pushActs(command, t, {45, 43, 44});
        } else if (sub == 10) {
            pushAct(command, t, extraSide(tPos) ? 177 : 131);
            if (hold)
                pushAct(command, t, 139);
        } else if (sub == 11) {
            slowTarget(command, t, tPos, flags, value);
        } else if (sub == 6) {
            pushTarget(a, tPos, 0, 0);
            setUpTarget(t, cls, level);
            ut->soundA = 288;
            pushActs(command, t, {78, 81});
            ut->effectGraphic = 22404;
            pushAct(command, t, 66);
            ut->soundB = 168;
            pushActs(command, t, {79, 54});
        } else if (sub == 7) {
            swapWithPartner(command, a, tPos);
        } else if (sub == 8) {
            pushTarget(a, tPos, 0, 0);
            if (ut->statusFlags & STATUS_DOWN)
                resetUnitActs(tPos);
            // The own position is checked first, as it may lie outside the field. Only the own
            // unit's partner gets the extra entry with position -2 and act 216.
            if (OwnBattlePosition >= 0 && OwnBattlePosition < BATTLE_POSITIONS &&
                tPos == getPartnerPosition(OwnBattlePosition)) {
                pushTarget(t, -2, 0, 0);
                pushAct(command, t, 216);
            }
            ut->soundA = 205;
            pushActs(command, t, {78, 51, 49});
        }
    }
    pushTarget(a, -1, 0, 0);
    return SKILL_END_M;
}
