// The SKL techniques that move their actor or change the field's units:
// class 4's charged strike, class 73's plain attack, the leaps of 82 and
// 97, the new units of 93, the charged attacks 106, 111 and 116, and the
// close-range techniques 107, 108, 109 and 112.
#include "battle/attack_builder.h"
#include "battle/battle_status.h"
#include "battle/battle_unit_info.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/skl_classes.h"
#include "battle/skl_command.h"

#include <cstring>
#include <initializer_list>

namespace {

// Picks between two sets of acts in playDrain and playSkillClass112. With it clear, class 112
// gives the target just act 0 and act 11.
constexpr int HIT_VARIANT_FLAG = 0x80000;
constexpr int HIT_SEAL_SHOWN = 0x200000;      // class 109: the seal shows on T

// Acts join the unit's queue in the order written, so the order inside the braces is the order of
// play.
void pushActs(Action* command, Action* unit, std::initializer_list<int> acts)
{
    for (int act : acts)
        pushAct(command, unit, act);
}

// Class 116 below level digit 9: the actor's own acts after each record's T: 0.
void chargedStep(Action* command, Action* actor, Action* target)
{
    (void)target;
    // Goes in once per record. At level digit 9 playChargedAttack leaves the step null and pushes
    // 110 and 62 a single time before the list instead.
    pushActs(command, actor, {110, 72, 62});
}

} // namespace

int playSkillClass4(Action* command, int cls, int level, int fpCost)
{
    // The kind stands before the actor in the text, so it is read first and held in a local until
    // there is a unit to store it on. Swapping the two reads would shift every field after them.
    int kind = readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    getBattleUnit(a)->attackKind = kind;
    pushActs(command, a, {24, 53, 147, 68});
    runFullList(command, FULL_LIST_NO_STAGGER, nullptr);
    return SKILL_END_M;
}

// Kind 0 hands the remaining fields to buildAttackActs, kinds 1 to 3 read the actor and a full
// list here, and any other kind ends with the rest of its fields unread.
int playSkillClass73(Action* command, int cls, int level, int fpCost)
{
    int kind = readCommandNumber(command);
    // Cleared first so that a position left by an earlier command is not taken for this command's
    // actor when kind 0 resumes it.
    battleParse.firstActorPos = -1;
    if (kind == 0) {
        // The attack records as the attack classes read them; F resumes.
        int protector = -1;
        buildAttackActs(command, cls, level, fpCost, &battleParse.actorPos, &battleParse.firstActorPos,
                        &battleParse.targetPos, &protector);
        resumeCurrentAct(getActiveUnit(battleParse.firstActorPos));
        // Kind 0 returns this code even after its attack was built, so the code alone does not
        // prove that no unit was found.
        return SKILL_END_NO_ACTOR;
    }
    if (kind < 1 || kind > 3)
        return SKILL_END_NO_ACTOR;
    // The actor is read by hand instead of through readSkillActor, so the positions in battleParse
    // and the unit's class and level must be set below.
    int aPos = mapPositionCode(readCommandNumber(command));
    Action* a = getActiveUnit(aPos);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    battleParse.actorPos = battleParse.firstActorPos = aPos;
    // Class 73 leaves the actor's FP cost alone.
    BattleUnit* u = getBattleUnit(a);
    u->unitTechniqueClass = cls;
    u->unitTechniqueLevel = level;
    u->attackKind = kind;
    pushAct(command, a, 24);
    // Kind 1 gives the actor 24, 15; kind 2 gives 24, 15, 41, 23; kind 3 gives 24, 18.
    if (kind == 3) {
        pushAct(command, a, 18);
    } else {
        pushAct(command, a, 15);
        if (kind == 2)
            pushActs(command, a, {41, 23});
    }
    runFullList(command, FULL_LIST_ATTACK, nullptr);
    return SKILL_END_M;
}

int playSkillClass82(Action* command, int cls, int level, int fpCost)
{
    // The value is not used, but it has to be consumed so that readSkillActor starts at the
    // actor's field.
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    const int aPos = battleParse.actorPos;
    pushActs(command, a, {24, 53, 147});
    // The pair depends on the actor's side: an actor at 3 passes 10 and 15, one at 13 passes 5 and
    // 0. Positions 20 and 21 take the second pair as well.
    if (aPos < 10)
        setMidpointDestination(a, 10, 15);
    else
        setMidpointDestination(a, 5, 0);
    pushActs(command, a, {8, 6, 10});
    getBattleUnit(a)->soundA = 288;
    pushActs(command, a, {78, 83, 34, 89, 84, 35, 87});
    // runSimpleList still works with the actor after this, so the Action has to stay valid beyond
    // this call.
    pushLeaveField(command, a, aPos);
    runSimpleList(command, a, -1);
    return SKILL_END_M;
}

