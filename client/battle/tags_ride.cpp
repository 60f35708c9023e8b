#include "battle/tags_ride.h"

#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"
#include "battle/ride_record.h"
#include "battle/skl_command.h"
#include "battle/unit_fill.h"

#include <cstring>
#include <initializer_list>

namespace {

enum {
    ACT_MOUNT = 217,
    ACT_LEAP_TO_PAIR = 218,
    ACT_DISMOUNT = 219,
    MARK_DISMOUNT = 22331,
    MARK_STAYS = 22334,
};

// The rider record: name, graphic, overlay graphic, level, LP, max LP, FP,
// max FP, status flags.
void readRiderRecord(Action* command, NewUnitFields* f, int* overlay)
{
    readCommandText(command, f->name, (int)sizeof f->name);
    f->graphic = readCommandNumber(command);
    *overlay = readCommandNumber(command);
    f->level = readCommandNumber(command);
    f->lp = readCommandNumber(command);
    f->maxLp = readCommandNumber(command);
    f->fp = readCommandNumber(command);
    f->maxFp = readCommandNumber(command);
    f->statusFlags = readCommandNumber(command);
    boundServerPoints(&f->lp, &f->maxLp, &f->fp, &f->maxFp);
}

// A prepared unit of a pair: filled, full size and idle. It is a unit
// (its callback set) until parkPairUnit makes it hidden and passive, so
// that acts can be pushed onto it first.
Action* preparePairUnit(int position, const NewUnitFields& f)
{
    Action* x = prepareRideUnit(position);
    if (x == nullptr)
        return nullptr;
    x->callback = battleUnitProc;
    fillBattleUnit(x, position, f);
    x->scaleX = x->scaleY = 1.0f;
    x->act = 0;
    getBattleUnit(x)->act = ACT_IDLE;
    return x;
}

// Hidden and without a callback until an act enters it.
void parkPairUnit(Action* x)
{
    if (x == nullptr)
        return;
    x->flags |= ACT_FLAG_HIDDEN;
    x->callback = nullptr;
}

// Gives the unit a new pair record, dropping a ride record it still held.
Action* newPairRecord(BattleUnit* u)
{
    if (getRideRecord(actionFromHandle(u->ridePair)) != nullptr)
        removeRideRecord(&u->ridePair);
    Action* l = makeRideRecord();
    u->ridePair = actionHandleOf(l);
    return l;
}

// A pair that parts: both records are read and made into the prepared
// units A' (for r) and B' (for m), held by the pair record of the unit at
// r (the caller parks them). The rider that unit carries takes A''s look
// on its attach point.
void preparePair(Action* command, Action* unit, int r, int m, Action** first, Action** second)
{
    NewUnitFields riderFields, mountFields;
    int overlay = 0;
    readRiderRecord(command, &riderFields, &overlay);
    readNewUnitFields(command, &mountFields);

    BattleUnit* u = getBattleUnit(unit);
    Action* a2 = preparePairUnit(r, riderFields);
    if (Action* rider = actionFromHandle(u->rider)) {
        std::memcpy(rider->names, a2 != nullptr ? a2->names : riderFields.name, BATTLE_NAME_SIZE);
        rider->level = riderFields.level;
        rider->lp = riderFields.lp;
        rider->maxLp = riderFields.maxLp;
        rider->fp = riderFields.fp;
        rider->maxFp = riderFields.maxFp;
        rider->posX = unit->posX + (float)unit->coordX;
        rider->posY = unit->posY;
    }
    Action* b2 = preparePairUnit(m, mountFields);
    Action* l = newPairRecord(u);
    RideRecord* rr = getRideRecord(l);
    if (rr == nullptr) {
        // No record to hold them: the parting acts end unplayed.
        KillAction(a2);
        KillAction(b2);
        a2 = b2 = nullptr;
    } else {
        rr->firstUnit = actionHandleOf(a2);
        rr->secondUnit = actionHandleOf(b2);
        rr->overlayGraphic = overlay;
    }
    *first = a2;
    *second = b2;
}

int isDown(const Action* x)
{
    const BattleUnit* u = getBattleUnit(x);
    return u != nullptr && (u->statusFlags & STATUS_DOWN) != 0;
}

// Kind 0 as a command of its own: the pair parts with the rider's hop.
void partPair(Action* command, Action* unit, int r, int m)
{
    Action* a2 = nullptr;
    Action* b2 = nullptr;
    preparePair(command, unit, r, m, &a2, &b2);
    pushAct(command, unit, ACT_MOUNT);
    pushTarget2(unit, r, 0, r, m);
    for (Action* x : {a2, b2}) {
        if (isDown(x))
            pushAct(command, x, 44);
        parkPairUnit(x);
    }
}

// A rider mounts the unit at m: the record holds the joined unit's look.
void mountPair(Action* command, Action* unit, int r, int m)
{
    NewUnitFields f;
    int overlay = 0;
    readRiderRecord(command, &f, &overlay);
    BattleUnit* u = getBattleUnit(unit);
    Action* l = newPairRecord(u);
    if (RideRecord* rr = getRideRecord(l)) {
        std::memcpy(l->names, f.name, sizeof f.name);
        l->animId = f.graphic;
        l->level = f.level;
        l->lp = f.lp;
        l->maxLp = f.maxLp;
        l->fp = f.fp;
        l->maxFp = f.maxFp;
        rr->overlayGraphic = overlay;
        rr->statusFlags = f.statusFlags;
        l->posX = (float)u->homeX;
        l->posY = (float)u->homeY;
    }
    pushAct(command, unit, ACT_MOUNT);
    pushTarget2(unit, r, 1, r, m);
    pushAct(command, unit, 38);
}

// A unit leaps to the ride's place at its home point; the unit at m, unless
// down, shows that it stays.
void leapToPair(Action* command, Action* unit, int r, int m)
{
    BattleUnit* u = getBattleUnit(unit);
    Action* l = newPairRecord(u);
    if (l != nullptr) {
        l->posX = (float)u->homeX;
        l->posY = (float)u->homeY;
    }
    pushAct(command, unit, ACT_LEAP_TO_PAIR);
    pushTarget2(unit, r, 1, r, m);
    u->effectGraphic = MARK_DISMOUNT;
    for (int act : {66, 56, 56})
        pushAct(command, unit, act);
    Action* mountUnit = getActiveUnit(m);
    BattleUnit* um = getBattleUnit(mountUnit);
    if (um != nullptr && !(um->statusFlags & STATUS_DOWN)) {
        um->effectGraphic = MARK_STAYS;
        pushAct(command, mountUnit, 66);
        pushAct(command, mountUnit, 63);
        resumeCurrentAct(mountUnit);
    }
}

void ridePhase0(Action* command, BattleCommand* c)
{
    int kind = readCommandNumber(command);
    int r = mapPositionCode(readCommandNumber(command));
    Action* unit = getActiveUnit(r);
    c->phase = 1;
    if (unit == nullptr)
        return;
    int m = mapPositionCode(readCommandNumber(command));
    int flags = readCommandNumber(command);
    if (kind == 0) {
        partPair(command, unit, r, m);
    } else if (flags & RIDE_MOUNTS) {
        if (getActiveUnit(m) == nullptr)
            return;
        mountPair(command, unit, r, m);
    } else {
        leapToPair(command, unit, r, m);
    }
    resumeCurrentAct(unit);
}

// Looks over the RID record at cursor: 1 when it is a kind-0 pair with a
// unit down, which the command before it plays.
int downPairFollows(int cursor)
{
    const int size = (int)sizeof movieText;
    if (readNumberAt(&cursor) != 0)
        return 0;
    for (int i = 0; i < 3; ++i)
        readNumberAt(&cursor);
    char name[2];
    readBattleText(movieText, size, &cursor, name, sizeof name);
    int riderFlags = 0;
    for (int i = 0; i < RIDE_RECORD_NUMBERS; ++i)
        riderFlags = readNumberAt(&cursor);
    readBattleText(movieText, size, &cursor, name, sizeof name);
    int mountFlags = 0;
    for (int i = 0; i < RIDE_RECORD_NUMBERS - 1; ++i)
        mountFlags = readNumberAt(&cursor);
    return ((riderFlags | mountFlags) & STATUS_DOWN) != 0;
}

} // namespace

