// Full-screen transitions drawn from the snapshot in the battle surface.
#pragma once

// Set by the caller before the first call of a transition.
extern int transitionStart;

// Draws one frame; 1 when the transition is complete.
int runScreenTransition(int type, int count, float speed);
