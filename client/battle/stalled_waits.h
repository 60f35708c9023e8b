// Waits no one ends. A unit's script waits on other units: acts 0, 1, 25
// and 41 until another unit's blow or act pops its queue, act 24 until its
// target idles, act 29 until its attacker has struck, a motion of a unit
// another unit's cast froze until the blow that thaws it, a queue that has
// not started until another unit's act resumes it. A server's movie can
// close such waits into a ring (a target, protector or combo attacker that
// is the unit itself; an attacker whom no one starts) and the movie would
// never end. The watch: when no unit with an active queue has moved on
// (its act, queue, targets, effect, or its place by more than a few
// pixels; an act's frame counters are no sign, as a dodge counts on while
// it waits for its attacker) for STALLED_WAIT_FRAMES frames of play (the
// passes a hit-stop holds the units are not counted), the waits are
// released in the order the script would have released them, a step at a
// time: first the queues no one started are started; when there are none,
// every stalled unit ends its current act as its own end would (a stand
// point is marked, a frozen unit thaws, a unit holding the hit-stop
// releases it). Each step is followed by a new watch; once the movie has
// shown waits no one ends, the watches are shorter, as a ring of such
// waits takes a step for each wait in it. The watch also switches off a
// hit-stop whose holders have all left the field.
#pragma once

#include "battle/battle_units.h"

enum {
    // Longer than an effect, a projectile's flight or a walk holds units
    // that wait for it, and than the longest act that only counts frames.
    STALLED_WAIT_FRAMES = 300,
    STALLED_WAIT_FRAMES_AGAIN = 60,
    // A unit that moved farther than this from where it stood when last
    // watched has moved on: a shaking unit (act 25) stays within it.
    STALLED_WAIT_DRIFT = 8,
};

// What a unit's script had reached when it was last seen to move on.
struct StalledWaitMark {
    ActionHandle unit;
    int act, actRead, actWrite, targetIndex, targetCount, queueActive, effectState, frozen;
    int x, y;
};

struct StalledWaitWatch {
    int frames;     // frames no unit with an active queue moved on
    int releases;   // release steps in this movie
    StalledWaitMark marks[BATTLE_POSITIONS];
};
extern StalledWaitWatch StalledWaits;

// Forgets the watch (a new movie).
void resetStalledWaits(void);

// One frame of the watch (the movie controller's frame); 1 on the frame it
// released waits.
int releaseStalledWaits(void);