int playSkillClass97(Action* command, int cls, int level, int fpCost)
{
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    pushActs(command, a, {24, 53, 38, 147, 135, 62});
    BattleUnit* ua = getBattleUnit(a);
    // The tier falls as the level digit rises: digit 0 has tier 3 and gives 110055, digit 7 has
    // tier 1 and gives 110053, digit 9 gives 110052.
    ua->effectAnim = 110052 + effectTierOf(level);
    ua->soundA = 5;
    pushActs(command, a, {78, 86, 85, 84, 87});
    runSimpleList(command, a, -1);
    return SKILL_END_M;
}

// Each record is a position code, a name and seven numbers, and puts a fresh unit at that
// position. The list stops at the end code or at the end of the text.
int playNewUnits(Action* command, int cls, int level, int fpCost)
{
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    pushActs(command, a, {24, 53});
    getBattleUnit(a)->effectGraphic = 22338;
    pushActs(command, a, {66, 65});
    while (!commandTextEnded(command)) {
        int code = readCommandNumber(command);
        if (code == POSITION_CODE_LIST_END)
            break;
        char name[BATTLE_NAME_SIZE];
        // The name and all seven numbers are read before the position is checked; skipping a bad
        // record any earlier would leave its fields to be read as the next record.
        readCommandText(command, name, (int)sizeof name);
        int fields[7];
        for (int& f : fields)
            f = readCommandNumber(command);
        int tPos = mapPositionCode(code);
        // A record for no position of the table is read and passed over.
        if (tPos < 0 || tPos >= BATTLE_POSITIONS)
            continue;
        Action* old = getActiveUnit(tPos);
        if (old != nullptr)
            KillAction(old);
        // The slot is emptied before the new unit is created, so a failed creation leaves no
        // pointer to the killed Action in the table.
        setActiveUnit(tPos, nullptr);
        Action* t = createBattleUnit(tPos);
        if (t == nullptr)
            continue; // no Action to be had: the position stays empty
        setActiveUnit(tPos, t);
        BattleUnit* ut = getBattleUnit(t);
        // Copies the full BATTLE_NAME_SIZE bytes, so names must have room for at least that many.
        memcpy(t->names, name, sizeof name);
        t->animId = fields[0];
        t->level = fields[1];
        t->lp = fields[2];
        t->maxLp = fields[3];
        t->fp = fields[4];
        t->maxFp = fields[5];
        // The four points come straight from the command text and are bounded in place, which is
        // why this follows all four assignments.
        boundServerPoints(&t->lp, &t->maxLp, &t->fp, &t->maxFp);
        ut->statusFlags = fields[6];
        ut->infoFlags = 0;
        setElementMarkers(t);
        // Belongs before the pushes at the end of the record, since the new unit's acts 78 and 52
        // must not be lost to a reset.
        resetUnitActs(tPos);
        // The float and the integer position are both set from the unit's home, so the two agree
        // from the start.
        t->posX = (float)ut->homeX;
        t->posY = (float)ut->homeY;
        t->x = ut->homeX;
        t->y = ut->homeY;
        t->scaleX = t->scaleY = 0.0f;
        updateUnitInfoVisible(t);
        battleParse.targetPos = tPos;
        pushTarget(a, tPos, 0, 0);
        ut->soundA = 204;
        pushActs(command, t, {78, 52});
    }
    // Position -1 goes in after the last new unit's record; with an empty list it is the only
    // record this method gives the actor.
    pushTarget(a, -1, 0, 0);
    return SKILL_END_R;
}

// Shared by classes 106, 111 and 116. The level digit matters to the choice of acts only for 116.
int playChargedAttack(Action* command, int cls, int level, int fpCost)
{
    int kind = readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    getBattleUnit(a)->attackKind = kind;
    pushActs(command, a, {24, 53, 156});
    // For class 116 at digit 5 with two records played, the step adds 110, 72, 62 twice and the
    // closing 62 follows. At digit 9 the actor has 110, 62 before the list and the same closing 62
    // after it.
    FullListStep step = nullptr;
    if (cls == 106)
        pushActs(command, a, {75, 34, 89, 101});
    else if (cls == 111)
        pushActs(command, a, {7, 9, 10, 73, 106});
    else if (level == 9)
        pushActs(command, a, {110, 62});
    else
        step = chargedStep;
    runFullList(command, FULL_LIST_PLAIN, step);
    if (cls == 111)
        pushActs(command, a, {74, 7, 11, 10});
    else if (cls == 116)
        pushAct(command, a, 62);
    return SKILL_END_M;
}

