// The spells of the SKL command that answer and wait: the multi-target
// techniques (classes 19-31) and the heals (61-63, 83), whose answering
// targets are listed and released in the second phase, the field spells
// (400-402) and the self-charge of class 12.
#include "battle/attack_builder.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/skl_classes.h"
#include "battle/skl_command.h"

#include <initializer_list>

namespace {

// An answering record's own flags lose these: the answer plays them.
constexpr int ANSWER_DROPPED_FLAGS = 0x20 | 0x200000 | 0x400000 | 0x800000 | 0x1000000 | 0x2000000;
// When several of the three special flags are set, the spells and heals test 124 first, then 123,
// then 122.
constexpr int HIT_SPECIAL_122 = 0x10000;
constexpr int HIT_SPECIAL_123 = 0x20000;
constexpr int HIT_SPECIAL_124 = 0x40000;
constexpr int HIT_VARIANT_FLAG = 0x80000;
// Class 400 tests the same bit for another end: without HIT_NO_REACTION and HIT_GUARD it leaves
// the target with its two acts 0 and nothing more.
constexpr int HIT_POP_PLAIN = 0x10000000;    // heals: the number pops in kind 0
// Two bits, 0x400 and 0x800; either one is enough.
constexpr int HIT_SIDE_LOOK = 0xC00;         // class 31: motion 31 in place of 30

void pushActs(Action* command, Action* unit, std::initializer_list<int> acts)
{
    for (int act : acts)
        pushAct(command, unit, act);
}

// Lists an answering target. Only COMMAND_LIST_POSITIONS are kept: a
// record past them is played as sent without the answer's bookkeeping, so
// the last listed unit stays the one that answers and phase 2 can count to
// listCount. Returns 1 when the record was listed.
int listAnswer(BattleCommand* c, int tPos, int flags, int value, int graphic)
{
    // A full list returns 0 before anything is written, so the shared counter fields and the total
    // still match the last listed unit.
    if (c->listCount < 0 || c->listCount >= COMMAND_LIST_POSITIONS)
        return 0;
    // These three fields are overwritten by each listed record while the total adds up. After
    // answers of 30 and 50 the position, flags and graphic are the second unit's, but the total
    // covers both.
    battleParse.counterFlags = flags;
    battleParse.counterPos = tPos;
    battleParse.counterGraphic = graphic;
    battleParse.runningTotal = addBattleNumbers(battleParse.runningTotal, value);
    c->listPositions[c->listCount] = tPos;
    c->listCount += 1;
    return 1;
}

// Three families step by 3 for each tier, the others by 1. Class 19 at level digit 4 has tier 2
// and gives 110032 + 6 = 110038.
int secondAnimation(int cls, int tier)
{
    switch (cls) {
    case 19: case 23: case 27: return 110032 + 3 * tier;
    case 20: case 24: case 28: return 110020 + 3 * tier;
    case 21: case 25: case 29: return 110140 + 3 * tier;
    case 31: return 110063 + tier;
    default: return 110044 + tier;
    }
}

// The class-31 answer of a hit record, from its TR(T: A) step on unless
// fromStart (which adds the motion 31/30 first).
void class31Answer(Action* command, Action* a, Action* t, int tPos, int flags, int value, bool fromStart)
{
    if (fromStart)
        pushAct(command, t, (flags & HIT_SIDE_LOOK) ? 31 : 30);
    // A target that is the actor sends no record to itself: it gets 71 and then 62. Any other
    // target aims a record at the actor, plays 24, 71, 72, and the actor gets act 0.
    bool self = (t == a);
    if (!self) {
        pushTarget(t, battleParse.actorPos, flags, value);
        pushAct(command, t, 24);
    }
    pushAct(command, t, 71);
    if (self) {
        pushAct(command, a, 62);
    } else {
        pushAct(command, t, 72);
        pushAct(command, a, 0);
    }
    // The actor's number is left out only when the actor is its own target and goes down; a down
    // on another unit still gives it.
    if (!((flags & HIT_DOWN) && self)) {
        pushAct(command, a, extraSide(tPos) ? 176 : 115);
        pushAct(command, a, 155);
        BattleUnit* ua = getBattleUnit(a);
        // Integer division drops the half: a value of 35 shows 17.
        ua->popValue = value / 2;
        ua->popKind = 5;
    }
}

} // namespace

