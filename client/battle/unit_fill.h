// A new combatant set up from the unit record a command carries: name,
// graphic, level, LP, max LP, FP, max FP and status flags. A pet sent out
// (MON), the extra unit of GMN and the prepared units of a ride are filled
// this way.
#pragma once

#include "base/action.h"
#include "battle/battle_units.h"

struct NewUnitFields {
    char name[BATTLE_NAME_SIZE];
    int graphic;
    int level;
    int lp, maxLp;
    int fp, maxFp;
    int statusFlags;
};

// Reads the name and the seven numbers (graphic, level, LP, max LP, FP,
// max FP, status flags) at the command's cursor.
void readNewUnitFields(Action* command, NewUnitFields* out);
// The numbers after the name, graphic first, status flags last.
void readNewUnitNumbers(Action* command, NewUnitFields* out);

// Fills the unit standing at position from the fields: its look and values,
// status flags and element markers, no info bits, an empty act queue, the
// home point of the position; then whether its LP and FP may be shown.
// A null unit or a position outside the table is ignored.
void fillBattleUnit(Action* unit, int position, const NewUnitFields& fields);