int playSkillClass107(Action* command, int cls, int level, int fpCost)
{
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    pushActs(command, a, {24, 147, 53, 102});
    for (;;) {
        int tPos = -1;
        if (readListTarget(command, &tPos, nullptr) == nullptr)
            break;
        int flags = readCommandNumber(command);
        battleParse.targetPos = tPos;
        // The targets are only named in the actor's records; this loop pushes no acts of their
        // own.
        pushTarget(a, tPos, flags, 0);
    }
    pushTarget(a, -1, 0, 0);
    return SKILL_END_R;
}

// Handles classes 108 and 109, which share the approach and the record loop but differ in their
// fields and in the target's acts.
int playDrain(Action* command, int cls, int level, int fpCost)
{
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    pushActs(command, a, {24, 147});
    for (;;) {
        int tPos = -1;
        Action* t = readListTarget(command, &tPos, nullptr);
        if (t == nullptr)
            break;
        int value = 0;
        // Only class 108 carries a value, and it stands before the flags, the reverse of the order
        // in the heals. For 109 the value stays 0.
        if (cls == 108)
            value = readCommandNumber(command);
        int flags = readCommandNumber(command);
        battleParse.targetPos = tPos;
        battleParse.hitFlags = flags;
        setUpTarget(t, cls, level);
        BattleUnit* ut = getBattleUnit(t);
        // The list may name the actor itself. It then gets neither act 0 nor the approach acts 7,
        // 9, 10, and the variant branch uses act 104 in place of 55.
        if (t != a) {
            pushAct(command, t, 0);
            pushActs(command, a, {7, 9, 10});
        }
        pushAct(command, a, 103);
        if (flags & HIT_VARIANT_FLAG) {
            pushAct(command, a, t == a ? 104 : 55);
            if (cls == 108) {
                if (extraSide(tPos))
                    pushAct(command, t, 178);
                else
                    pushActs(command, t, {146, 154});
                ut->effectAnim = 110081 + effectTierOf(level);
                ut->popValue = value;
                ut->popKind = 5;
            } else {
                pushAct(command, t, extraSide(tPos) ? 177 : 131);
            }
        } else {
            // With the seal and HIT_STRUCK_HARD the target gets 117, 66, 48; with the seal alone
            // 66, 30. Otherwise act 66 and its graphic go to the actor.
            if (cls == 109 && (flags & HIT_SEAL_SHOWN)) {
                if (flags & HIT_STRUCK_HARD)
                    pushAct(command, t, 117);
                ut->effectGraphic = 22329;
                pushAct(command, t, 66);
                pushAct(command, t, (flags & HIT_STRUCK_HARD) ? 48 : 30);
            } else {
                getBattleUnit(a)->effectGraphic = 22331;
                pushAct(command, a, 66);
            }
            pushAct(command, a, 57);
        }
        pushTarget(a, tPos, flags, cls == 108 ? value : 0);
        // Pushed once for each record, after its target entry; unlike class 107, this list is not
        // closed with a -1 record.
        pushAct(command, a, 72);
    }
    pushAct(command, a, 53);
    return SKILL_END_R;
}

int playSkillClass112(Action* command, int cls, int level, int fpCost)
{
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    pushActs(command, a, {24, 53, 156, 73, 107, 108});
    for (;;) {
        int tPos = -1;
        Action* t = readListTarget(command, &tPos, nullptr);
        if (t == nullptr)
            break;
        int flags = readCommandNumber(command);
        battleParse.targetPos = tPos;
        battleParse.hitFlags = flags;
        setUpTarget(t, cls, level);
        pushAct(command, t, 0);
        if (flags & HIT_VARIANT_FLAG) {
            // The first matching flag wins: a record with both HIT_STRUCK_BACK and HIT_SPECIAL_120
            // gets act 119, not 120. In this first case it is the actor that leaves the field.
            if (flags & HIT_STRUCK_BACK) {
                pushAct(command, t, 119);
                pushActs(command, a, {109, 35, 87});
                pushLeaveField(command, a, battleParse.actorPos);
            } else if (flags & HIT_SPECIAL_120) {
                pushAct(command, t, 120);
            } else if (flags & HIT_SPECIAL_121) {
                pushAct(command, t, 121);
            } else {
                // With none of the three flags set, the target gets the same 109, 35, 87 and leave
                // that the actor gets when struck back.
                pushActs(command, t, {109, 35, 87});
                pushLeaveField(command, t, tPos);
            }
        } else {
            pushAct(command, t, 11);
        }
        pushTarget(a, tPos, flags, 0);
    }
    return SKILL_END_R;
}
