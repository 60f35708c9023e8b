// A unit's time penalties: seconds the server took from the battle's
// command time limit, shown over the unit one by one. The list holds
// timePenaltyCount entries, read unsigned (every value, 0xFFFFFFFF too, is a
// penalty); timePenaltyRead is the entry shown next.
#pragma once

#include "base/action.h"

#include <cstdint>

// Appends seconds (kept with the unit's other lists in battle_units.cpp) to
// the unit's list (null unit: nothing; a full list refuses the push, logged
// once a battle).
void pushTimePenalty(Action* unit, uint32_t seconds);
// Advances the unit's read index; 1 when no entry is left at the new index,
// else 0. Null unit: 0.
int nextTimePenalty(Action* unit);
// The penalty at the unit's read index in *seconds; 0 when none is left
// there (the read index at or past the count, or outside the list). Null
// unit: 0.
int currentTimePenalty(Action* unit, uint32_t* seconds);
