/*
 * Reads attack records from the command text and queues the scripts that play them.
 * buildAttackActs takes the first attacker, target and class fields, then loops: each pass queues
 * the approach, the hit, the reaction and the return, and loads the next record at its end. All
 * reads go through one RecordReader in the order of the text, so a field read too often or too
 * seldom shifts everything after it. findNextAttackTarget looks ahead on a cursor of its own to
 * decide whether a unit goes on to another target or home. Unit fields are written at once, while
 * the queued acts that use them play later.
 */
#include "battle/attack_builder.h"

#include "battle/battle_mode.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_tags.h"
#include "battle/skl_command.h"

#include <initializer_list>

namespace {

// Reads the fields of the attack records; every read at the text's end
// marks the reader as cut, so the builder never loops on the zeros the
// readers give there.
struct RecordReader {
    Action* command;
    // Once set it stays set, so one test after a group of reads covers them all.
    bool cut = false;

    int number()
    {
        if (commandTextEnded(command)) {
            cut = true;
            return 0;
        }
        return readCommandNumber(command);
    }
    // A position code: the mapped position, -1 for code 255.
    int position()
    {
        int code = number();
        // The cut test comes first because number() gives 0 at the end of the text, and 0 would
        // otherwise be mapped as if it were a real position code.
        if (cut || code == POSITION_CODE_LIST_END)
            return -1;
        return mapPositionCode(code);
    }
};

struct Graphics {
    int g[3] = {0, 0, 0};
};

void push(Action* command, Action* unit, std::initializer_list<int> acts)
{
    for (int act : acts)
        pushAct(command, unit, act);
}

bool isOwn(int position)
{
    // A negative position means no position, so it must not match even if OwnBattlePosition is
    // negative too.
    return position >= 0 && position == OwnBattlePosition;
}

// Removal from the field: the own unit ends its movie, any other leaves.
void pushLeave(Action* command, Action* unit, int position)
{
    if (isOwn(position))
        pushAct(command, unit, 221);
    else
        push(command, unit, {50, 49});
}

int hitReaction(int flags)
{
    // The hard bit wins when both are set: flags 0x3 give 160, flags 0x1 give 26.
    return (flags & HIT_STRUCK_HARD) ? 160 : 26;
}

Graphics readGraphics(RecordReader& r, int flags)
{
    Graphics g;
    // The three numbers are in the text only when the flag is set; reading them without it would
    // swallow the next fields. Otherwise all three stay 0.
    if (flags & HIT_GRAPHICS)
        for (int& v : g.g)
            v = r.number();
    return g;
}

void setUnitField(Action* unit, int BattleUnit::*field, int value)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u != nullptr)
        u->*field = value;
}

// P steps in front of T: P covers T with the record's flags and value, T
// steps aside and answers the attacker A.
void protectorSteps(Action* command, Action* p, Action* t, int tPos, int aPos, int flags, int value)
{
    pushAct(command, p, 0);
    pushTarget(p, tPos, flags, value);
    pushTarget(p, tPos, flags, value);
    // Act 39 reads coverTarget when it plays and faces that position's place, so P will face where
    // T belongs.
    setUnitField(p, &BattleUnit::coverTarget, tPos);
    pushAct(command, p, 39);
    setUnitField(p, &BattleUnit::soundA, 252);
    pushAct(command, p, 78);
    setUnitField(p, &BattleUnit::effectGraphic, 22344);
    pushAct(command, p, 67);
    push(command, p, {34, 73, 7, 4, 42, 71, 10, 74, 72});
    push(command, t, {0, 27, 71, 72, 62, 1, 11});
    pushTarget(t, aPos, flags, value);
}

// Turns U to its next target L when there is one, else sends it home.
void pushNextOrHome(Action* command, Action* unit, int next)
{
    // For example, next 3 queues act 3, a record for position 3 and act 72, while -1 queues only
    // act 11. Position 0 is a valid target, hence the test for >= 0.
    if (next >= 0) {
        pushAct(command, unit, 3);
        pushTarget2(unit, next, 0, 0, 0);
        pushAct(command, unit, 72);
    } else {
        pushAct(command, unit, 11);
    }
}