// Plays the hit records first, then one combined answer from the last listed unit to the actor.
// The units listed here are what skillPhase2 waits for.
int playMultiTargetSpell(Action* command, int cls, int level, int fpCost)
{
    BattleCommand* c = getBattleCommand(command);
    c->listIndex = 0;
    // Reset before the actor is read, so no path out of here leaves an earlier list behind;
    // skillPhase2 ends at once on an empty one.
    c->listCount = 0;
    battleParse.runningTotal = 0;
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    const int tier = effectTierOf(level);
    pushActs(command, a, {24, 53, 38, 135, 62});
    BattleUnit* ua = getBattleUnit(a);
    ua->effectAnim = 110052 + tier;
    ua->effectAnim2 = secondAnimation(cls, tier);
    int lastValue = 0;
    int counterGraphics[3] = {0, 0, 0};
    for (;;) {
        int tPos = -1;
        Action* t = readListTarget(command, &tPos, nullptr);
        if (t == nullptr)
            break;
        int flags = readCommandNumber(command);
        int value = readCommandNumber(command);
        int g[3] = {0, 0, 0};
        // The three graphics are in the text only when the flag is set. Reading them regardless
        // would swallow the start of the next record.
        if (flags & HIT_GRAPHICS)
            for (int& v : g)
                v = readCommandNumber(command);
        // Follows every record, answering or not, so after the loop it belongs to the last record
        // read, while the total covers listed answers only.
        lastValue = value;
        if ((flags & HIT_ANSWERS) && listAnswer(c, tPos, flags, value, g[0])) {
            for (int i = 0; i < 3; ++i)
                counterGraphics[i] = g[i];
            // listAnswer has already stored the full flags in counterFlags. Only this record's
            // copy is cut, and only if it was listed; past the list's limit the flags stay as
            // sent.
            flags &= ~ANSWER_DROPPED_FLAGS;
        }
        battleParse.targetPos = tPos;
        battleParse.hitFlags = flags;
        pushTarget2(a, tPos, flags, value, g[0]);
        applyExtraTargets(a, tPos, flags, g[0], g[1], g[2]);
        pushAct(command, t, 0);
        if (!(flags & (HIT_NO_REACTION | HIT_GUARD))) {
            // A record that still holds HIT_ANSWERS takes the hit branch even with HIT_REMOVES,
            // because its target has to be there to answer.
            if (!(flags & HIT_REMOVES) || (flags & HIT_ANSWERS)) {
                // A hit of value 0 gives no stagger and no special act, whatever its struck flags
                // say.
                if (value != 0 && (flags & (HIT_STRUCK | HIT_STRUCK_HARD))) {
                    if (flags & HIT_SPECIAL_124)
                        pushAct(command, t, 124);
                    else if (flags & HIT_SPECIAL_123)
                        pushAct(command, t, 123);
                    else if (flags & HIT_SPECIAL_122)
                        pushAct(command, t, 122);
                    else if (flags & HIT_NO_STAGGER)
                        ;
                    else if (cls == 31)
                        class31Answer(command, a, t, tPos, flags, value, true);
                    else
                        pushAct(command, t, (flags & HIT_STRUCK_HARD) ? 160 : 26);
                }
            } else {
                if (cls == 31) {
                    if (flags & HIT_SIDE_LOOK)
                        pushAct(command, t, 31);
                    // Act 32 replaces the opening motion for a removed target, so class31Answer is
                    // called with fromStart false. The leave is pushed after it, which lets the
                    // target's part of the answer come first.
                    pushAct(command, t, 32);
                    class31Answer(command, a, t, tPos, flags, value, false);
                } else {
                    pushAct(command, t, 32);
                }
                pushLeaveField(command, t, tPos);
            }
        }
        // A plain value of 0 adds nothing here, but with HIT_GUARD the target still gets 11 and
        // then 74. Class 31 and the special or no-stagger records are left out.
        if ((value != 0 || (flags & (HIT_NO_REACTION | HIT_GUARD))) &&
            !(flags & (HIT_SPECIAL_122 | HIT_SPECIAL_123 | HIT_SPECIAL_124 | HIT_NO_STAGGER)) && cls != 31) {
            pushAct(command, t, 11);
            if (flags & HIT_GUARD)
                pushAct(command, t, 74);
        }
        // An answering target is not put down here, since its answer is still to come.
        if ((flags & HIT_DOWN) && !(flags & HIT_ANSWERS))
            pushAct(command, t, 44);
    }
    pushTarget(a, -1, 0, 0);
    Action* counter = getActiveUnit(battleParse.counterPos);
    // counterPos is not cleared at the start, so the total is what shows that this command listed
    // an answer. Answers that add up to 0 therefore build no counter.
    if (battleParse.runningTotal != 0 && counter != nullptr) {
        setUpTarget(counter, cls, level);
        getBattleUnit(counter)->effectAnim2 = ua->effectAnim2;
        // The answer goes back as an ordinary hit, so its record must not ask for a further
        // answer.
        battleParse.counterFlags &= ~HIT_ANSWERS;
        const int cf = battleParse.counterFlags;
        // Act 1 is the one skillPhase2 expects the last listed unit to stand in; once it is
        // popped, the unit goes on to 137. The actor's act 0 below is its matching wait.
        pushActs(command, counter, {1, 137});
        pushAct(command, a, 0);
        if (!(cf & HIT_NO_REACTION)) {
            // A removed actor gets act 32 and its leave, and no stagger or number.
            if (cf & HIT_REMOVES) {
                pushAct(command, a, 32);
                pushLeaveField(command, a, battleParse.actorPos);
            } else if (lastValue != 0) {
                if (cls == 31) {
                    pushAct(command, a, (battleParse.hitFlags & HIT_SIDE_LOOK) ? 31 : 30);
                    pushAct(command, a, 62);
                    if (!(cf & HIT_DOWN)) {
                        pushAct(command, a, extraSide(battleParse.counterPos) ? 176 : 115);
                        pushAct(command, a, 155);
                        ua->popValue = lastValue / 2;
                        ua->popKind = 5;
                    }
                } else if (cf & (HIT_STRUCK | HIT_STRUCK_HARD)) {
                    pushAct(command, a, (battleParse.hitFlags & HIT_STRUCK_HARD) ? 160 : 26);
                }
            }
        }
        // All listed values go back in this single record as the total, with the flags and
        // graphics of the last listed unit.
        pushTarget2(counter, battleParse.actorPos, cf, battleParse.runningTotal, battleParse.counterGraphic);
        applyExtraTargets(counter, battleParse.actorPos, cf, counterGraphics[0], counterGraphics[1],
                          counterGraphics[2]);
        pushAct(command, counter, 72);
        if ((lastValue != 0 || (cf & HIT_NO_REACTION) || (battleParse.hitFlags & HIT_GUARD)) && cls != 31) {
            pushAct(command, a, 11);
            if (battleParse.hitFlags & HIT_GUARD)
                pushAct(command, getActiveUnit(battleParse.targetPos), 74);
        }
        if (cf & HIT_DOWN)
            pushAct(command, a, 44);
    }
    return SKILL_END_P2;
}