void handleRideTag(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    if (c->phase == 0) {
        ridePhase0(command, c);
        return;
    }
    if (areUnitsSettled(command, 0))
        endBattleCommand(command);
}

void applyFollowingRides(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    // A handler that stopped reading early: the rides follow the command's
    // own fields by the grammar, never the fields it left unread.
    CommandFields own;
    collectCommandPositions(movieText, (int)sizeof movieText, c->head.tag, c->tagCursor, &own);
    if (own.known && c->parseCursor < own.ownFieldsEnd)
        c->parseCursor = own.ownFieldsEnd;
    for (;;) {
        int before = c->parseCursor;
        char tag[4];
        // The rides also stop at the end of the text.
        if (readCommandTag(command, tag) != 0 || findBattleTag(tag) != BATTLE_TAG_RID
            || !downPairFollows(c->parseCursor)) {
            c->parseCursor = before;
            return;
        }
        readCommandNumber(command);
        int r = mapPositionCode(readCommandNumber(command));
        int m = mapPositionCode(readCommandNumber(command));
        readCommandNumber(command);
        Action* old = getActiveUnit(r);
        if (old == nullptr)
            return; // the rest of this record stays unread
        Action* a2 = nullptr;
        Action* b2 = nullptr;
        preparePair(command, old, r, m, &a2, &b2);
        pushAct(command, old, ACT_DISMOUNT);
        pushTarget2(old, r, 0, r, m);
        for (Action* x : {a2, b2}) {
            if (x == nullptr)
                continue;
            if (isDown(x)) {
                x->speed = 4.0f;
                for (int act : {11, 38, 44})
                    pushAct(command, x, act);
            } else {
                x->speed = 5.0f;
                for (int act : {7, 11, 10})
                    pushAct(command, x, act);
            }
            parkPairUnit(x);
        }
    }
}