// The second target of class 260 as the first record reads it.
struct SecondTarget {
    // If both this and none are false, the record had no second target to read, or no unit stood
    // at the position it named.
    bool present = false;   // S named (not code 255)
    bool none = false;      // code 255: the attack ends after this record
    int pos = -1;           // S, or its protector Q
    Action* unit = nullptr;
    int flags = 0, value = 0;
    bool protectedBy = false;
    Graphics g;
};

} // namespace

void applyExtraTargets(Action* unit, int target, int flags, int graphic1, int graphic2, int graphic3)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr || !(flags & HIT_GRAPHICS))
        return;
    bool hasLast = u->targetCount > 0 && u->targetCount <= MAX_TARGET_RECORDS;
    // The copy must be taken before the pushes below, since afterwards this record is no longer
    // the last one. The count check keeps the index inside the array.
    TargetRecord last = hasLast ? u->targets[u->targetCount - 1] : TargetRecord{TARGET_END_MARK, 0, 0, 0};
    // Called after a record (T, flags, value, g0), this leaves the list ending in that record, (T,
    // flags, g0, g1), (T, flags, g2, 0) and the first record once more.
    pushTarget2(unit, target, flags, graphic1, graphic2);
    pushTarget2(unit, target, flags, graphic3, 0);
    if (hasLast)
        pushTarget2(unit, last.position, last.flags, last.value, last.value2);
}

int findNextAttackTarget(Action* command, int position)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return ATTACK_NO_TARGET;
    // The look-ahead moves only this local copy, so the builder's own reading position stays where
    // it is.
    int at = c->parseCursor;
    auto ended = [&] { return battleTextEnded(movieText, (int)sizeof movieText, at) != 0; };
    while (!ended()) {
        int code = readNumberAt(&at);
        // The end is tested again after the read, because a lone number at the end of the text is
        // not a whole record.
        if (code == POSITION_CODE_LIST_END || ended())
            return ATTACK_NO_TARGET;
        int target = mapPositionCode(readNumberAt(&at));
        int flags = readNumberAt(&at);
        readNumberAt(&at);
        if (flags & HIT_GRAPHICS)
            for (int i = 0; i < 3; ++i)
                readNumberAt(&at);
        // The protector's position belongs to the record: skipped, so the
        // next record is read from its own first field.
        if (flags & HIT_PROTECTED)
            readNumberAt(&at);
        // This test comes before the attacker is compared, so a record without these flags ends
        // the search even if it belongs to position. With flags 0x11 a matching record returns its
        // target; with flags 0x1 the answer is ATTACK_NO_TARGET.
        if (!(flags & (HIT_NO_RUN | HIT_NO_RUN_2)))
            return ATTACK_NO_TARGET;
        if (mapPositionCode(code) == position)
            return target;
    }
    return ATTACK_NO_TARGET;
}

