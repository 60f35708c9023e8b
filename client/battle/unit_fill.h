// Setting up a unit from the unit record of a movie command (a pet sent
// out, an extra unit entering, a new unit of a technique): name, graphic,
// level, LP, max LP, FP, max FP and status flags.
#pragma once

#include "base/action.h"

enum {
    UNIT_RECORD_NUMBERS = 7,    // graphic, level, LP, max LP, FP, max FP, status flags
};

// Fills unit (standing at position) from name and the record's seven
// numbers: its values and status, the element markers, an empty act queue
// and target list, the home point of the position and the info bit. A null
// unit is ignored.
void fillBattleUnit(Action* unit, int position, const char* name, const int numbers[UNIT_RECORD_NUMBERS]);
