// Whether a unit's LP and FP may be shown (its infoVisible bit): the own
// unit and its partner always, the other side when the monster album knows
// the combatant.
#pragma once

#include "base/action.h"

void updateUnitInfoVisible(Action* unit);
// 1 when a used album record carries exactly the unit's name and has its
// elements exactly where the unit has its element markers.
int albumKnowsUnit(Action* unit);
