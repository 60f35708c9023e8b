// A unit's time penalties: seconds the server took from the battle's
// command time limit, shown over the unit one by one. The list ends with -1;
// timePenaltyRead is the entry shown next.
#pragma once

#include "base/action.h"

// Appends seconds (kept with the unit's other lists in battle_units.cpp) to the unit's list and writes the end mark -1 after it
// (null unit: nothing; a full list refuses the push, logged once a battle).
void pushTimePenalty(Action* unit, int seconds);
// Advances the unit's read index; 1 when the entry at the new index is the
// end mark -1 (or the index has run past the list), else 0. Null unit: 0.
int nextTimePenalty(Action* unit);
// The penalty at the unit's read index, or -1 when none is left there (the
// end mark, or the read index outside the list). Null unit: -1.
int currentTimePenalty(Action* unit);
