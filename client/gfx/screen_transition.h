// Full-screen transitions drawn from the snapshot in the battle surface.
//
// The caller copies the picture into the battle surface (snapshotScreen),
// sets transitionStart and then calls runScreenTransition once per frame with
// the same type and parameters until it returns 1. Even types move the
// captured picture away; odd types bring it into place:
//   0-11  slides of the whole picture or of combed rows
//   12-17 rows flying sideways, splitting, or falling one after another
//   18-19 quarters moving diagonally
//   20-23 tiles vanishing, appearing, falling away or dropping in
//   24-25 the picture collapsing to the centre or growing from it
//   26-35 squeezes to the top, bottom or middle line and back
#pragma once

enum {
    TRANSITION_TYPES = 36,
    TRANSITION_ROWS = 480,
    TRANSITION_TILES = 64,         // 8 x 8 tiles of 80 x 60
    TRANSITION_ZOOM_CELLS = 960,   // 32 x 30 cells of 20 x 16
};

// Set by the caller before the first call of a transition; the first call
// clears it and starts the family's state afresh.
extern int transitionStart;

// Draws one frame of the transition onto the cleared back buffer: 0 while it
// runs, 1 on the call that completes it. A type outside 0-35 returns 1 and
// draws nothing. count (a signed byte) and speed of 0 mean the family's
// defaults.
int runScreenTransition(int type, int count, float speed);
// Forgets every family's state, as the program starts.
void resetScreenTransitions(void);

// The families, with their own state; runScreenTransition picks one by type.
int runTransitionOut(int type, int count, float speed);
int runTransitionIn(int type, int count, float speed);
int runTransitionQuadrants(int type, int count);
int runTransitionTiles(int type, int count, float speed);
int runTransitionZoom(int type, int count);
int runTransitionSqueezeTop(int type, int count);
int runTransitionSqueezeBottom(int type, int count);
int runTransitionSqueezeMiddle(int type, int count);
