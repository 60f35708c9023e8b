// The record of a ride: an Action a riding command makes and hands to a
// unit as its ridePair. Its own fields give the place the pair meets
// (posX, posY), the look of the joined unit (animId, names, level, lp, fp)
// and altSortX/altSortY the rider's attach point while it leaps; its work
// area holds the two prepared units the pair parts into, the status flags
// the joined unit takes and its overlay graphic.
#pragma once

#include "base/action.h"
#include "base/action_handles.h"

struct RideRecord {
    ActionHandle firstUnit;     // prepared for the pair's first position
    ActionHandle secondUnit;    // ... and for its second
    int statusFlags;            // the joined unit's
    int overlayGraphic;         // 0 or less: none
};

// A new ride record (hidden, run by nobody); null when none can be had.
Action* makeRideRecord(void);
// The work area of a ride record; null for null or any other Action.
RideRecord* getRideRecord(Action* record);
// Removes the record with the prepared units it still holds (a unit that
// was entered in the table stays).
void removeRideRecord(ActionHandle* slot);
// A prepared unit for a ride record: a battle unit for a position that is
// not entered in the table, hidden and without a callback until an act
// enters it. Null outside 0-21 or when none can be had.
Action* prepareRideUnit(int position);
// 1 when the unit carries a rider and holds a ride record one of whose
// prepared units is down: the pair's fall and return home are the
// dismount's to play.
struct BattleUnit;
int ridePairHasDownUnit(const BattleUnit* u);