// The same two-part build as the multi-target spells: the records first, then one answer that
// gives the actor the listed total.
int playHeal(Action* command, int cls, int level, int fpCost)
{
    BattleCommand* c = getBattleCommand(command);
    c->listIndex = 0;
    c->listCount = 0;
    battleParse.runningTotal = 0;
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    const int aPos = battleParse.actorPos;
    pushActs(command, a, {24, 53, 38});
    BattleUnit* ua = getBattleUnit(a);
    // Class 83 sends the actor to a midpoint and off the field, with act 192 instead of 88 at
    // positions 20 and 21. The other heals keep it in place and set a tiered animation, 110084 for
    // level digit 0 and 110081 for digit 9.
    if (cls == 83) {
        setMidpointDestination(a, 15, 5);
        pushActs(command, a, {8, 6, 10, 62, 133});
        pushAct(command, a, (aPos == 20 || aPos == 21) ? 192 : 88);
        pushLeaveField(command, a, aPos);
    } else {
        pushActs(command, a, {135, 62});
        ua->effectAnim = 110081 + effectTierOf(level);
    }
    for (;;) {
        int tPos = -1;
        Action* t = readListTarget(command, &tPos, nullptr);
        if (t == nullptr)
            break;
        int flags = readCommandNumber(command);
        int value = readCommandNumber(command);
        // listAnswer gets the flags with HIT_DOWN still in them; only the record played now loses
        // it, and only when it was listed.
        if ((flags & HIT_ANSWERS) && listAnswer(c, tPos, flags, value, 0))
            flags &= ~HIT_DOWN;
        battleParse.targetPos = tPos;
        battleParse.hitFlags = flags;
        pushTarget(a, tPos, flags, value);
        setUpTarget(t, cls, level);
        const bool side = extraSide(tPos) != 0;
        if (!side)
            pushAct(command, t, 146);
        BattleUnit* ut = getBattleUnit(t);
        const int popKind = (flags & HIT_POP_PLAIN) ? 0 : 5;
        if (flags & (HIT_SPECIAL_124 | HIT_SPECIAL_123 | HIT_SPECIAL_122)) {
            if (side) {
                // An extra-side target gets its own record aimed at the actor, followed by 178 and
                // 72. Both the special and the plain branch do this in place of the usual acts.
                pushTarget(t, aPos, flags, value);
                pushActs(command, t, {178, 72});
            }
            if (flags & HIT_SPECIAL_124) {
                pushAct(command, t, 124);
            } else if (flags & HIT_SPECIAL_123) {
                pushActs(command, t, {123, 154, 30});
                ut->popValue = value;
                // Under act 123 the number pops in kind 6 where the plain branch uses 5;
                // HIT_POP_PLAIN makes it 0 in both.
                ut->popKind = (flags & HIT_POP_PLAIN) ? 0 : 6;
                if (flags & HIT_DOWN)
                    pushActs(command, t, {44, 45});
            } else {
                pushAct(command, t, 122);
            }
        } else {
            if (side) {
                pushTarget(t, aPos, flags, value);
                pushActs(command, t, {178, 72});
            } else {
                pushAct(command, t, 155);
            }
            ut->popValue = value;
            ut->popKind = popKind;
        }
    }
    pushTarget(a, -1, 0, 0);
    Action* counter = getActiveUnit(battleParse.counterPos);
    if (battleParse.runningTotal != 0 && counter != nullptr) {
        setUpTarget(counter, cls, level);
        battleParse.counterFlags &= ~HIT_ANSWERS;
        pushActs(command, counter, {1, 137});
        pushActs(command, a, {0, 146, 155});
        // The actor's number is the sum of all listed answers, not the last one's value.
        ua->popValue = battleParse.runningTotal;
        ua->popKind = 5;
        pushTarget(counter, aPos, battleParse.counterFlags, battleParse.runningTotal);
        pushAct(command, counter, 72);
    }
    return SKILL_END_P2;
}

