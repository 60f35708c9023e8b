// The RID command: a rider mounts its mount (the pair joins into one unit),
// a unit leaps to a ride's place, or a pair parts into two new units; and
// the ride check that plays the rides of a downed pair following a
// command as part of it (applyFollowingRides, declared with the SKL
// command that runs it).
#pragma once

#include "base/action.h"

enum {
    RIDE_MOUNTS = 0x80000,          // RID flags: the rider mounts
    RIDE_RECORD_NUMBERS = 8,        // the rider record's numbers after its name
};

// The RID tag handler (one frame of the command).
void handleRideTag(Action* command);
