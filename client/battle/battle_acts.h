// Playing a unit's current battle act for one frame.
#pragma once

#include "base/action.h"

enum {
    ACT_STAND = 1,
    ACT_WALK_IN = 2,
    ACT_END_MOVIE = 221,
};

// One step of the unit's current act. For now the idle, stand, walk-in and
// queue-end acts play; any other act ends at once (its unit takes the next
// queued one), except the numbers that are no act, which the unit keeps.
void playBattleAct(Action* unit);