int playSkillClass12(Action* command, int cls, int level, int fpCost)
{
    readCommandNumber(command);
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    // There is no target list: one value follows the actor directly.
    int value = readCommandNumber(command);
    pushActs(command, a, {53, 38, 135, 62});
    BattleUnit* ua = getBattleUnit(a);
    ua->effectAnim = 110180 + effectTierOf(level);
    // The actor is its own target, and the -1 record closes the list right after it. The value
    // goes both into the record and into the number that pops.
    pushTarget(a, battleParse.actorPos, 0, value);
    pushTarget(a, -1, 0, 0);
    ua->soundA = 256;
    pushActs(command, a, {78, 155});
    ua->popValue = value;
    ua->popKind = 5;
    return SKILL_END_R;
}

// Class 402 reaches a whole side without a list; 400 and 401 read a list of positions and flags.
int playFieldSpell(Action* command, int cls, int level, int fpCost)
{
    BattleCommand* c = getBattleCommand(command);
    c->listCount = 0;
    int sideFlags = 0;
    if (cls == 402)
        sideFlags = readCommandNumber(command);
    (void)sideFlags; // read with the class's fields, not used
    Action* a = readSkillActor(command, cls, level, fpCost);
    if (a == nullptr)
        return SKILL_END_NO_ACTOR;
    BattleUnit* ua = getBattleUnit(a);
    const int tier = effectTierOf(level);
    if (cls == 402) {
        // Zero selects positions 0 to 9, anything else 10 to 19, so units at 20 and 21 are not
        // reached.
        int otherSide = readCommandNumber(command);
        pushActs(command, a, {24, 53, 38, 135, 62});
        ua->effectAnim = 110052 + tier;
        // Every unit of the chosen side, empty positions passed over.
        for (int p = otherSide ? 10 : 0; p < (otherSide ? 20 : 10); ++p) {
            Action* t = getActiveUnit(p);
            if (t == nullptr)
                continue;
            pushTarget(a, p, 0, 0);
            pushAct(command, t, 211);
        }
        return SKILL_END_R2;
    }
    if (cls == 400) {
        pushActs(command, a, {24, 53, 38, 210, 62});
        ua->effectAnim = 110052 + tier;
        ua->effectAnim2 = 110044 + tier;
    } else {
        pushActs(command, a, {24, 53, 38, 210});
        ua->effectAnim = 110081 + tier;
    }
    for (;;) {
        int tPos = -1;
        int listEnd = 0;
        Action* t = readListTarget(command, &tPos, &listEnd);
        if (t == nullptr) {
            // The closing record is pushed only when readListTarget reports the list's end; a null
            // target without that report stops the loop with no closing record. This list closes
            // with the end code, not with -1.
            if (listEnd)
                pushTarget2(a, POSITION_CODE_LIST_END, 0, 0, 0);
            break;
        }
        int flags = readCommandNumber(command);
        battleParse.targetPos = tPos;
        battleParse.hitFlags = flags;
        if (cls == 401) {
            setUpTarget(t, cls, level);
            pushTarget2(a, tPos, flags, 0, 0);
            pushAct(command, t, 0);
            if (flags & HIT_VARIANT_FLAG) {
                pushActs(command, t, {35, 206});
                // 110074 is far outside the position table, so this entry must not be treated as a
                // target position.
                pushTarget2(t, 110074, 30, 0, 23);
            }
            continue;
        }
        pushTarget2(a, tPos, flags, 0, 0);
        pushActs(command, t, {0, 0});
        // After the two acts 0, a record with none of these flags gets 11, HIT_VARIANT_FLAG makes
        // the target leave, HIT_GUARD gives 11, 74, and HIT_NO_REACTION without guard gives 11.
        if (!(flags & HIT_NO_REACTION)) {
            if (!(flags & (HIT_GUARD | HIT_POP_PLAIN))) {
                if (flags & HIT_VARIANT_FLAG)
                    pushLeaveField(command, t, tPos);
                else
                    pushAct(command, t, 11);
            }
            // Without this, an unguarded target would get a second act 11 below, even one that is
            // leaving.
            if (!(flags & HIT_GUARD))
                continue;
        }
        pushAct(command, t, 11);
        if (flags & HIT_GUARD)
            pushAct(command, t, 74);
    }
    if (cls == 401) {
        pushAct(command, a, 205);
        // The two records differ only in their last value, 3 and then 0, and are pushed in step
        // with the two acts 205.
        pushTarget(a, 0, 1, 3);
        pushActs(command, a, {62, 35, 205});
        pushTarget(a, 0, 1, 0);
    }
    return SKILL_END_R2;
}

