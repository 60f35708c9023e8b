// The main loop: one pass of the whole client per frame at 60 frames per
// second, with frame skipping, and the keep-alive call.
#pragma once

#include "base/frame_pacing.h"

// Keep-alive: passes counted while connected, and that count at the last "FC".
extern int KeepAlivePasses;
extern int KeepAliveLastPass;

// Runs start-up, then the loop until the quit message; returns 0.
int runMainLoop(void);
// One pass of the loop; returns 0 when it met the quit message (nothing is
// shut down then).
int runMainLoopPass(void);
void sendKeepAlive(void);
