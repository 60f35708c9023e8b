/*
 * Builds, reads and removes ride records, and answers whether a carried pair has a unit that is
 * down. A record is a hidden Action known by its callback address, and its work area holds handles
 * to two prepared units. A prepared unit is marked by a null callback, which is how removal tells
 * it from a unit that has since been entered in the table.
 */
#include "battle/ride_record.h"

#include "battle/battle_units.h"

#include <initializer_list>

namespace {

// A record plays nothing; the callback tells it from other Actions.
int rideRecordProc(Action*)
{
    return 0;
}

void removePrepared(ActionHandle h)
{
    Action* p = actionFromHandle(h);
    // A callback means the unit has been entered and now lives on its own, so it stays.
    if (p != nullptr && p->callback == nullptr)
        KillAction(p);
}

} // namespace

Action* makeRideRecord(void)
{
    Action* a = GetAction(2, (int)sizeof(RideRecord));
    if (a == nullptr)
        return nullptr;
    a->callback = rideRecordProc;
    a->flags |= ACT_FLAG_HIDDEN;
    a->graphic = -1;
    return a;
}

RideRecord* getRideRecord(Action* record)
{
    // The callback is compared before the cast because other Actions may keep a different layout
    // in yobi.
    if (record == nullptr || record->callback != rideRecordProc || record->yobi == nullptr)
        return nullptr;
    return (RideRecord*)record->yobi;
}

void removeRideRecord(ActionHandle* slot)
{
    if (slot == nullptr)
        return;
    Action* a = actionFromHandle(*slot);
    // The handles lie in the record's own work area, so they are read before the record is killed.
    if (RideRecord* r = getRideRecord(a)) {
        removePrepared(r->firstUnit);
        removePrepared(r->secondUnit);
    }
    KillAction(a);
    *slot = ACTION_HANDLE_NONE;
}

Action* prepareRideUnit(int position)
{
    Action* a = createBattleUnit(position);
    BattleUnit* u = getBattleUnit(a);
    if (u == nullptr)
        return nullptr;
    a->callback = nullptr;
    a->flags |= ACT_FLAG_HIDDEN;
    u->actRead = 0;
    u->actWrite = -1;
    // The queue holds just idle before its end mark, and the target list starts at its end mark,
    // so it is empty.
    u->actQueue[0] = ACT_IDLE;
    u->actQueue[1] = ACT_QUEUE_END_MARK;
    u->targets[0].position = TARGET_END_MARK;
    u->timePenaltyCount = 0;
    return a;
}

int ridePairHasDownUnit(const BattleUnit* u)
{
    if (u == nullptr || actionFromHandle(u->rider) == nullptr)
        return 0;
    const RideRecord* r = getRideRecord(actionFromHandle(u->ridePair));
    if (r == nullptr)
        return 0;
    for (ActionHandle h : {r->firstUnit, r->secondUnit}) {
        // A record holds only units prepareRideUnit made: passive (no
        // callback) until entered, units again afterwards.
        Action* a = actionFromHandle(h);
        if (a == nullptr || a->dead || a->yobi == nullptr || (a->callback != nullptr && a->callback != battleUnitProc))
            continue;
        if (((const BattleUnit*)a->yobi)->statusFlags & STATUS_DOWN)
            return 1;
    }
    return 0;
}