// Checks the units once per call and returns with the phase unchanged until all are ready, so it
// has to be called repeatedly. It relies on battleParse.actorPos still naming this command's
// actor.
void skillPhase2(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    // With no listed answers, or a count the array cannot hold, there is nothing to wait for and
    // the phase ends before any position is read.
    if (c->listCount <= 0 || c->listCount > COMMAND_LIST_POSITIONS) {
        c->phase = 1;
        return;
    }
    // All but the last listed unit wait in act 0, the last in act 1. A
    // unit that left the table counts as waiting: nothing could wake it.
    int met = 0;
    for (int i = 0; i < c->listCount; ++i) {
        // A unit listed again later waits as its last listing says: it
        // cannot stand in act 0 and act 1 at once.
        bool listedLater = false;
        for (int j = i + 1; j < c->listCount; ++j)
            listedLater = listedLater || c->listPositions[j] == c->listPositions[i];
        // For listed positions 3, 5, 3 the first 3 counts at once, 5 must stand in act 0 and the
        // final 3 in act 1. Counting the duplicate keeps met able to reach listCount.
        if (listedLater) {
            met += 1;
            continue;
        }
        const BattleUnit* u = getBattleUnit(getActiveUnit(c->listPositions[i]));
        int wanted = (i == c->listCount - 1) ? 1 : 0;
        // A unit whose queue has run out waits for nothing any more.
        if (u == nullptr || u->queueActive == 0 || u->act == wanted)
            met += 1;
    }
    // An actor that is gone counts as waiting too, as a unit that no longer exists could never
    // reach act 0 or 1.
    const BattleUnit* ua = getBattleUnit(getActiveUnit(battleParse.actorPos));
    bool actorWaits = ua == nullptr || ua->act == 0 || ua->act == 1;
    if (met < c->listCount || !actorWaits)
        return;
    Action* last = getActiveUnit(c->listPositions[c->listCount - 1]);
    const BattleUnit* lu = getBattleUnit(last);
    // Only the last listed unit is released here, and only while its queue is active; the others
    // stay in act 0.
    if (lu != nullptr && lu->queueActive != 0)
        popAct(last);
    c->phase = 1;
}