void buildAttackActs(Action* command, int techniqueClass, int level, int fpCost, int* actorPos,
                     int* firstActorPos, int* targetPos, int* protectorPos)
{
    RecordReader r{command};
    // cls becomes -1 after the first record, but the closing step still has to know the class the
    // attack began with.
    const int firstClass = techniqueClass;
    int cls = techniqueClass;

    // 1: the first attacker.
    int aPos = r.position();
    Action* a = getActiveUnit(aPos);
    if (a == nullptr)
        return;
    *actorPos = *firstActorPos = aPos;
    // F stays the first attacker for the whole attack, while a and aPos move on with each record.
    // The closing acts and several return rules depend on F.
    const int fPos = aPos;
    Action* f = a;
    pushAct(command, a, 38);

    // 2: the opening acts by class.
    if (cls == 257) {
        push(command, a, {147, 73});
    } else if (cls == 258) {
        pushAct(command, a, 147);
        BattleUnit* u = getBattleUnit(a);
        // The point lies midway between table rows 15 and 5. This is whole-number division, so 100
        // and 301 would give 200.
        u->pointX = (BattlePositionTable[15][2] + BattlePositionTable[5][2]) / 2;
        u->pointY = (BattlePositionTable[15][3] + BattlePositionTable[5][3]) / 2;
        push(command, a, {8, 6, 10});
    } else if (cls == 105) {
        pushAct(command, a, 156);
        // Set directly during building, so it already holds before the queued acts play.
        getBattleUnit(a)->afterimageOn = 1;
    } else if (cls != 73 && cls != 95 && cls != 110) {
        pushAct(command, a, 147);
    }

    // 3: the first target.
    int tPos = r.position();
    Action* t = getActiveUnit(tPos);
    if (t == nullptr)
        return;
    *targetPos = tPos;
    // Reached only when both attacker and target have units. The opening acts above are queued by
    // then and stay queued if the target is missing.
    setUpActor(a, techniqueClass, level, fpCost);
    pushAct(command, a, 53);

    // 4: the rest of the first record.
    int flags = r.number();
    int value = r.number();
    // Only class 81 has this number, and it sits between the value and the graphics, so it must be
    // read exactly here.
    int extra = cls == 81 ? r.number() : 0;
    Graphics g = readGraphics(r, flags);
    if (r.cut)
        return;
    // Done before the loop, so only the first record is changed: flags 0x5 become 0x1.
    if (cls == 5)
        flags &= ~HIT_CLASS5_CLEARED;

    bool firstRecord = true;
    bool secondRecordRead = false;
    // Set when F is the one to end down. The closing step then gives F acts 11 and 44 instead of
    // the usual return.
    bool closingChanged = false;
    for (;;) {
        // 5.1-5.4
        pushAct(command, a, 24);
        // The no-run flags are tested first and so override the class approach. Class 96 queues
        // nothing here because its class step brings its own act 92. From the second record on,
        // act 3 replaces the run of 7, 9, 10.
        if (flags & (HIT_NO_RUN | HIT_NO_RUN_2))
            push(command, a, {3, 113});
        else if (cls == 96)
            ;
        else if (cls == 260)
            pushAct(command, a, 202);
        else if (firstRecord)
            push(command, a, {7, cls == 262 ? 204 : 9, 10});
        else
            pushAct(command, a, 3);
        if (cls == 260)
            pushAct(command, a, 200);
        pushTarget2(a, tPos, flags, value, g.g[0]);

        // 5.5: a protector steps in and stands in T's place.
        bool protectedHit = false;
        if (flags & HIT_PROTECTED) {
            int pPos = r.position();
            *protectorPos = pPos;
            Action* p = getActiveUnit(pPos);
            pushTarget2(a, pPos, flags, value, g.g[0]);
            push(command, a, {72, 24, 71, 0, 24});
            // This must come before the swap below, since it needs both the protector and the
            // original target. After the swap t and tPos mean the protector, so the reaction,
            // return and down steps apply to it.
            protectorSteps(command, p, t, tPos, aPos, flags, value);
            protectedHit = true;
            t = p;
            tPos = pPos;
            *targetPos = tPos;
        }

        // 5.6: the class step of the first record.
        SecondTarget s;
        bool endNow = false;
        // The captures are by reference, so the position used is the one at the time of the call:
        // the protector's, if one stepped in.
        auto standardEnding = [&] {
            applyExtraTargets(a, tPos, flags, g.g[0], g.g[1], g.g[2]);
            pushAct(command, a, 14);
        };
        // These class steps run for the first record only, because cls is -1 afterwards and later
        // records take the last branch.
        if (cls == 5 || cls == 84 || cls == 87) {
            setUnitField(f, &BattleUnit::effectGraphic, cls == 5 ? 22341 : cls == 84 ? 22343 : 22342);
            pushAct(command, f, 66);
            standardEnding();
        } else if (cls == 72 || cls == 113) {
            pushAct(command, a, 61);
            // Act 39 faces the position held in coverTarget, so here the field carries the
            // attack's target.
            setUnitField(a, &BattleUnit::coverTarget, tPos);
            push(command, a, {39, 73});
            setUnitField(a, &BattleUnit::soundA, 110);
            push(command, a, {78, 71, 5, 39, 78, 5, 74});
            if (flags & HIT_VARIANT) {
                setUnitField(a, &BattleUnit::soundB, 257);
                pushAct(command, a, 79);
                setUnitField(a, &BattleUnit::effectGraphic, 22332);
                push(command, a, {66, 55});
            } else {
                setUnitField(a, &BattleUnit::soundB, 258);
                pushAct(command, a, 79);
                setUnitField(a, &BattleUnit::effectGraphic, 22333);
                push(command, a, {66, 58, 35});
            }
            pushAct(command, a, 72);
        } else if (cls == 94) {
            // This extra number follows the graphics and any protector position in the text, so it
            // can only be read at this point.
            setUnitField(a, &BattleUnit::auxValue, r.number());
            setUnitField(a, &BattleUnit::soundA, 260);
            push(command, a, {78, 96});
            standardEnding();
        } else if (cls == 96) {
            setUnitField(a, &BattleUnit::soundA, 62);
            // The four acts 34 are waits of 30 frames each, 120 in all, spread between the other
            // acts of this list.
            push(command, a, {78, 75, 34, 89, 34, 92, 90, 34, 76, 34, 73});
            setUnitField(a, &BattleUnit::soundB, 210);
            push(command, a, {79, 93, 74, 62});
            setUnitField(a, &BattleUnit::soundC, 133);
            pushAct(command, a, 80);
            setUnitField(a, &BattleUnit::effectGraphic, 22403);
            push(command, a, {66, 95, 35, 94, 71, 72});
        } else if (cls == 105) {
            push(command, a, {97, 98});
            standardEnding();
        } else if (cls == 260) {
            if (flags & HIT_VARIANT) {
                // Read as a raw number rather than with position(), because code 255 and a
                // position without a unit are handled differently: 255 still finishes this record,
                // while a missing unit leaves the loop at once.
                int code = r.number();
                if (code == POSITION_CODE_LIST_END || r.cut) {
                    s.none = true;
                } else {
                    s.pos = mapPositionCode(code);
                    s.unit = getActiveUnit(s.pos);
                    if (s.unit == nullptr) {
                        endNow = true;
                    } else {
                        s.present = true;
                        s.flags = r.number();
                        s.value = r.number();
                        s.g = readGraphics(r, s.flags);
                        if (s.flags & HIT_PROTECTED) {
                            int qPos = r.position();
                            Action* q = getActiveUnit(qPos);
                            pushTarget2(a, qPos, s.flags, s.value, s.g.g[0]);
                            // T's record is queued again after Q's so that it is the last in the
                            // list, which is the one applyExtraTargets copies.
                            pushTarget2(a, tPos, flags, value, g.g[0]);
                            push(command, a, {72, 24, 71, 0, 24, 72});
                            protectorSteps(command, q, s.unit, s.pos, aPos, s.flags, s.value);
                            s.protectedBy = true;
                            s.unit = q;
                            s.pos = qPos;
                        }
                    }
                }
            }
            if (endNow)
                break;
            standardEnding();
        } else {
            standardEnding();
        }

        // 5.7: the hit reaction (of the protector when there is one).
        pushAct(command, t, 0);
        // These two flags are tested first, so they suppress both the removal and the ordinary
        // reaction, whatever other bits are set.
        if (flags & (HIT_NO_REACTION | HIT_GUARD)) {
            // no reaction
        } else if ((flags & HIT_REMOVES) && (flags & (HIT_STRUCK | HIT_STRUCK_HARD))) {
            if (!(flags & HIT_STRUCK_BACK)) {
                pushAct(command, t, 32);
                if (protectedHit)
                    push(command, t, {71, 72});
                pushLeave(command, t, tPos);
            } else {
                // With HIT_STRUCK_BACK the roles turn round: the attacker takes act 32 and leaves
                // the field, and the target plays 119.
                pushAct(command, a, 32);
                pushAct(command, t, 119);
                pushLeave(command, a, aPos);
            }
        } else if (!(flags & HIT_REMOVES) && (flags & (HIT_STRUCK | HIT_STRUCK_HARD)) && (value != 0 || cls == 6)) {
            // The order of these tests is the priority: flags 0xC001 hold both special bits and
            // give 121, not 120.
            if (flags & HIT_SPECIAL_121) {
                pushAct(command, t, 121);
            } else if (flags & HIT_SPECIAL_120) {
                pushAct(command, t, 120);
            } else if (flags & HIT_STRUCK_BACK) {
                pushAct(command, a, hitReaction(flags));
                pushAct(command, t, 119);
            } else if (cls == 260 && (flags & HIT_VARIANT) && s.present) {
                // The second target: T strikes on into S.
                int m = findNextAttackTarget(command, s.pos);
                int sf = s.flags;
                // T now acts as an attacker: it gets act 203 and target records for S, just as the
                // attacker got them for T.
                pushAct(command, t, 203);
                pushTarget2(t, s.pos, sf, s.value, s.g.g[0]);
                applyExtraTargets(t, s.pos, sf, s.g.g[0], s.g.g[1], s.g.g[2]);
                pushAct(command, s.unit, 0);
                if (!(sf & HIT_REMOVES)) {
                    if (sf & HIT_SPECIAL_121)
                        pushAct(command, s.unit, 121);
                    else if (sf & HIT_SPECIAL_120)
                        pushAct(command, s.unit, 120);
                    else if (sf & HIT_STRUCK_BACK)
                        pushAct(command, s.unit, 119);
                    else if (!(sf & (HIT_NO_REACTION | HIT_GUARD | HIT_SECOND_STAYS)))
                        pushAct(command, s.unit, hitReaction(sf));
                } else if (sf & (HIT_STRUCK | HIT_STRUCK_HARD)) {
                    if (!(sf & HIT_STRUCK_BACK)) {
                        pushAct(command, s.unit, 32);
                        if (sf & HIT_PROTECTED)
                            push(command, s.unit, {71, 72});
                        pushLeave(command, s.unit, s.pos);
                    } else {
                        // S strikes back, so it is T that is hit and leaves the field here, not
                        // the first attacker.
                        push(command, t, {200, 32});
                        pushAct(command, s.unit, 119);
                        pushLeave(command, t, tPos);
                    }
                }
                if (sf & HIT_PROTECTED) {
                    if (s.value == 0)
                        pushAct(command, s.unit, 35);
                    push(command, s.unit, {71, 72});
                    if (sf & HIT_ANY_SPECIAL)
                        pushNextOrHome(command, s.unit, m);
                    if (!(sf & HIT_DOWN))
                        pushAct(command, s.unit, 38);
                    if (s.value == 0)
                        pushNextOrHome(command, s.unit, m);
                }
                if (s.value != 0 || (sf & (HIT_NO_REACTION | HIT_GUARD))) {
                    // Only a protector may go on to its next target m; an unprotected S is sent
                    // home.
                    if (!(sf & HIT_SECOND_STAYS))
                        pushNextOrHome(command, s.unit, (sf & HIT_PROTECTED) ? m : ATTACK_NO_TARGET);
                    if (sf & HIT_GUARD)
                        pushAct(command, s.unit, 74);
                }
                if (sf & HIT_DOWN) {
                    bool sIsF = s.pos == fPos;
                    // When F is the second target its fall is left to the closing step, which
                    // queues 44 after the return act 11.
                    if (!(sf & HIT_STRUCK_BACK)) {
                        if (sIsF)
                            closingChanged = true;
                        else
                            pushAct(command, s.unit, 44);
                    } else {
                        if (sIsF)
                            pushAct(command, s.unit, 44);
                        else
                            closingChanged = true;
                    }
                }
            } else if (cls == 72 || cls == 113) {
                // the class step played the reaction
            } else {
                pushAct(command, t, hitReaction(flags));
            }
        }

        // 5.8: the target's return.
        int l = findNextAttackTarget(command, tPos);
        // The whole record has been read by now, so l comes from the records after it: the next
        // target of the unit at tPos, or ATTACK_NO_TARGET.
        if (protectedHit) {
            if (value == 0)
                pushAct(command, t, 35);
            push(command, t, {71, 72});
            if (flags & HIT_ANY_SPECIAL)
                pushNextOrHome(command, t, l);
            if (!(flags & HIT_DOWN))
                pushAct(command, t, 38);
            if (value == 0)
                pushNextOrHome(command, t, l);
        }
        // tPos may be the protector's by now, so this asks whether the unit that took the hit is
        // F.
        bool tIsF = tPos == fPos;
        // An unprotected target hit for value 0 gets no return here unless class 6 or a
        // no-reaction flag applies: value 0 with flags 0x8 does return, value 0 with flags 0x1
        // does not.
        if ((value != 0 || cls == 6 || (flags & (HIT_NO_REACTION | HIT_GUARD))) &&
            !(flags & (HIT_SPECIAL_120 | HIT_SPECIAL_121))) {
            if (!(flags & HIT_STRUCK_BACK)) {
                // F is left out because the closing step brings it home.
                if (!tIsF && cls != 72 && cls != 96 && cls != 113)
                    pushNextOrHome(command, t, protectedHit ? l : ATTACK_NO_TARGET);
                if (flags & HIT_GUARD)
                    pushAct(command, t, 74);
            } else {
                if (tIsF)
                    pushNextOrHome(command, t, protectedHit ? l : ATTACK_NO_TARGET);
                if (cls == 257)
                    pushAct(command, f, 74);
            }
        }

        // 5.9: down.
        if (flags & HIT_DOWN) {
            if (!(flags & HIT_STRUCK_BACK)) {
                if (tIsF) {
                    closingChanged = true;
                } else {
                    if (cls == 96)
                        pushAct(command, t, 45);
                    pushAct(command, t, 44);
                }
            } else if (tIsF) {
                pushAct(command, a, 44);
            } else {
                closingChanged = true;
            }
        }

        // 5.10, 5.11
        if (cls == 72 || cls == 113)
            pushAct(command, t, 30);
        // Skipped when the target did not take a plain hit, or when the attacker was struck down:
        // flags 0x2020 skip it, while 0x2000 alone does not.
        if (cls == 81 && !(flags & (HIT_NO_REACTION | HIT_SPECIAL_120 | HIT_SPECIAL_121 | HIT_GUARD)) &&
            !((flags & HIT_STRUCK_BACK) && (flags & HIT_DOWN))) {
            pushAct(command, a, 62);
            setUnitField(a, &BattleUnit::soundA, 271);
            pushAct(command, a, 78);
            setUnitField(a, &BattleUnit::popValue, extra);
            setUnitField(a, &BattleUnit::popKind, 5);
            pushAct(command, a, 155);
        }

        // 5.12: the next record.
        if (s.none)
            break;
        // Code 255 gives -1 here, which has no unit, and so ends the attack. What was queued
        // stays, and the closing acts still run.
        aPos = r.position();
        a = getActiveUnit(aPos);
        if (a == nullptr)
            break;
        *actorPos = aPos;
        if (cls == 257)
            pushAct(command, f, 74);
        tPos = r.position();
        t = getActiveUnit(tPos);
        if (t == nullptr)
            break;
        *targetPos = tPos;
        flags = r.number();
        value = r.number();
        g = readGraphics(r, flags);
        // An incomplete record is dropped before any of its acts are queued, though actorPos and
        // targetPos already name its units.
        if (r.cut)
            break;
        secondRecordRead = true;
        // Turns off all class rules for the following records.
        cls = -1;
        firstRecord = false;
    }

    // 6: the closing acts on F.
    if (closingChanged) {
        if (fPos < BATTLE_FIGHTER_POSITIONS)
            push(command, f, {11, 44});
    } else {
        if (fPos < BATTLE_FIGHTER_POSITIONS)
            push(command, f, {7, 11, 10});
        // With a following attacker, the loop has already queued act 74 for F; this covers an
        // attack that ended with its first record.
        if (firstClass == 257 && !secondRecordRead)
            pushAct(command, f, 74);
    }
}
