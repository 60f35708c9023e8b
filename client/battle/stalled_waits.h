// Waits no one can end. Acts 0, 1, 25 and 41 never end by themselves:
// another unit's blow, projectile or act ends them. A server's movie can
// leave such a wait without anyone to end it (a target listed twice, whose
// second wait the first release passes over; a unit that answers itself).
// When every unit with an active queue has stood in one of these acts for
// STALLED_WAIT_FRAMES frames, nothing is left to end them, and they end as
// a release would end them: the turn goes on.
#pragma once

enum { STALLED_WAIT_FRAMES = 300 };

// Frames every unit with an active queue has stood in such a wait.
extern int StalledWaitFrames;

// One frame of the watch (the movie controller's frame); 1 on the frame it
// ended the waits.
int releaseStalledWaits(void);
